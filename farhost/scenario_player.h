// Plays a scenario against the loaded plugin: starts it as the host does,
// runs the script's actions in order and ends it with ExitFAR.
#pragma once

#include <string>
#include <vector>

#include "farhost/script.h"
#include "far1/far_api.h"

struct PluginPanel;

enum ExitCode {
    EXIT_RAN = 0,           // the scenario ran, whatever the plugin answered
    EXIT_HOST_ERROR = 1,    // bad command line, plugin not loadable, export missing
    EXIT_SCRIPT_ERROR = 2,  // bad line, bad or unused answer, trigger not fired, wait timed out
    EXIT_PLUGIN_FAULT = 3,  // the plugin crashed or broke the host's contract
};

enum Outcome { GO_ON, STOP_SCRIPT_ERROR, STOP_FAULT };

class ScenarioPlayer {
public:
    ExitCode Run(const std::vector<Action>& actions);

private:
    bool Start();
    Outcome Play(const Action& action);
    Outcome PlayOperation(const Action& action);
    void RecordLeftTitle();
    void RecordPendingInput();
    Outcome Open(const Action& action);
    Outcome Close();
    Outcome List();
    Outcome Info();
    Outcome Configure();
    Outcome Key(const Action& action);
    Outcome Wait(const Action& action);
    Outcome OtherDir(const Action& action);
    Outcome OtherSelect(const Action& action);
    Outcome OtherPlugin();
    void SendDeviceChange();
    void ClosePanel(PluginPanel* panel, const char* why);
    void CloseRequestedPanels();
    void Finish();

    bool finished = false;
};

// The panel actions of file_actions.cpp.
Outcome PlayCursor(const Action& action);
Outcome PlaySort(const Action& action);
Outcome PlaySelect(const Action& action, bool select);
Outcome PlayGet(const Action& action);
Outcome PlayPut(const Action& action);
Outcome PlayDelete(const Action& action);

// A script error found while playing: recorded, and the run ends with EXIT_SCRIPT_ERROR.
Outcome ScriptError(const Action& action, const std::string& problem);
// The OPITEM lines of the items handed to a file operation.
void RecordOperationItems(const char* call, const std::vector<PluginPanelItem>& items);
// After an operation: the listing again, closing the panel if it is refused.
void RefreshAfterOperation(PluginPanel* panel);
