// The file numbers of one memory at one moment. What an upload stored is
// the file whose number was not there before it, wherever the player put
// it in the order: the files that were there are never taken for it.
#pragma once

#include <windows.h>

#include "device/find_record.h"

class FileNumbers {
public:
    // None known yet.
    FileNumbers() : memory(-1), count(0), bits() {}
    // The numbers of the memory's files as the player lists them now.
    explicit FileNumbers(int memory) : FileNumbers() { Read(memory); }

    void Read(int memory);
    int Memory() const { return memory; }
    bool Has(WORD number) const { return (bits[number >> 3] >> (number & 7)) & 1; }
    // How many files of the memory have a number that is not among these;
    // found is the last of them in playing order. onlyThat: the walk found
    // these files and that one, and no other change.
    int FindNew(DeviceFindRecord& found, bool& onlyThat) const;
    void Add(WORD number);
    void Remove(WORD number);

private:
    int memory;
    int count;
    unsigned char bits[0x10000 / 8];
};

// The numbers of the memory an upload went to last, kept from step to step
// of one put: while it runs, only its own steps change the player (this
// process holds the busy lock and the connection), so an upload adds its
// number and an erase takes one away, and the next upload needs no walk of
// its own before it. A failed step, a new connection, or a walk that found
// any change but the one new file make the next upload walk afresh.
class KnownNumbers {
public:
    KnownNumbers() : keeping(false), known(false), connection(0) {}

    // Between Keep and Stop the numbers are kept from step to step; outside,
    // every upload walks before it.
    void Keep();
    void Stop();
    // The numbers of memory before an upload: the kept ones, else a walk's.
    const FileNumbers& Before(int memory);
    // The upload after Before stored the file of that number.
    void Stored(WORD number, bool onlyThat);
    // The file of that number is erased from memory.
    void Erased(int memory, WORD number);
    void Forget() { known = false; }

private:
    FileNumbers numbers;
    bool keeping;
    bool known;
    unsigned connection;
};
