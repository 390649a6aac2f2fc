// One call into the library, marked for as long as it runs. The real
// library takes only Abort while another call is inside it; any other
// overlap is appended to misuse.txt of the player folder, for tests to find.
#pragma once

#include <windows.h>

class LibraryCall {
public:
    explicit LibraryCall(const char* name);
    ~LibraryCall();
    LibraryCall(const LibraryCall&) = delete;
    LibraryCall& operator=(const LibraryCall&) = delete;
};
