// The keys the player's panel handles itself: re-read, rename and the
// presets file.
#include <string.h>

#include "core/format.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host_services.h"
#include "host/messages.h"
#include "ops/console_width.h"
#include "ops/failure_question.h"
#include "ops/player_names.h"
#include "ops/shorten.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"

enum { NAME_FIELD_WIDTH = 60, DIALOG_NAME_MARGIN = 30 };

// The entry under the cursor, or none (an empty panel, the ".." item, an
// item of a listing that is gone: the panel then shows the present one).
static DeviceEntry* CurrentEntry(DevicePanel* panel) {
    PanelInfo info = {};
    if (!HostServices.Control(panel, FCTL_GETPANELINFO, &info) || info.ItemsNumber <= 0 ||
        info.CurrentItem < 0 || info.CurrentItem >= info.ItemsNumber)
        return nullptr;
    const PluginPanelItem& item = info.PanelItems[info.CurrentItem];
    DeviceEntry* entry = panel->EntryOfItem(item);
    if (!entry && item.UserData) panel->ShowOnHost();
    return entry;
}

// The rename dialog; false when cancelled, else newName holds the name typed.
static bool AskNewName(const DeviceEntry* entry, char* newName) {
    char shown[MAX_PATH];
    CopyNameTail(shown, sizeof shown, entry->Name);
    ShortenPath(shown, ConsoleWidth() - DIALOG_NAME_MARGIN);
    char line[MAX_PATH + 64];
    FormatText(line, sizeof line, "%s \"%s\"", GetMsg(MRenameTitle), shown);

    DialogBuilder dialog(MRenameTitle, "Rename");
    dialog.AddText(line);
    dialog.AddText(MProgressTo);
    DialogEdit name(&dialog, entry->Name.Data(), X_AUTO, NAME_FIELD_WIDTH, "Rename");
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, MOk, X_AUTO);
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    DialogItem* closed = dialog.Run();
    if (!closed || closed == &cancel) return false;
    name.GetText(newName, MAX_PATH);
    return true;
}

// A name longer than the field comes back cut: left as it was shown, it is
// no new name, and renaming to it would cut the player's name.
static bool OnlyCut(const DeviceEntry* entry, const char* newName) {
    int length = lstrlenA(newName);
    return length == MAX_PATH - 2 && entry->Name.Length() > length && memcmp(entry->Name.Data(), newName, length) == 0;
}

// An unchanged name sends nothing: the OEM form of a name does not always
// convert back to the player's own.
static void RenameCurrent(DevicePanel* panel) {
    DeviceEntry* entry = CurrentEntry(panel);
    char newName[MAX_PATH];
    if (!entry || !AskNewName(entry, newName) || OnlyCut(entry, newName) || entry->Name.Equals(newName) ||
        !panel->EnsurePlayer())
        return;
    FailureQuestion failures(panel, MRenameTitle, false, false);
    String name(newName);
    if (failures.Run(MFailRename, PlayerFileName(entry->Name), [&] { return entry->Rename(name); }) == STEP_DONE)
        panel->ReadListing();
}

static int EditPresetsUnderCursor(DevicePanel* panel) {
    DeviceEntry* entry = CurrentEntry(panel);
    // Only the name the editor fetches, byte for byte.
    if (!entry || !entry->Name.Equals(FM_PRESET_FILE_NAME)) return 0;
    return panel->EditFmPresets();
}

int DevicePanel::ProcessKey(int key, unsigned controlState) {
    if (key == 'R' && controlState == PKF_CONTROL) {
        ReadListing();
        return 1;
    }
    if (key == VK_F4 && controlState == 0) return EditPresetsUnderCursor(this);
    if (key == VK_F6 && controlState == PKF_SHIFT) {
        RenameCurrent(this);
        return 1;
    }
    return 0;
}

// A card file's place counts the card's files only, not the internal ones
// listed before them.
static int PlaceInMemory(const DevicePanel* panel, const DeviceEntry* entry) {
    int place = 0;
    for (int i = 0; i < panel->Entries.count; ++i) {
        const DeviceEntry* other = panel->Entries.At(i);
        if (other->Memory == entry->Memory && other->Index < entry->Index) ++place;
    }
    return place;
}

bool DeviceEntry::Rename(const String& newName) {
    String ansiName = newName.ToAnsi();
    if (Device->SetFileName(Memory, FileNumber, ansiName.Data()) != 0) {
        Panel->LastFailure = DeviceFailure(false);
        return false;
    }
    Name = newName;
    AnsiName = ansiName;
    Device->SetFilePosition(Memory, FileNumber, PlaceInMemory(Panel, this));
    return true;
}
