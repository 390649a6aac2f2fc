// Small text helpers of the scripted host: formatting and quoting for the
// transcript, case-blind comparison.
#pragma once

#include <string>
#include <vector>

std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// A text as one transcript field: in double quotes, control bytes and the
// quote itself escaped, all other bytes (OEM) kept as they are.
std::string Quoted(const char* text);
std::string Quoted(const std::string& text);

// Text as the host draws it: '&' marks the hotkey and is not shown.
std::string WithoutHotkeyMarks(const std::string& text);

// A handle as the record shows it: "0x0012ab34".
std::string HandleText(const void* handle);

bool SameTextIgnoringCase(const std::string& a, const std::string& b);
std::string Trimmed(const std::string& text);
std::vector<std::string> SplitLines(const std::string& text);
