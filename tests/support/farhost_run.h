// Runs farhost.exe on scenarios written into a fresh folder and reads back
// what it recorded.
#pragma once

#include <windows.h>

#include <string>

#include <gtest/gtest.h>

struct HostRun {
    int exitCode = -1;
    std::string transcript;
    bool far3 = false;  // the host ran in its FAR 3 mode

    bool Has(const std::string& text) const { return transcript.find(text) != std::string::npos; }
    // Whether the texts occur in this order.
    bool InOrder(std::initializer_list<std::string> texts) const;
    // The event line that follows the first line containing text.
    std::string LineAfter(const std::string& text) const;
};

// A text as the transcript quotes it: backslashes and quotes escaped,
// control bytes as \xNN.
std::string AsRecorded(const std::string& text);
// The name the host recorded for a FAR 1.70 export (GetFiles, ...) in the
// mode the run was in.
std::string ExportName(const HostRun& run, const std::string& far1Name);

std::string BinFolder();
std::string ProbePath();
std::string Probe3Path();  // the FAR 3 probe

class FarhostTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A file of the work folder (relative name), with its parent folders.
    std::string Write(const std::string& name, const std::string& content);
    HostRun Run(const std::string& scenario, const std::string& options = "");
    // Two hosts at once: start both, then wait for both.
    PROCESS_INFORMATION Start(const std::string& name, const std::string& scenario, const std::string& options = "");
    HostRun Finish(const std::string& name, PROCESS_INFORMATION process);

    std::string folder;  // the work folder, with a trailing backslash
    std::string unique;  // a name part no other test run uses
};
