/*
 * Makes a temporary folder for one editing session and removes it with its files when the object
 * ends, unless they are to be kept. The fetched file moves between two names there, so that a
 * changed one can take its place and the original can still come back.
 */
#include "tools/preset_workspace.h"

#include "device/device_entry.h"

#include <windows.h>

#include "core/format.h"
#include "core/local_files.h"

enum { ATTEMPTS = 100 };

PresetWorkspace::PresetWorkspace() : ready(false), kept(false) {
    String temp = LocalTempFolder();
    if (temp.Length() == 0) return;
    // Each try has its own name, such as "mpio-presets-1234-0" and then "mpio-presets-1234-1" for
    // process 1234. If all fail, ready stays false and the destructor touches nothing.
    for (int attempt = 0; attempt < ATTEMPTS && !ready; ++attempt) {
        char name[64];
        FormatText(name, sizeof name, "mpio-presets-%lu-%d", GetCurrentProcessId(), attempt);
        folder = JoinPath(temp, String(name));
        ready = LocalMakeFolder(folder);
    }
    file = JoinPath(folder, String(FM_PRESET_FILE_NAME));
    original = JoinPath(folder, String("fmconfig.old"));
}

PresetWorkspace::~PresetWorkspace() {
    if (!ready || kept) return;
    RemoveFiles();
    LocalRemoveFolder(folder);
}

long PresetWorkspace::FileSize() const {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!LocalAttributeData(file, data)) return -1;
    return data.nFileSizeHigh ? -1 : static_cast<long>(data.nFileSizeLow);
}

bool PresetWorkspace::KeepOriginal() { return LocalMove(file, original, 0); }

bool PresetWorkspace::RestoreOriginal() {
    // Frees the name first; the result tells only of the move.
    LocalDelete(file);
    return LocalMove(original, file, 0);
}

void PresetWorkspace::RemoveFiles() {
    if (kept) return;
    LocalDelete(file);
    LocalDelete(original);
}
