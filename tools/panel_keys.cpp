#include "tools/panel_keys.h"

#include <string.h>

#include "core/format.h"
#include "core/text_form.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "host/operation_title.h"
#include "ops/console_width.h"
#include "ops/failure_question.h"
#include "ops/local_names.h"
#include "ops/player_names.h"
#include "ops/shorten.h"
#include "tools/fm_preset_editor.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"
#include "ui/message_builder.h"

enum { NAME_FIELD_WIDTH = 60, DIALOG_NAME_MARGIN = 30 };

// The entry under the cursor, or none (an empty panel, the ".." item, an
// item of a listing that is gone: the panel then shows the present one).
static DeviceEntry* CurrentEntry(DevicePanel* panel) {
    PanelItem item;
    if (!CurrentHost->GetCurrentItem(panel, item)) return nullptr;
    DeviceEntry* entry = panel->EntryOfItem(item);
    if (!entry && item.id) panel->ShowOnHost();
    return entry;
}

// The rename dialog, its field holding newName; false when cancelled, else
// newName holds the name typed.
static bool AskNewName(const DeviceEntry* entry, char* newName) {
    char shown[MAX_PATH];
    CopyNameTail(shown, sizeof shown, entry->Name);
    ShortenPath(shown, ConsoleWidth() - DIALOG_NAME_MARGIN);
    char line[MAX_PATH + 64];
    FormatText(line, sizeof line, "%s \"%s\"", GetMsg(MRenameTitle), shown);

    DialogBuilder dialog(BOX_KIND_RENAME_DIALOG, MRenameTitle, "Rename");
    dialog.AddText(line);
    dialog.AddText(MProgressTo);
    DialogEdit name(&dialog, newName, X_AUTO, NAME_FIELD_WIDTH, "Rename");
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, MOk, X_AUTO);
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    DialogItem* closed = dialog.Run();
    if (!closed || closed == &cancel) return false;
    name.GetText(newName, MAX_PATH);
    return true;
}

// A name longer than the field comes back cut, before a whole character of
// up to four bytes: left as it was shown, it is no new name, and renaming
// to it would cut the player's name.
static bool OnlyCut(const DeviceEntry* entry, const char* newName) {
    const int LONGEST_CHARACTER = 4;
    int length = lstrlenA(newName);
    return length + LONGEST_CHARACTER > MAX_PATH - 2 && entry->Name.Length() > length &&
           memcmp(entry->Name.Data(), newName, length) == 0;
}

// The frame and the margins of a message box; the least of a value shown.
enum { BOX_MARGIN = 16, VALUE_LEAST = 20 };

// The value is cut so that the line fits the screen, as the host draws it.
static void TellRefused(int textId, const String& value) {
    const char* format = GetMsg(textId);
    char shown[MAX_PATH];
    CopyTextTail(shown, sizeof shown, value.Data());
    int room = ConsoleWidth() - BOX_MARGIN - (TextColumns(format) - 2);
    ShortenName(shown, room > VALUE_LEAST ? room : VALUE_LEAST);
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, format, shown);
    MessageBuilder box(BOX_KIND_RENAME_REFUSED, 0, "Rename");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MRenameTitle, line, -1);
}

// The names of the other files of the entry's memory, as Windows compares
// them: a copy from the player would take two such names for one file.
static bool NameTaken(const DevicePanel* panel, const DeviceEntry* entry, const char* name) {
    WrittenNames others;
    for (int i = 0; i < panel->Entries.count; ++i) {
        const DeviceEntry* other = panel->Entries.At(i);
        if (other != entry && other->Memory == entry->Memory) others.Add(other->Name.Data());
    }
    return others.Holds(name);
}

// Whether the player can store the name, and a local file can be made of
// it on the way down; the user is told why not.
static bool NameAccepted(const DevicePanel* panel, const DeviceEntry* entry, const String& name) {
    String ansi;
    if (!AnsiFromText(name, ansi)) {
        TellRefused(MCharNotInCodePage, FirstCharacterNotInAnsi(name));
        return false;
    }
    String characters;
    switch (LocalNameFault(name, characters)) {
    case NAME_FINE:
        break;
    case NAME_EMPTY:
        TellRefused(MNameEmpty, name);
        return false;
    case NAME_FORBIDDEN:
        TellRefused(MNameForbidden, characters);
        return false;
    case NAME_BAD_END:
        TellRefused(MNameBadEnd, name);
        return false;
    case NAME_DEVICE:
        TellRefused(MNameIsDevice, name);
        return false;
    }
    if (!NameTaken(panel, entry, name.Data())) return true;
    TellRefused(MNameTaken, name);
    return false;
}

// An unchanged name sends nothing: the OEM form of a name does not always
// convert back to the player's own. A name refused comes back in the field
// for another try.
static void RenameCurrent(DevicePanel* panel) {
    DeviceEntry* entry = CurrentEntry(panel);
    if (!entry) return;
    char newName[MAX_PATH];
    CopyTextCut(newName, sizeof newName, entry->Name.Data());
    do {
        if (!AskNewName(entry, newName) || OnlyCut(entry, newName) || entry->Name.Equals(newName)) return;
    } while (!NameAccepted(panel, entry, String(newName)));
    if (!panel->EnsurePlayer()) return;
    FailureQuestion failures(panel, BOX_KIND_RENAME_FAILURE, MRenameTitle, false, false);
    String name(newName);
    if (failures.Run(MFailRename, PlayerFileName(entry->Name), [&] { return Rename(*entry, name); }) == STEP_DONE)
        panel->ReadListing();
}

static int EditPresetsUnderCursor(DevicePanel* panel) {
    DeviceEntry* entry = CurrentEntry(panel);
    // Only the name the editor fetches, byte for byte.
    if (!entry || !entry->Name.Equals(FM_PRESET_FILE_NAME)) return 0;
    return EditFmPresets(*panel);
}

// F7 makes a folder in FAR's own panels: the player keeps none.
static void TellNoFolders() {
    MessageBuilder box(BOX_KIND_NO_FOLDERS, 0, "NoFolders");
    box.ShowLines(BOX_BUTTONS_OK, MPluginTitle, MNoFolders, -1);
}

int ProcessKey(DevicePanel& panel, int key) {
    OperationDisplayScope display;
    if (key == (KEY_CTRL | 'R')) {
        panel.ReadListing();
        return 1;
    }
    if (key == VK_F4) return EditPresetsUnderCursor(&panel);
    if (key == (KEY_SHIFT | VK_F6)) {
        RenameCurrent(&panel);
        return 1;
    }
    if (key == VK_F7) {
        TellNoFolders();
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

bool Rename(DeviceEntry& entry, const String& newName) {
    String ansiName;
    if (!AnsiFromText(newName, ansiName) || Device->SetFileName(entry.Memory, entry.FileNumber, ansiName.Data()) != 0) {
        entry.Panel->LastFailure = DeviceFailure(false);
        return false;
    }
    entry.Name = newName;
    entry.AnsiName = ansiName;
    Device->SetFilePosition(entry.Memory, entry.FileNumber, PlaceInMemory(entry.Panel, &entry));
    return true;
}
