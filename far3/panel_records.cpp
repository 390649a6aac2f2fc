/*
 * Builds the host's records from a DevicePanel and takes the host's items back for an operation. A
 * listing from FillFindData is heap memory that lives until the host hands it to FreeFindData,
 * while the panel's description sits in one static set of buffers that the next FillOpenPanelInfo
 * call overwrites. CallItems works the other way round: it copies the host's array for the length
 * of one call, and WriteBack passes deselections back to it.
 */
#include "far3/panel_records.h"

#include <limits.h>

#include "core/mem.h"
#include "core/text_form.h"
#include "device/device_panel.h"
#include "far3/host_adapter.h"

using namespace far3;

// The item's id rides in UserData's pointer; there is no block to free.
static bool FillItem(const PanelItem& from, PluginPanelItem& to) {
    to.FileAttributes = from.attributes;
    to.CreationTime = from.creationTime;
    to.LastAccessTime = from.lastAccessTime;
    to.LastWriteTime = from.lastWriteTime;
    to.ChangeTime = from.lastWriteTime;
    to.FileSize = from.size;
    to.UserData.Data = reinterpret_cast<void*>(static_cast<uintptr_t>(from.id));
    to.UserData.FreeData = nullptr;
    to.FileName = WideFromText(from.name.Data(), from.name.Length());
    return to.FileName != nullptr;
}

bool FillFindData(const DevicePanel& panel, GetFindDataInfo& info) {
    info.PanelItem = nullptr;
    info.ItemsNumber = 0;
    if (!panel.Lists()) return false;
    int count = panel.Entries.count;
    // One record more than needed, so that an empty listing still asks for a block of non-zero
    // size and a null result means only that the heap refused.
    PluginPanelItem* items = static_cast<PluginPanelItem*>(MemAlloc((count + 1) * sizeof(PluginPanelItem)));
    if (!items) return false;
    // Entries whose name the heap refused are left out, the rest listed.
    int filled = 0;
    for (int i = 0; i < count; ++i) {
        PanelItem item;
        panel.Entries.At(i)->FillPanelItem(item);
        // The index moves on only when the name was copied. After a failure the next entry reuses
        // the same slot, so the array has no gaps and ItemsNumber counts usable records.
        if (FillItem(item, items[filled])) ++filled;
    }
    info.PanelItem = items;
    info.ItemsNumber = static_cast<size_t>(filled);
    return true;
}

// Must mirror FillFindData: one block for each file name, then the array. The id in UserData is a
// number and not a block, so it is not freed.
void FreeFindData(const FreeFindDataInfo& info) {
    for (size_t i = 0; info.PanelItem && i < info.ItemsNumber; ++i)
        MemFree(const_cast<wchar_t*>(info.PanelItem[i].FileName));
    MemFree(info.PanelItem);
}

namespace {

// The host reads these after the call returns; one set serves every
// panel, as the FAR 1.70 layer keeps its lines.
struct PanelTexts {
    wchar_t folder[MAX_PATH];
    wchar_t format[32];
    wchar_t title[256];
    wchar_t lineTexts[INFO_LINE_COUNT][sizeof(InfoLine::Text)];
    wchar_t lineData[INFO_LINE_COUNT][sizeof(InfoLine::Data)];
    InfoPanelLine lines[INFO_LINE_COUNT];
};

PanelTexts Texts;

template <int N>
const wchar_t* CopyWide(wchar_t (&to)[N], const char* from) {
    WideText wide(from ? from : "");
    // lstrcpynW cuts the text to N - 1 characters and ends it with a null, so a long title can't
    // run past its buffer. A null source or a failed conversion gives an empty text.
    lstrcpynW(to, wide.Get() ? wide.Get() : L"", N);
    return to;
}

}  // namespace

void FillOpenPanelInfo(DevicePanel& panel, OpenPanelInfo& info) {
    PanelDescription description;
    panel.Describe(description);
    // Texts has room for INFO_LINE_COUNT lines, so a larger count in the description is cut to
    // that.
    int lines = description.infoLineCount < INFO_LINE_COUNT ? description.infoLineCount : INFO_LINE_COUNT;
    for (int i = 0; i < lines; ++i) {
        const InfoLine& line = description.infoLines[i];
        Texts.lines[i].Text = CopyWide(Texts.lineTexts[i], line.Text);
        Texts.lines[i].Data = CopyWide(Texts.lineData[i], line.Data);
        Texts.lines[i].Flags = line.Separator ? IPLFLAGS_SEPARATOR : IPLFLAGS_NONE;
    }
    info.StructSize = sizeof info;
    // The host turns filters, sort groups and highlighting off by these bits
    // (the FAR 1.70 host turned them on): the panel keeps what it asks for.
    info.Flags = OPIF_DISABLEFILTER | OPIF_DISABLESORTGROUPS;
    if (!(description.flags & PANEL_HIGHLIGHTING)) info.Flags |= OPIF_DISABLEHIGHLIGHTING;
    if (description.flags & PANEL_ADDDOTS) info.Flags |= OPIF_ADDDOTS;
    info.CurDir = CopyWide(Texts.folder, description.folder);
    info.Format = CopyWide(Texts.format, description.format);
    info.PanelTitle = CopyWide(Texts.title, description.title);
    info.InfoLines = Texts.lines;
    info.InfoLinesNumber = static_cast<size_t>(lines);
    info.StartPanelMode = description.startViewMode;
    // Set only on request; otherwise the field keeps the value the caller passed in.
    if (description.startAsListed) info.StartSortMode = SM_UNSORTED;
}

// The size_t count is checked before it is narrowed: anything above INT_MAX / 2 becomes -1, which
// the constructor refuses, instead of wrapping to a wrong int.
static int CountOf(size_t count) { return count > static_cast<size_t>(INT_MAX / 2) ? -1 : static_cast<int>(count); }

CallItems::CallItems(PluginPanelItem* hostItems, size_t hostCount)
    : items(nullptr), count(CountOf(hostCount)), hostItems(hostItems) {
    if (count < 0 || (count > 0 && !hostItems)) return;
    // An empty call still gets one element, so items is not null and Ok() holds with a count of 0.
    items = new PanelItem[count > 0 ? count : 1];
    for (int i = 0; items && i < count; ++i) ItemFromHost(hostItems[i], items[i]);
}

CallItems::~CallItems() { delete[] items; }

void CallItems::WriteBack() {
    // The selection is only ever cleared here, never set, so an item the host sent unselected
    // stays that way.
    for (int i = 0; items && i < count; ++i)
        if (!items[i].selected) hostItems[i].Flags &= ~PPIF_SELECTED;
}
