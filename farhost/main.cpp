// farhost: a scripted stand-in for FAR Manager 1.70, or with --far3 for
// FAR 3, that loads one plugin and plays a scenario against it (see README.md).
#include <windows.h>
#include <stdio.h>

#include <algorithm>
#include <string>
#include <vector>

#include "farhost/far3_host.h"
#include "farhost/host_state.h"
#include "farhost/plugin_driver.h"
#include "farhost/scenario_player.h"
#include "farhost/script.h"
#include "farhost/services.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"

namespace {

struct Options {
    std::string plugin, scenario, transcript, languageKey = "Software\\Far\\Language";
    std::string farVersion, settings;
    bool quiet = false;
    bool far3 = false;
};

const char USAGE[] =
    "usage: farhost.exe --plugin <plugin.dll> --scenario <file> [--transcript <file>]\n"
    "                   [--rootkey <key>] [--langkey <key>] [--quiet]\n"
    "                   [--progress-every <n>] [--far-version <major>.<minor>.<build>]\n"
    "                   [--confirmations none|<name>,...]\n"
    "                   [--far3 [--settings <file>]]\n";

// Walks the arguments as pairs of name and value, except for the two bare switches, and returns
// false for main to print the usage. Some values go straight into Host or Far3, the rest into
// options for main to apply in order.
bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        if (name == "--quiet" || name == "--far3") {
            (name == "--quiet" ? options.quiet : options.far3) = true;
            continue;
        }
        if (i + 1 >= argc) return false;
        // Whatever follows is the value, even another option: "--plugin --quiet" makes "--quiet"
        // the plugin path.
        std::string value = argv[++i];
        bool understood = true;
        // For --progress-every, atoi gives 0 for text that is no number and max lifts it to 1,
        // since PlayMessage divides by progressEvery: "0" and "abc" both mean 1.
        if (name == "--plugin") options.plugin = value;
        else if (name == "--scenario") options.scenario = value;
        else if (name == "--transcript") options.transcript = value;
        else if (name == "--rootkey") Host.rootKey = value;
        else if (name == "--langkey") options.languageKey = value;
        else if (name == "--progress-every") Host.progressEvery = std::max(1, atoi(value.c_str()));
        else if (name == "--far-version") options.farVersion = value;
        else if (name == "--settings") options.settings = value;
        else if (name == "--confirmations") understood = ParseConfirmations(value, Host.confirmations);
        else return false;
        if (!understood) return false;
    }
    // Checked after the loop because --far3 may stand after --far-version, and it decides which
    // parser reads the text and where the result goes.
    if (!options.farVersion.empty() && !(options.far3 ? ParseFar3Version(options.farVersion, Far3.farVersion)
                                                       : ParseFarVersion(options.farVersion, Host.farVersion)))
        return false;
    if (!options.settings.empty() && !options.far3) return false;
    return !options.plugin.empty() && !options.scenario.empty();
}

// FAR 1.70 is a 32-bit host only: a 64-bit build stands in for FAR 3.
#ifdef _WIN64
const bool HAS_FAR1_MODE = false;
std::unique_ptr<PluginDriver> MakeDriver(bool) { return MakeFar3Driver(); }
#else
const bool HAS_FAR1_MODE = true;
std::unique_ptr<PluginDriver> MakeDriver(bool far3) { return far3 ? MakeFar3Driver() : MakeFar1Driver(); }
#endif

// The real host unloads a plugin that raises an exception; this one records
// where it happened and ends, so that a test reads the fault in the transcript.
LONG WINAPI ReportCrash(EXCEPTION_POINTERS* exception) {
    Record.Shown(Format("FAULT exception 0x%08lx during %s at %p%s", exception->ExceptionRecord->ExceptionCode,
                        Host.currentCall, exception->ExceptionRecord->ExceptionAddress, Host.ThreadNote().c_str()));
    // ExitProcess does not return, so the scenario is not resumed; the return below only completes
    // the signature.
    ExitProcess(EXIT_PLUGIN_FAULT);
    return EXCEPTION_EXECUTE_HANDLER;
}

// Puts the message in both the transcript and stderr and hands the code back, so that main can
// leave with one return statement.
int Fail(ExitCode code, const std::string& message) {
    Record.Event("HOST ERROR " + message);
    fprintf(stderr, "farhost: %s\n", message.c_str());
    return code;
}

std::string CurrentFolder() {
    char folder[MAX_PATH];
    DWORD length = GetCurrentDirectoryA(sizeof folder, folder);
    // On success the length excludes the final zero; for a buffer too small it is the size needed,
    // so 260 or more means the folder was not filled in. In that case, and on 0, "." is used.
    return length && length < sizeof folder ? std::string(folder, length) : ".";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        fputs(USAGE, stderr);
        return EXIT_HOST_ERROR;
    }
    // As FAR 1.70 does for its whole process: char* paths of the file APIs
    // are OEM text. FAR 3 leaves them ANSI.
    if (!options.far3) SetFileApisToOEM();
    // Keeps Windows from opening error boxes, which would stall a scripted run until somebody
    // closed them.
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
    Host.mainThread = GetCurrentThreadId();
    Record.SetQuiet(options.quiet);
    // Opened ahead of the other steps that can fail from here on, so that their errors reach the
    // transcript too.
    if (!options.transcript.empty() && !Record.Open(options.transcript))
        return Fail(EXIT_HOST_ERROR, "cannot write the transcript " + options.transcript);
    if (!options.far3 && !HAS_FAR1_MODE) return Fail(EXIT_HOST_ERROR, "this 64-bit build plays FAR 3 plugins only (--far3)");
    std::vector<Action> actions;
    std::string error;
    // The whole script is read before the plugin is loaded, so a script error ends the run before
    // the plugin is involved.
    if (!ReadScript(options.scenario, actions, error)) return Fail(EXIT_SCRIPT_ERROR, error);
    if (!options.settings.empty() && !Far3.settings.Preload(options.settings, error))
        return Fail(EXIT_HOST_ERROR, error);
    Host.driver = MakeDriver(options.far3);
    if (!Host.driver->Load(options.plugin, error)) return Fail(EXIT_HOST_ERROR, error);
    // Needs the loaded driver, which is asked for the plugin's folder.
    Host.language.Configure(Host.driver->Folder(), options.languageKey, options.far3);
    Host.otherPanel.Show(CurrentFolder());
    SetUnhandledExceptionFilter(ReportCrash);
    ScenarioPlayer player;
    ExitCode code = player.Run(actions);
    Record.Event(Format("HOST EXIT %d", code));
    return code;
}
