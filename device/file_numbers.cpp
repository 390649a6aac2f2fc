/*
 * Tells which file an upload stored by comparing a memory's file numbers before and after it. A
 * walk fills a set of one bit a number, and a second walk looks for numbers outside it. Between
 * uploads the set is either carried on and corrected step by step, or read afresh.
 */
#include "device/file_numbers.h"

#include "device/connection.h"
#include "device/memory_walk.h"

void FileNumbers::Read(int walked) {
    memory = walked;
    count = 0;
    ZeroMemory(bits, sizeof bits);
    WalkMemory(memory, [this](const DeviceFindRecord& record) {
        Add(record.FileNumber);
        return true;
    });
}

int FileNumbers::FindNew(DeviceFindRecord& found, bool& onlyThat) const {
    int fresh = 0, old = 0;
    WalkMemory(memory, [&](const DeviceFindRecord& record) {
        if (Has(record.FileNumber)) {
            ++old;
        } else {
            found = record;
            ++fresh;
        }
        return true;
    });
    // With 12 numbers known, meeting those 12 and one other gives true; had one of them gone
    // meanwhile, old would be 11 and the result false.
    onlyThat = fresh == 1 && old == count;
    return fresh;
}

void FileNumbers::Add(WORD number) {
    if (Has(number)) return;
    // Number 19 is bit 3 of byte 2.
    bits[number >> 3] |= static_cast<unsigned char>(1 << (number & 7));
    ++count;
}

void FileNumbers::Remove(WORD number) {
    if (!Has(number)) return;
    bits[number >> 3] &= static_cast<unsigned char>(~(1 << (number & 7)));
    --count;
}

void KnownNumbers::Keep() {
    keeping = true;
    known = false;
}

void KnownNumbers::Stop() {
    keeping = false;
    known = false;
}

const FileNumbers& KnownNumbers::Before(int memory) {
    if (!known || numbers.Memory() != memory || connection != ConnectCount) {
        numbers.Read(memory);
        connection = ConnectCount;
    }
    known = keeping;
    return numbers;
}

void KnownNumbers::Stored(WORD number, bool onlyThat) {
    numbers.Add(number);
    known = known && onlyThat;
}

void KnownNumbers::Erased(int memory, WORD number) {
    if (numbers.Memory() == memory) numbers.Remove(number);
}
