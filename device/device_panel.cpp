#include "device/device_panel.h"

#include "core/format.h"
#include "core/text_form.h"
#include "device/connection.h"
#include "host/host.h"
#include "host/messages.h"

static DevicePanel* OpenPanels;

static char PanelTitleText[256];

DevicePanel::DevicePanel() : Entries(16), UploadMemory(0), NextOpen(OpenPanels), PlayerGone(false) {
    OpenPanels = this;
    FormatText(PanelTitleText, sizeof PanelTitleText, " %s ", GetMsg(MPluginTitle));
    if (!DeviceReady) ConnectDevice();
    ReadAnswered();
}

DevicePanel::~DevicePanel() {
    for (DevicePanel** link = &OpenPanels; *link; link = &(*link)->NextOpen)
        if (*link == this) {
            *link = NextOpen;
            break;
        }
    DisconnectDevice();
    Entries.RemoveAll();
}

bool PlayerPanelsOpen() { return OpenPanels != nullptr; }

// The host answers for a panel it shows, and tells whether it is active.
DevicePanel* CurrentPanel() {
    DevicePanel* newest = nullptr;
    for (DevicePanel* panel = OpenPanels; panel; panel = panel->NextOpen) {
        if (panel->PlayerGone) continue;
        if (CurrentHost->IsActivePanel(panel)) return panel;
        if (!newest) newest = panel;
    }
    return newest;
}

// The host matches the handle against its two panels: for a panel it does
// not show (the plugins menu's temporary one) the calls do nothing.
void DevicePanel::ShowOnHost() {
    // A refresh would list nothing and make the host close the panel while
    // the plugin is still inside a call of it.
    if (PlayerGone) return;
    CurrentHost->Panel(this, PANEL_UPDATE);
    CurrentHost->Panel(this, PANEL_REDRAW);
    CurrentHost->Panel(this, PANEL_REDRAW_OTHER);
}

void DevicePanel::ReadListing() {
    if (!EnsurePlayer()) return;
    ReadAnswered();
    ShowOnHost();
    for (DevicePanel* other = OpenPanels; other; other = other->NextOpen)
        if (other != this) {
            other->ReadEntries();
            other->ShowOnHost();
        }
}

bool DevicePanel::EnsurePlayer() {
    if (PlayerGone) return false;
    if (PlayerAnswers()) return true;
    DeviceReady = false;
    if (ConnectDevice()) return true;
    GiveUpPlayer();
    return false;
}

bool DevicePanel::PlayerAnswersNow() const { return !PlayerGone && PlayerAnswers(); }

// The host closes a panel at its request once the running call has returned.
void DevicePanel::GiveUpPlayer() {
    for (DevicePanel* panel = OpenPanels; panel; panel = panel->NextOpen) {
        panel->PlayerGone = true;
        CurrentHost->Panel(panel, PANEL_CLOSE);
    }
}

// Entries are listed with rising ids: a binary search finds an item's entry
// without ever reading through the item's value.
DeviceEntry* DevicePanel::EntryOfItem(const PanelItem& item) const {
    int low = 0, high = Entries.count - 1;
    while (low <= high) {
        int middle = low + (high - low) / 2;
        DeviceEntry* entry = Entries.At(middle);
        if (entry->ItemId == item.id) return entry;
        if (entry->ItemId < item.id)
            low = middle + 1;
        else
            high = middle - 1;
    }
    return nullptr;
}

// An empty or absent memory ends only its own part of the listing: the card
// is still listed after an empty internal memory, and the sizes and the
// information lines are always fresh.
// A player that answered its connect but not the listing (pulled out, or
// its device process ended meanwhile) is asked for again, and the listing
// read once more; given up, the panel closes as after a failed re-read.
void DevicePanel::ReadAnswered() {
    if (ReadEntries() || !DeviceReady || !Device) return;
    DeviceReady = false;
    if (EnsurePlayer()) ReadEntries();
    DeviceLibrary::TakeEnded();
}

// The whole listing comes in one call: where the library lives in another
// process, a call a file would cross to it ten thousand times. A player
// always reports a memory: sizes of nothing but zeros mean it did not
// answer.
bool DevicePanel::ReadEntries() {
    Entries.RemoveAll();
    MemorySizes sizes = {};
    if (Device) Device->ListPlayer(AddListed, this, sizes);
    InternalSize = sizes.InternalSize;
    InternalFree = sizes.InternalFree;
    ExternalSize = sizes.ExternalSize;
    ExternalFree = sizes.ExternalFree;
    WriteInfoLines();
    return InternalSize != 0 || ExternalSize != 0;
}

void DevicePanel::AddListed(int memory, const DeviceFindRecord& record, void* context) {
    DevicePanel& panel = *static_cast<DevicePanel*>(context);
    DeviceEntry* entry = new DeviceEntry(&panel, record, memory, panel.Entries.count);
    if (entry) panel.Entries.Add(entry);
}

static void SetInfoLine(InfoLine& line, bool separator, int textId, const char* data) {
    line.Separator = separator;
    CopyLiteral(line.Text, sizeof line.Text, GetMsg(textId));
    CopyTextCut(line.Data, sizeof line.Data, data);
}

static void SizeText(char* buffer, int size, int bytes) {
    FormatText(buffer, size, GetMsg(MInfoSizeKb), bytes / 1024);
}

void DevicePanel::WriteInfoLines() {
    char sizes[4][80];
    SizeText(sizes[0], 80, InternalSize);
    SizeText(sizes[1], 80, InternalFree);
    SizeText(sizes[2], 80, ExternalSize);
    SizeText(sizes[3], 80, ExternalFree);
    SetInfoLine(InfoLines[0], true, MPluginTitle, "");
    SetInfoLine(InfoLines[1], false, MInfoPlayer, PlayerName);
    SetInfoLine(InfoLines[2], true, MInfoInternal, "");
    SetInfoLine(InfoLines[3], false, MInfoTotal, sizes[0]);
    SetInfoLine(InfoLines[4], false, MInfoFree, sizes[1]);
    SetInfoLine(InfoLines[5], true, MInfoExternal, "");
    SetInfoLine(InfoLines[6], false, MInfoTotal, sizes[2]);
    SetInfoLine(InfoLines[7], false, MInfoFree, sizes[3]);
}

void DevicePanel::Describe(PanelDescription& description) const {
    description.flags = PANEL_HIGHLIGHTING | PANEL_ADDDOTS;
    description.folder = "";
    description.format = "mpio";
    description.title = PanelTitleText;
    description.infoLines = InfoLines;
    description.infoLineCount = INFO_LINE_COUNT;
    description.startViewMode = '4';
    description.startAsListed = true;
}

bool DevicePanel::FindEntry(const char* name, DeviceEntry*& entry) {
    const char* wanted = NamePart(name);
    for (int i = 0; i < Entries.count; ++i) {
        if (Entries.At(i)->Name.Equals(wanted)) {
            entry = Entries.At(i);
            return true;
        }
    }
    return false;
}
