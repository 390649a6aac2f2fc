/*
 * Fills the host's records from a DevicePanel and copies the host's items for an operation.
 * Listings go entry by entry through a PanelItem into an array made here, while the panel's
 * description goes into the host's record and one static set of info lines. CallItems owns its
 * copies but borrows the host's array, which must outlive it.
 */
#include "far1/panel_records.h"

#include "core/mem.h"
#include "device/device_panel.h"
#include "far1/host_adapter.h"

static void FillItem(const PanelItem& from, PluginPanelItem& to) {
    FarFindData& data = to.FindData;
    data.dwFileAttributes = from.attributes;
    data.ftCreationTime = from.creationTime;
    data.ftLastAccessTime = from.lastAccessTime;
    data.ftLastWriteTime = from.lastWriteTime;
    data.nFileSizeHigh = static_cast<DWORD>(from.size >> 32);
    data.nFileSizeLow = static_cast<DWORD>(from.size);
    // Cuts a long name to 259 characters and still ends it with a zero.
    lstrcpynA(data.cFileName, from.name.Data(), sizeof data.cFileName);
    to.UserData = from.id;
}

bool FillFindData(const DevicePanel& panel, PluginPanelItem** items, int* count) {
    if (!panel.Lists()) {
        *items = nullptr;
        *count = 0;
        return false;
    }
    *items = static_cast<PluginPanelItem*>(MemAlloc(panel.Entries.count * sizeof(PluginPanelItem)));
    *count = *items ? panel.Entries.count : 0;
    // After a refused allocation the count is already 0, so nothing is written through the null
    // pointer.
    for (int i = 0; i < *count; ++i) {
        PanelItem item;
        panel.Entries.At(i)->FillPanelItem(item);
        FillItem(item, (*items)[i]);
    }
    return *items != nullptr;
}

// The host reads the lines after the call returns; one set serves every
// panel, as the host's own bundled plugins keep theirs.
static InfoPanelLine InfoLines[INFO_LINE_COUNT];

void FillOpenPluginInfo(DevicePanel& panel, OpenPluginInfo& info) {
    PanelDescription description;
    panel.Describe(description);
    // Limits the copy to the static array, whatever count the description gives.
    int lines = description.infoLineCount < INFO_LINE_COUNT ? description.infoLineCount : INFO_LINE_COUNT;
    for (int i = 0; i < lines; ++i) {
        const InfoLine& line = description.infoLines[i];
        memcpy(InfoLines[i].Text, line.Text, sizeof InfoLines[i].Text);
        memcpy(InfoLines[i].Data, line.Data, sizeof InfoLines[i].Data);
        InfoLines[i].Separator = line.Separator;
    }
    info.StructSize = sizeof(OpenPluginInfo);
    info.Flags = 0;
    if (description.flags & PANEL_HIGHLIGHTING) info.Flags |= OPIF_USEHIGHLIGHTING;
    if (description.flags & PANEL_ADDDOTS) info.Flags |= OPIF_ADDDOTS;
    info.CurDir = description.folder;
    info.Format = description.format;
    info.PanelTitle = description.title;
    info.InfoLines = InfoLines;
    info.InfoLinesNumber = lines;
    info.StartPanelMode = description.startViewMode;
    if (description.startAsListed) info.StartSortMode = SM_UNSORTED;
}

// At least one element is allocated, so a count of 0 still passes Ok() and null means a refused
// allocation.
CallItems::CallItems(PluginPanelItem* hostItems, int count)
    : items(new PanelItem[count > 0 ? count : 1]), hostItems(hostItems), count(count) {
    for (int i = 0; items && i < count; ++i) ItemFromHost(hostItems[i], items[i]);
}

CallItems::~CallItems() { delete[] items; }

// Clears selection marks but never sets one. An item that is still selected keeps its host flags.
void CallItems::WriteBack() {
    for (int i = 0; items && i < count; ++i)
        if (!items[i].selected) hostItems[i].Flags &= ~PPIF_SELECTED;
}
