/*
 * Finds places in a memory's playing order and moves files to them. A place is held as the number
 * of the file behind it, and every look walks the memory anew instead of trusting an earlier
 * order. KeepAtPlace runs MoveToPlace as a step that can be retried, so each try starts from the
 * order as it is then.
 */
#include "ops/file_place.h"

#include "device/memory_walk.h"
#include "host/messages.h"
#include "ops/player_names.h"

FilePlace PlaceOf(int memory, WORD number) {
    FilePlace place = {memory, -1};
    bool behind = false;
    WalkMemory(memory, [&](const DeviceFindRecord& record) {
        if (behind) {
            place.follower = record.FileNumber;
            return false;
        }
        behind = record.FileNumber == number;
        return true;
    });
    return place;
}

FilePlace PlaceAt(int memory, int index) {
    FilePlace place = {memory, -1};
    int at = 0;
    WalkMemory(memory, [&](const DeviceFindRecord& record) {
        // With index 2 the first two records pass and the third becomes the follower; with two
        // records or fewer it stays -1.
        if (at++ < index) return true;
        place.follower = record.FileNumber;
        return false;
    });
    return place;
}

namespace {

// Where a file stands in the order read now, beside its wanted follower.
struct Standing {
    bool found;
    int next;           // the number of the file behind it; -1: it is last
    int followerIndex;  // -1: the follower is not there
    int count;

    // A listed follower must come directly behind the file; one that is gone, or -1, asks for the
    // file to be last.
    bool At(int follower) const { return found && (next == follower || (followerIndex < 0 && next < 0)); }
};

Standing LookAt(int memory, WORD number, int follower) {
    Standing standing = {false, -1, -1, 0};
    bool behind = false;
    WalkMemory(memory, [&](const DeviceFindRecord& record) {
        if (behind) standing.next = record.FileNumber;
        behind = record.FileNumber == number;
        if (behind) standing.found = true;
        // Taken before count grows, so the index starts at zero.
        if (record.FileNumber == follower) standing.followerIndex = standing.count;
        ++standing.count;
        return true;
    });
    return standing;
}

}  // namespace

// The library's result of a move is not looked at: the order read back
// tells.
bool MoveToPlace(WORD number, const FilePlace& place) {
    Standing now = LookAt(place.memory, number, place.follower);
    if (!now.found) return false;
    if (now.At(place.follower)) return true;
    // Without a follower the target is count, one past the last index.
    Device->SetFilePosition(place.memory, number, now.followerIndex < 0 ? now.count : now.followerIndex);
    return LookAt(place.memory, number, place.follower).At(place.follower);
}

StepOutcome KeepAtPlace(FailureQuestion& failures, const DeviceEntry& stored, const FilePlace& place) {
    if (stored.Memory != place.memory) return STEP_DONE;
    return failures.Run(MFailOrderMove, PlayerFileName(stored.Name), [&] {
        if (MoveToPlace(stored.FileNumber, place)) return true;
        // Set before returning false, because the failure box tells of the panel's last failure.
        stored.Panel->LastFailure = DeviceFailure(false);
        return false;
    });
}
