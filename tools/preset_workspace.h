// A folder of the preset editor's own under the user's temporary folder, so
// that no file of the user's is read, replaced or deleted. It holds the
// fetched file, a copy of the player's original and the file sent back.
#pragma once

#include "core/string.h"

class PresetWorkspace {
public:
    PresetWorkspace();
    ~PresetWorkspace();
    PresetWorkspace(const PresetWorkspace&) = delete;
    PresetWorkspace& operator=(const PresetWorkspace&) = delete;

    bool Ready() const { return ready; }
    const String& Folder() const { return folder; }
    // The file under the player's name, "fmconfig.dat".
    const char* FilePath() const { return file.Data(); }
    long FileSize() const;
    // Sets the fetched file aside as the original.
    bool KeepOriginal();
    // Puts the original back under the player's name.
    bool RestoreOriginal();
    // Removes the files, unless KeepFiles was called.
    void RemoveFiles();
    // Leaves the folder and its files on the disk for the user.
    void KeepFiles() { kept = true; }

private:
    String folder;
    String file;
    String original;
    bool ready;
    bool kept;
};
