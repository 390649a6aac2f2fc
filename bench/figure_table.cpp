/*
 * Prints benchmark results to stdout as aligned text. Figures and shares format their own ratio
 * and pass it to one shared line printer, which keeps their columns alike. Output is flushed after
 * each print, so it shows while a long benchmark still runs.
 */
#include "bench/figure_table.h"

#include <stdio.h>

void PrintHeading(const std::string& text) {
    printf("\n%s\n", text.c_str());
    fflush(stdout);
}

namespace {

void PrintLine(const std::string& label, double value, const std::string& referenceName, double reference,
               const char* unit, const char* ratio, const std::string& note) {
    printf("  %-27s plugin %9.2f %-3s %-15s %9.2f %-3s ratio %s%s%s\n", label.c_str(), value, unit,
           referenceName.c_str(), reference, unit, ratio, note.empty() ? "" : "  ", note.c_str());
    fflush(stdout);
}

}  // namespace

void PrintFigure(const std::string& label, double value, const std::string& referenceName, double reference,
                 const char* unit, const std::string& note) {
    // The dash stays for a reference of zero or below, such as the -1 of failed direct calls.
    char ratio[32] = "      -";
    if (reference > 0) snprintf(ratio, sizeof ratio, "%7.2f", value / reference);
    PrintLine(label, value, referenceName, reference, unit, ratio, note);
}

void PrintShare(const std::string& label, double value, const std::string& referenceName, double reference,
                const char* unit, const std::string& note) {
    char ratio[32] = "      -";
    // 1.5 against 60 prints as 2.500%.
    if (reference > 0) snprintf(ratio, sizeof ratio, "%6.3f%%", value * 100 / reference);
    PrintLine(label, value, referenceName, reference, unit, ratio, note);
}

void PrintNote(const std::string& text) {
    printf("  note: %s\n", text.c_str());
    fflush(stdout);
}
