// The player's panel: the listing of both memories, the information panel
// and the state of the running transfer.
#pragma once

#include "core/arrays.h"
#include "device/device_entry.h"
#include "device/file_numbers.h"
#include "device/step_failure.h"
#include "device/transfer_progress.h"
#include "host/panel_item.h"

enum { INFO_LINE_COUNT = 8 };

class DevicePanel {
public:
    DevicePanel();
    ~DevicePanel();

    // Reads the listing anew and has the host show it: on this panel,
    // whichever side it is on, and on every other open player panel, whose
    // listing the change may also have made stale. A player that no longer
    // answers is asked for again first (EnsurePlayer).
    void ReadListing();
    // True when the player answers. Otherwise it is connected again (closing
    // one of two panels disconnects the player for both), which tells the
    // user when it does not answer and offers to retry; when the user gives
    // up, the player is given up.
    bool EnsurePlayer();
    // The same without a word: for the host's own operations, in which
    // nobody may be asked.
    bool PlayerAnswersNow() const;
    // Every open player panel closes (the host takes a failed GetFindData
    // for that) instead of showing a listing of a player that is gone.
    void GiveUpPlayer();
    // The entry of a panel item, or none for ".." and for an item of a
    // listing that is gone (its file may have moved or been replaced).
    DeviceEntry* EntryOfItem(const PanelItem& item) const;
    // Makes the host fetch this panel's items again and redraw both sides.
    void ShowOnHost();
    void Describe(PanelDescription& description) const;
    // False once the player is given up: the host then closes the panel.
    bool Lists() const { return !PlayerGone; }
    // Draws the library's progress messages taken together: their number
    // and the bytes they carried.
    void ShowProgress(unsigned bytes, unsigned messages);
    // A step failed or was stopped: what its progress showed is told in
    // full before a question or the operation's end.
    void EndFailedStep();

    // The entry of exactly the name part of name.
    bool FindEntry(const char* name, DeviceEntry*& entry);

    PtrArray<DeviceEntry> Entries;
    int UploadMemory;
    InfoLine InfoLines[INFO_LINE_COUNT];
    TransferProgress Progress;
    int InternalSize;
    int InternalFree;
    int ExternalSize;
    int ExternalFree;
    // The open panels, made last first.
    DevicePanel* NextOpen;
    // Why the last step that failed on this panel failed.
    StepFailure LastFailure;
    // Set by GiveUpPlayer.
    bool PlayerGone;
    // The file numbers a put's next upload starts from.
    KnownNumbers Numbers;
    // The player file the host's editor fetched last: saved back under this
    // name, it replaces the player's copy without a question.
    String EditedName;

private:
    void ReadAnswered();
    bool ReadEntries();
    static void AddListed(int memory, const DeviceFindRecord& record, void* context);
    void WriteInfoLines();
};

// The player panel a tool of the plugins menu works on: the active one,
// else the one made last; none when no player panel is open.
DevicePanel* CurrentPanel();

// Whether a player panel is open (or being made).
bool PlayerPanelsOpen();
