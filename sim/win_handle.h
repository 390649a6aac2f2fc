// A file handle closed when it goes out of scope.
#pragma once

#include <windows.h>

class WinHandle {
public:
    explicit WinHandle(HANDLE handle) : handle(handle) {}
    ~WinHandle() { Close(); }
    WinHandle(const WinHandle&) = delete;
    WinHandle& operator=(const WinHandle&) = delete;

    bool Ok() const { return handle != INVALID_HANDLE_VALUE; }
    operator HANDLE() const { return handle; }
    void Close() {
        if (Ok()) CloseHandle(handle);
        handle = INVALID_HANDLE_VALUE;
    }

private:
    HANDLE handle;
};
