// A window on a thread of its own that collects the library's progress
// messages, as the plugin's monitor window receives them.
#pragma once

#include <windows.h>

#include <stdint.h>

#include <vector>

namespace ProgressWindow {

HWND Handle();
// The byte counts of the messages that arrived since the last call, once
// every message posted before this call has been handled.
std::vector<uint32_t> Take();
uint64_t Sum(const std::vector<uint32_t>& counts);

}  // namespace ProgressWindow
