// What the user saw, as the transcript records it: messages with their
// argument, quoted texts, the items of a dialog.
#pragma once

#include <string>

#include "player_fixture.h"

// The message with its one "%s" or "%d" replaced by value.
std::string MsgWith(int id, const std::string& value);
// A text of the OEM code page 866 as the FAR 3 host records it: each
// character in the system's OEM page where it has a place there, else \uXXXX.
std::string AsFar3Records(const std::string& cp866);
// A text as the transcript quotes it.
std::string Quoted(const std::string& text);
// The data of item number item of the first dialog drawn; "<none>" when
// there is no such item.
std::string DialogItemData(const HostRun& run, int item);
// What the host recorded as the result of the which-th call of export
// (GetFiles, PutFiles, ...), as "-> 1"; a text in angle brackets when there
// is no such call.
std::string CallResult(const HostRun& run, const std::string& exportName, size_t which = 0);
// How often text occurs in the transcript between the first from and the
// first to after it.
int CountBetween(const HostRun& run, const std::string& from, const std::string& to, const std::string& text);
// The failure boxes shown, one event line each.
std::vector<std::string> FailureBoxes(const HostRun& run);
// The overwrite questions drawn, in order, each as its question and the
// name it shows, quoted as the record quotes them: "\"q\" | \"name\"".
std::vector<std::string> OverwriteQuestions(const HostRun& run);
// How many of them ask the question of message textId (MOverwriteText,
// MWrittenHereText), or ask it about name where one is given.
int CountQuestions(const HostRun& run, int textId, const std::string& name = "");
// How many event lines start with prefix and contain text.
int CountLines(const HostRun& run, const std::string& prefix, const std::string& text);
