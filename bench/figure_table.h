// How every benchmark prints: a heading per figure, then one line per
// measurement with the plugin's value, the reference value and their ratio.
#pragma once

#include <string>

void PrintHeading(const std::string& text);
// ratio = value / reference.
void PrintFigure(const std::string& label, double value, const std::string& referenceName, double reference,
                 const char* unit, const std::string& note = "");
void PrintNote(const std::string& text);
// The same line with the ratio as a percentage.
void PrintShare(const std::string& label, double value, const std::string& referenceName, double reference,
                const char* unit, const std::string& note = "");
