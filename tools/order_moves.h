// The fewest SetFilePosition calls that turn a memory's order into a wanted
// one, and the check of the order read back afterwards. Files are named by
// ids (the player's file numbers); no device here.
#pragma once

struct OrderMove {
    int file;    // the id of the file moved
    int place;   // SetFilePosition's place: in front of the file that stands there before the move; the count: last
    int before;  // the id of the file it goes in front of; -1 when it goes last
};

// The moves that turn current into wanted (the same count ids, each once):
// the files on a longest run already in the wanted relative order stay, and
// every other file is moved once, in front of the file that follows it in
// wanted, the last of them first. So a file, once moved, stays right in
// front of its follower, whatever moves later. moves holds count records.
// Result: the number of moves (count minus the longest run), or -1 when the
// ids differ or the heap refused a block.
int PlanMoves(const int* current, const int* wanted, int count, OrderMove* moves);

// The moves among the first done ones whose file does not stand where its
// move put it in actual, the order read back afterwards: right in front of
// its follower, or last. Their indexes go to misplaced (room for done);
// result: how many, -1 when the heap refused a block. A file missing from
// actual, or whose follower is missing, is not judged.
int MisplacedMoves(const int* actual, int actualCount, const OrderMove* moves, int done, int* misplaced);
