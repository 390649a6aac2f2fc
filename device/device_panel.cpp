#include "device/device_panel.h"

#include "core/format.h"
#include "device/connection.h"
#include "host/host_services.h"
#include "host/messages.h"

DevicePanel* CurrentPanel;

static char PanelTitleText[256];

DevicePanel::DevicePanel() : Entries(16), UploadMemory(0) {
    CurrentPanel = this;
    FormatText(PanelTitleText, sizeof PanelTitleText, " %s ", GetMsg(MPluginTitle));
    ReadListing();
}

DevicePanel::~DevicePanel() {
    if (CurrentPanel == this) CurrentPanel = nullptr;
    DisconnectDevice();
    Entries.RemoveAll();
}

// An empty or absent memory ends only its own part of the listing: the card
// is still listed after an empty internal memory, and the sizes and the
// information lines are always fresh.
void DevicePanel::ReadListing() {
    if (!DeviceReady) ConnectDevice();
    Entries.RemoveAll();
    InternalSize = InternalFree = ExternalSize = ExternalFree = 0;
    if (Device) {
        int index = 0;
        ReadMemory(0, index);
        ReadMemory(1, index);
        Device->GetMemorySizes(&InternalSize, &InternalFree, &ExternalSize, &ExternalFree);
    }
    WriteInfoLines();
}

void DevicePanel::ReadMemory(int memory, int& index) {
    DeviceFindRecord record;
    int result = memory == 0 ? Device->FindFirstInternal(&record) : Device->FindFirstExternal(&record);
    while (result == 0) {
        DeviceEntry* entry = new DeviceEntry(this, record, memory, index);
        if (entry) {
            Entries.Add(entry);
            ++index;
        }
        result = memory == 0 ? Device->FindNextInternal(&record) : Device->FindNextExternal(&record);
    }
}

static void SetInfoLine(InfoPanelLine& line, int separator, int textId, const char* data) {
    line.Separator = separator;
    CopyLiteral(line.Text, sizeof line.Text, GetMsg(textId));
    lstrcpynA(line.Data, data, sizeof line.Data);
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
    SetInfoLine(InfoLines[0], 1, MPluginTitle, "");
    SetInfoLine(InfoLines[1], 0, MInfoPlayer, PlayerName);
    SetInfoLine(InfoLines[2], 1, MInfoInternal, "");
    SetInfoLine(InfoLines[3], 0, MInfoTotal, sizes[0]);
    SetInfoLine(InfoLines[4], 0, MInfoFree, sizes[1]);
    SetInfoLine(InfoLines[5], 1, MInfoExternal, "");
    SetInfoLine(InfoLines[6], 0, MInfoTotal, sizes[2]);
    SetInfoLine(InfoLines[7], 0, MInfoFree, sizes[3]);
}

void DevicePanel::FillOpenPluginInfo(OpenPluginInfo& info) {
    info.StructSize = sizeof(OpenPluginInfo);
    info.Flags = OPIF_USEHIGHLIGHTING | OPIF_ADDDOTS;
    info.CurDir = "";
    info.Format = "mpio";
    info.PanelTitle = PanelTitleText;
    info.InfoLines = InfoLines;
    info.InfoLinesNumber = INFO_LINE_COUNT;
    info.StartPanelMode = '4';
    info.StartSortMode = SM_UNSORTED;
}

bool DevicePanel::FillFindData(PluginPanelItem** items, int* count) {
    *items = static_cast<PluginPanelItem*>(MemAlloc(Entries.count * sizeof(PluginPanelItem)));
    *count = *items ? Entries.count : 0;
    for (int i = 0; i < *count; ++i) Entries.At(i)->FillPanelItem((*items)[i]);
    return *items != nullptr;
}
