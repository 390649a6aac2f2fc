#include "tools/fm_preset_editor.h"

#include "core/format.h"
#include "core/text_form.h"
#include "device/connection.h"
#include "device/device_panel.h"
#include "host/host.h"
#include "host/messages.h"
#include "ops/delete_files.h"
#include "ops/file_place.h"
#include "ops/get_files.h"
#include "ops/put_files.h"
#include "tools/fm_presets.h"
#include "tools/preset_workspace.h"
#include "ui/dialog_builder.h"
#include "ui/dialog_items.h"
#include "ui/message_builder.h"

enum {
    ROWS = FM_PRESET_COUNT / 2,
    FM_FILE_SIZE = FM_PRESET_COUNT * FM_PRESET_SIZE,
    // A file this large is no presets file: fetching it could take minutes.
    FM_FILE_LIMIT = 4096,
};
static const char FrequencyMask[] = "999.99";

struct PresetFields {
    DialogFixEdit* name[FM_PRESET_COUNT];
    DialogFixEdit* frequency[FM_PRESET_COUNT];
    // Each name as the file holds it and as its field first showed it.
    String stored[FM_PRESET_COUNT];
    String shown[FM_PRESET_COUNT];
};

unsigned ReadDigits(const char* text) {
    unsigned value = 0;
    for (const unsigned char* p = reinterpret_cast<const unsigned char*>(text); *p; ++p)
        if (*p >= '0' && *p <= '9') value = value * 10 + (*p - '0');
    return value;
}

static void AddPresetColumns(DialogBuilder& dialog, PresetFields& fields, const FmPreset* presets, int preset,
                             int nameColumn) {
    char name[FM_NAME_SIZE + 1] = {};
    for (int i = 0; i < FM_NAME_SIZE && presets[preset].name[i]; ++i) name[i] = presets[preset].name[i];
    char frequency[16];
    FormatText(frequency, sizeof frequency, "%05d", TuningToFrequency(presets[preset].Tuning()));
    fields.stored[preset] = String(name);
    fields.shown[preset] = TextFromAnsi(fields.stored[preset]);
    fields.name[preset] = new DialogFixEdit(&dialog, fields.shown[preset].Data(), nameColumn, FM_NAME_SIZE);
    dialog.Own(fields.name[preset]);
    fields.frequency[preset] = new DialogFixEdit(&dialog, frequency, nameColumn + 17, 6);
    dialog.Own(fields.frequency[preset]);
    fields.frequency[preset]->SetMask(FrequencyMask);
}

static void AddPresetRow(DialogBuilder& dialog, PresetFields& fields, const FmPreset* presets, int row) {
    char label[16];
    FormatText(label, sizeof label, "%2d", row + 1);
    dialog.Own(new DialogText(&dialog, label, X_AUTO));
    AddPresetColumns(dialog, fields, presets, row, 3);
    FormatText(label, sizeof label, "%s%2d", GetMsg(MColumnLine), row + ROWS + 1);
    dialog.Own(new DialogText(&dialog, label, 27));
    AddPresetColumns(dialog, fields, presets, row + ROWS, 31);
}

// The name a field holds, as the player keeps it; false when a character
// of it has no place there. A name left as shown keeps the file's bytes,
// which the host's text may not give back.
static bool NameOfField(const PresetFields& fields, int preset, String& ansi, char* text, int size) {
    fields.name[preset]->GetText(text, size);
    if (!fields.shown[preset].Equals(text)) return AnsiFromText(String(text), ansi);
    ansi = fields.stored[preset];
    return true;
}

// The first name field whose text the player cannot store, told to the
// user; null when every name can be stored.
static DialogFixEdit* NameNotHeld(const PresetFields& fields) {
    for (int preset = 0; preset < FM_PRESET_COUNT; ++preset) {
        char text[MAX_PATH];
        String ansi;
        if (NameOfField(fields, preset, ansi, text, sizeof text)) continue;
        char line[MAX_PATH];
        FormatText(line, sizeof line, GetMsg(MCharNotInCodePage), FirstCharacterNotInAnsi(String(text)).Data());
        MessageBuilder box(BOX_KIND_PRESET_NAME_REFUSED, 0, "EditFM");
        box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MFmTitle, line, -1);
        return fields.name[preset];
    }
    return nullptr;
}

static void ReadPresets(const PresetFields& fields, FmPreset* presets) {
    for (int preset = 0; preset < FM_PRESET_COUNT; ++preset) {
        FmPreset& record = presets[preset];
        ZeroMemory(&record, sizeof record);
        char text[MAX_PATH];
        String ansi;
        NameOfField(fields, preset, ansi, text, sizeof text);  // held: the dialog let no other name go
        for (int i = 0; i < FM_NAME_SIZE && i < ansi.Length(); ++i) record.name[i] = ansi.Data()[i];
        fields.frequency[preset]->GetText(text, sizeof text);
        record.SetTuning(FrequencyToTuning(ReadDigits(text)));
    }
}

static void Tell(int messageId) {
    MessageBuilder box(BOX_KIND_PRESETS_WARNING, 0, "EditFM");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MFmTitle, messageId, -1);
}

static void TellTooLarge(unsigned size) {
    char line[256];
    FormatText(line, sizeof line, GetMsg(MFmTooLarge), static_cast<int>(size));
    MessageBuilder box(BOX_KIND_PRESETS_WARNING, 0, "EditFM");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MFmTitle, line, -1);
}

// The step totals of one preset file, as the copy operations set theirs;
// its steps are copies, whatever the last operation was.
static void StartTotals(TransferProgress& progress, unsigned size) {
    progress.Move = 0;
    progress.TotalSize = size;
    progress.TotalDone = 0;
    progress.Start(false);
}

// Fetches the player's file into the workspace; false when the player has
// one that could not be read (there is then no copy to fall back on).
static bool FetchPresets(DevicePanel* panel, PresetWorkspace& workspace, FmPreset* presets, bool& hadFile) {
    DeviceEntry* entry;
    hadFile = panel->FindEntry(FM_PRESET_FILE_NAME, entry);
    if (!hadFile) return true;
    StartTotals(panel->Progress, entry->Size);
    Download(*entry, workspace.Folder(), entry->Name, LOCAL_UNKNOWN);
    return LoadFmPresets(workspace.FilePath(), presets) && workspace.KeepOriginal();
}

// Stores the workspace's file into a memory as stored, checked against its
// own size; false when it failed.
static bool StoreFile(DevicePanel* panel, PresetWorkspace& workspace, int memory, DeviceEntry& stored) {
    long size = workspace.FileSize();
    if (size < 0) return false;
    StartTotals(panel->Progress, static_cast<unsigned>(size));
    return Upload(stored, String(workspace.FilePath()), static_cast<unsigned>(size), memory);
}

// Neither file could be stored: the original stays on the local disk, and
// the user is told where.
static void TellLost(PresetWorkspace& workspace) {
    workspace.KeepFiles();
    char line[MAX_PATH + 128];
    FormatText(line, sizeof line, GetMsg(MFmLost), workspace.FilePath());
    MessageBuilder box(BOX_KIND_PRESETS_LOST, 0, "EditFM");
    box.ShowLines(BOX_WARNING | BOX_BUTTONS_OK, MFmTitle, line, -1);
}

static void KeepPlace(DevicePanel* panel, const DeviceEntry& stored, const FilePlace& place) {
    FailureQuestion failures(panel, BOX_KIND_PRESETS_FAILURE, MFmTitle, false, false);
    KeepAtPlace(failures, stored, place);
}

// The new file takes the old one's place in the internal memory; a file
// that was not there goes to the front. Only an original of the card has
// no place there: it goes where its listing index says.
static FilePlace NewFilePlace(const DeviceEntry* old) {
    if (old && old->Memory == 0) return PlaceOf(0, old->FileNumber);
    return PlaceAt(0, old ? old->Index : 0);
}

// The old file is erased only once the new one is whole on disk, and comes
// back, to its place, when the new one cannot be stored.
static void StorePresets(DevicePanel* panel, PresetWorkspace& workspace, const FmPreset* presets, bool haveOriginal) {
    if (!SaveFmPresets(workspace.FilePath(), presets) || workspace.FileSize() != FM_FILE_SIZE) {
        Tell(MFmNotSaved);
        return;
    }
    DeviceEntry* old = nullptr;
    panel->FindEntry(FM_PRESET_FILE_NAME, old);
    if (old && !haveOriginal) {
        Tell(MFmNoBackup);
        return;
    }
    FilePlace newPlace = NewFilePlace(old);
    FilePlace oldPlace = old ? PlaceOf(old->Memory, old->FileNumber) : newPlace;
    if (old) {
        StartTotals(panel->Progress, old->Size);
        // Storing now would leave the player with two presets files.
        if (!Erase(*old)) {
            Tell(MFmNotErased);
            workspace.RemoveFiles();
            panel->ReadListing();
            return;
        }
    }
    DeviceEntry stored(panel);
    if (StoreFile(panel, workspace, 0, stored)) {
        KeepPlace(panel, stored, newPlace);
    } else if (old) {
        // The original goes back into the memory it came from, where it fitted.
        DeviceEntry restored(panel);
        if (workspace.RestoreOriginal() && StoreFile(panel, workspace, oldPlace.memory, restored)) {
            KeepPlace(panel, restored, oldPlace);
            Tell(MFmRestored);
        } else {
            TellLost(workspace);
        }
    }
    workspace.RemoveFiles();
    panel->ReadListing();
}

int EditFmPresets(DevicePanel& panel) {
    if (!panel.EnsurePlayer()) return 1;
    DeviceEntry* found;
    if (panel.FindEntry(FM_PRESET_FILE_NAME, found) && found->Size > FM_FILE_LIMIT) {
        TellTooLarge(found->Size);
        return 1;
    }
    DialogBuilder dialog(BOX_KIND_PRESETS_DIALOG, MFmTitle, "EditFM");
    char header[256];
    // Each title over its column, padded by the columns it takes on screen.
    String name = PaddedText(GetMsg(MFmNameColumn), 16), frequency = PaddedText(GetMsg(MFmFrequencyColumn), 7);
    FormatText(header, sizeof header, " N %s %s  N %s %s", name.Data(), frequency.Data(), name.Data(),
               frequency.Data());
    dialog.AddText(header);

    FmPreset presets[FM_PRESET_COUNT];
    DefaultFmPresets(presets);
    PresetWorkspace workspace;
    bool hadFile = false;
    bool haveOriginal = workspace.Ready() && FetchPresets(&panel, workspace, presets, hadFile) && hadFile;

    PresetFields fields;
    for (int row = 0; row < ROWS; ++row) AddPresetRow(dialog, fields, presets, row);
    RefreshPanels();
    DialogSeparator separator(&dialog);
    DialogButton save(&dialog, MSave, X_AUTO);
    DialogButton cancel(&dialog, MCancel, X_CENTER);
    // A name the player cannot store is kept in its field for another try.
    DialogItem* closed;
    for (;;) {
        closed = dialog.Run();
        if (!closed || closed == &cancel) return 1;
        DialogFixEdit* refused = NameNotHeld(fields);
        if (!refused) break;
        dialog.focusItem = refused;
    }
    if (!workspace.Ready()) {
        Tell(MFmNotSaved);
        return 1;
    }
    ReadPresets(fields, presets);
    StorePresets(&panel, workspace, presets, haveOriginal);
    return 1;
}
