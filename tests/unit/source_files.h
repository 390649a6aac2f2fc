// Files of the source tree read by the tests of the language and help files.
#pragma once

#include <string>
#include <vector>

// Under wine the Unix source tree is drive Z:.
std::string SourcePath(const char* relative);
std::string ReadBytes(const std::string& path);
// The lines of a text, without their CR LF or LF ends.
std::vector<std::string> Lines(const std::string& bytes);
