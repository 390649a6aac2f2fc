// Files of the source tree read by the tests of the language and help files.
#pragma once

#include <string>
#include <vector>

// Under wine the Unix source tree is drive Z:.
std::string SourcePath(const char* relative);
std::string ReadBytes(const std::string& path);
// The names of the files (not folders) in a folder of the source tree.
std::vector<std::string> FilesOf(const std::string& folder);
// The lines of a text, without their CR LF or LF ends.
std::vector<std::string> Lines(const std::string& bytes);
// Expects a text in CP866, as the host shows it: Cyrillic in 0x80..0xAF
// (at least minimumCyrillic such bytes), no UTF-8 and no byte order mark.
void ExpectCodePage866(const std::string& bytes, int minimumCyrillic);
