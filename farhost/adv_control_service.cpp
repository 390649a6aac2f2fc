/*
 * Plays the host's AdvControl service from values kept in Host and parses the texts that describe
 * such values. ParseConfirmations and ParseFarVersion turn text into the same DWORD forms that
 * HostAdvControl hands back, and each request is written to the transcript with its answer.
 */
#include <stdio.h>

#include "farhost/host_state.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

struct Confirmation {
    const char* name;
    DWORD bit;
};

// The boxes of FAR's Confirmations dialog, as --confirmations names them.
const Confirmation CONFIRMATIONS[] = {
    {"copy", FCS_COPYOVERWRITE},     {"move", FCS_MOVEOVERWRITE},
    {"drag", FCS_DRAGANDDROP},       {"delete", FCS_DELETE},
    {"folders", FCS_DELETENONEMPTYFOLDERS}, {"interrupt", FCS_INTERRUPTOPERATION},
    {"disconnect", FCS_DISCONNECTNETWORKDRIVE}, {"reload", FCS_RELOADEDITEDFILE},
    {"history", FCS_CLEARHISTORYLIST}, {"exit", FCS_EXIT},
};

bool ParseWord(const std::string& word, DWORD& bits) {
    for (const Confirmation& confirmation : CONFIRMATIONS)
        if (SameTextIgnoringCase(word, confirmation.name)) {
            bits |= confirmation.bit;
            return true;
        }
    return false;
}

}  // namespace

bool ParseConfirmations(const std::string& text, DWORD& bits) {
    // Cleared first because ParseWord only adds bits. On a false return, bits may hold the words
    // read before the bad one.
    bits = 0;
    if (SameTextIgnoringCase(text, "none")) return true;
    for (size_t at = 0;;) {
        size_t comma = text.find(',', at);
        // For \"copy,exit\" the first comma is at 4, giving \"copy\"; then at is 5 and no comma is
        // found, so substr runs to the end and gives \"exit\". An empty word matches no name, so
        // an empty text or a trailing comma is refused.
        if (!ParseWord(text.substr(at, comma - at), bits)) return false;
        if (comma == std::string::npos) return true;
        at = comma + 1;
    }
}

bool ParseFarVersion(const std::string& text, DWORD& version) {
    unsigned major, minor, build;
    char rest;
    // The %c is there to catch trailing text: \"1.70.2087\" fills three fields, while
    // \"1.70.2087x\" fills four and is refused.
    if (sscanf(text.c_str(), "%u.%u.%u%c", &major, &minor, &build, &rest) != 3) return false;
    if (major > 0xFF || minor > 0xFF || build > 0xFFFF) return false;
    // The build goes in the high word, the major number in the low byte and the minor above it is
    // reversed by MAKEWORD's low-first order: 1.70.2087 becomes 0x08270146.
    version = MAKELONG(MAKEWORD(minor, major), build);
    return true;
}

// A command this host does not model answers 0, as a host does for a
// command it does not know.
int WINAPI HostAdvControl(int moduleNumber, int command, void*) {
    CheckPluginNumber("AdvControl", moduleNumber);
    switch (command) {
    case ACTL_GETFARVERSION:
        Record.Event(Format("ADVCONTROL ACTL_GETFARVERSION -> 0x%08lx%s", Host.farVersion, Host.ThreadNote().c_str()));
        return (int)Host.farVersion;
    case ACTL_GETCONFIRMATIONS:
        Record.Event(Format("ADVCONTROL ACTL_GETCONFIRMATIONS -> 0x%03lx%s", Host.confirmations,
                            Host.ThreadNote().c_str()));
        return (int)Host.confirmations;
    default:
        Record.Shown(Format("UNSUPPORTED ADVCONTROL command %d -> 0%s", command, Host.ThreadNote().c_str()));
        return 0;
    }
}
