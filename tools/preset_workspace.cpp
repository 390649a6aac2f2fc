#include "tools/preset_workspace.h"

#include "device/device_entry.h"

#include <windows.h>

#include "core/format.h"

enum { TEMP_PATH_SIZE = 255, ATTEMPTS = 100 };

PresetWorkspace::PresetWorkspace() : ready(false), kept(false) {
    char temp[TEMP_PATH_SIZE];
    DWORD length = GetTempPathA(sizeof temp, temp);
    if (length == 0 || length >= sizeof temp) return;
    for (int attempt = 0; attempt < ATTEMPTS && !ready; ++attempt) {
        char name[64];
        FormatText(name, sizeof name, "mpio-presets-%lu-%d", GetCurrentProcessId(), attempt);
        folder = JoinPath(String(temp), String(name));
        ready = CreateDirectoryA(folder.Data(), nullptr) != 0;
    }
    file = JoinPath(folder, String(FM_PRESET_FILE_NAME));
    original = JoinPath(folder, String("fmconfig.old"));
}

PresetWorkspace::~PresetWorkspace() {
    if (!ready || kept) return;
    RemoveFiles();
    RemoveDirectoryA(folder.Data());
}

long PresetWorkspace::FileSize() const {
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(file.Data(), GetFileExInfoStandard, &data)) return -1;
    return data.nFileSizeHigh ? -1 : static_cast<long>(data.nFileSizeLow);
}

bool PresetWorkspace::KeepOriginal() { return MoveFileA(file.Data(), original.Data()) != 0; }

bool PresetWorkspace::RestoreOriginal() {
    DeleteFileA(file.Data());
    return MoveFileA(original.Data(), file.Data()) != 0;
}

void PresetWorkspace::RemoveFiles() {
    if (kept) return;
    DeleteFileA(file.Data());
    DeleteFileA(original.Data());
}
