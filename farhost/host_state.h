// The scripted host's state as the services and the scenario player share
// it. One host per process, reached from the plain service functions.
#pragma once

#include <windows.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "farhost/answers.h"
#include "farhost/language.h"
#include "farhost/local_panel.h"
#include "farhost/panel.h"
#include "farhost/plugin_module.h"
#include "farhost/progress.h"

class PluginDriver;

const int HOST_MODULE_NUMBER = 3;  // not 0, so that a plugin passing a constant is seen

struct HostState {
    std::unique_ptr<PluginDriver> driver;  // the calls of the host this one stands in for
    PluginModule plugin;                   // the FAR 1.70 plugin's exports
    LanguageTable language;
    AnswerQueue answers;
    ProgressWatch progress;
    std::string rootKey = "Software\\FarScripted\\Plugins";
    // What ACTL_GETFARVERSION answers: 1.70 build 2086, the release this
    // host stands in for, unless --far-version says otherwise.
    DWORD farVersion = 0x08260146;
    // What ACTL_GETCONFIRMATIONS answers: FAR's defaults, every box checked.
    DWORD confirmations = 0x3FF;
    // The console shows the first progress box of an operation and every
    // progressEvery-th after it; the transcript has them all.
    int progressEvery = 1;
    LocalPanel otherPanel;  // what FCTL_GETANOTHERPANELINFO shows
    std::vector<std::unique_ptr<PluginPanel>> panels;
    PluginPanel* active = nullptr;
    int panelsOpened = 0;
    DWORD mainThread = 0;
    const char* currentCall = "";  // the export being called, for a crash report
    std::atomic<bool> scriptFailed{false};  // a bad answer or trigger: the run ends nonzero

    PluginPanel* PanelOf(HANDLE handle);
    bool OnMainThread() const { return GetCurrentThreadId() == mainThread; }
    // " thread=other" for a call from another thread, else nothing.
    std::string ThreadNote() const;
};

extern HostState Host;
