/*
 * Converts panel items between the plugin's wide FAR 3 records and the host's own form, a HostItem
 * that pairs a narrow FAR 1.70 record with a shared WideItem. Items come in from the plugin, from
 * a disk search or as the dots entry. They go out as records that borrow their texts, or as one
 * block written into a caller's buffer. The WideItem owns the texts and returns the plugin's user
 * data through FreeData.
 */
#include "farhost/far3_items.h"

#include <string.h>

#include "farhost/far3_host.h"
#include "farhost/plugin_call.h"
#include "farhost/text_util.h"
#include "farhost/transcript.h"
#include "farhost/wide_text.h"

namespace {

std::wstring Text(const wchar_t* text) { return text ? text : L""; }

void PutShown(char* field, size_t size, const std::wstring& text) {
    std::string shown = Narrow(text);
    // A length equal to size is cut as well, since the last byte is kept for the terminator.
    if (shown.size() >= size) Record.Event(Format("HOST WARNING the name %s is cut for the picture", Quoted(shown).c_str()));
    strncpy(field, shown.c_str(), size - 1);
    field[size - 1] = 0;
}

// The shown record: the FAR 1.70 fields the pictures and the record read.
void FillShown(HostItem& host, const WideItem& wide, DWORD attributes, const FILETIME (&times)[3],
               unsigned long long size, unsigned long long allocation) {
    FarFindData& data = host.item.FindData;
    PutShown(data.cFileName, sizeof data.cFileName, wide.name);
    PutShown(data.cAlternateFileName, sizeof data.cAlternateFileName, wide.alternateName);
    data.dwFileAttributes = attributes;
    data.ftCreationTime = times[0];
    data.ftLastAccessTime = times[1];
    data.ftLastWriteTime = times[2];
    // A size of 0x140000000 splits into high 1 and low 0x40000000; Far3Item joins the halves
    // again.
    data.nFileSizeHigh = (DWORD)(size >> 32);
    data.nFileSizeLow = (DWORD)size;
    host.item.PackSizeHigh = (DWORD)(allocation >> 32);
    host.item.PackSize = (DWORD)allocation;
    // Flags and user data are cut to 32 bits for show; Far3Item hands out the full values from
    // WideItem.
    host.item.Flags = (DWORD)wide.flags;
    host.item.UserData = (DWORD)(uintptr_t)wide.userData.Data;
    host.hasDescription = wide.hasDescription;
    host.hasOwner = wide.hasOwner;
    host.description = Narrow(wide.description);
    host.owner = Narrow(wide.owner);
}

}  // namespace

WideItem::~WideItem() {
    // Runs when the last HostItem sharing this object goes. Once the plugin is unloaded, FreeData
    // would point into code that is gone, so the call is left out; items have to be dropped before
    // Unload for the plugin to get its data back.
    if (!userData.FreeData || !Far3.plugin.Loaded()) return;
    far3::FarPanelItemFreeInfo info = {sizeof info, panel};
    {
        PluginCall call("FreeData");
        userData.FreeData(userData.Data, &info);
    }
    Record.Event(Format("FreeData name=%s userdata=0x%08lx", Quoted(Narrow(name)).c_str(),
                        (unsigned long)(uintptr_t)userData.Data));
}

HostItem FromFar3Item(const far3::PluginPanelItem& item, HANDLE panel) {
    std::shared_ptr<WideItem> wide(new WideItem());
    wide->name = Text(item.FileName);
    wide->alternateName = Text(item.AlternateFileName);
    wide->hasDescription = item.Description != nullptr;
    wide->hasOwner = item.Owner != nullptr;
    wide->description = Text(item.Description);
    wide->owner = Text(item.Owner);
    wide->changeTime = item.ChangeTime;
    // The selection is kept in host.selected alone; left in here too, it would make Far3Item go on
    // reporting an item as selected after the host unselects it.
    wide->flags = item.Flags & ~far3::PPIF_SELECTED;
    wide->userData = item.UserData;
    wide->panel = panel;
    HostItem host;
    const FILETIME times[3] = {item.CreationTime, item.LastAccessTime, item.LastWriteTime};
    FillShown(host, *wide, (DWORD)item.FileAttributes, times, item.FileSize, item.AllocationSize);
    host.item.NumberOfLinks = (DWORD)item.NumberOfLinks;
    host.item.CRC32 = (DWORD)item.CRC32;
    host.selected = (item.Flags & far3::PPIF_SELECTED) != 0;  // a plugin may hand items over selected
    host.wide = wide;
    return host;
}

HostItem Far3DotsItem() {
    std::shared_ptr<WideItem> wide(new WideItem());
    wide->name = L"..";
    HostItem host;
    const FILETIME none[3] = {};
    FillShown(host, *wide, FILE_ATTRIBUTE_DIRECTORY, none, 0, 0);
    host.wide = wide;
    return host;
}

HostItem FromFindData(const WIN32_FIND_DATAW& data) {
    std::shared_ptr<WideItem> wide(new WideItem());
    wide->name = data.cFileName;
    wide->alternateName = data.cAlternateFileName;
    HostItem host;
    const FILETIME times[3] = {data.ftCreationTime, data.ftLastAccessTime, data.ftLastWriteTime};
    unsigned long long size = ((unsigned long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    // The search data has no allocated size, so the file size stands in for it.
    FillShown(host, *wide, data.dwFileAttributes, times, size, size);
    host.wide = wide;
    return host;
}

far3::PluginPanelItem Far3Item(const HostItem& host) {
    // The result points into host.wide and must not outlive it. A description or owner that the
    // plugin gave as null goes back as null, not as an empty text.
    const WideItem& wide = *host.wide;
    const FarFindData& data = host.item.FindData;
    far3::PluginPanelItem item = {};
    item.CreationTime = data.ftCreationTime;
    item.LastAccessTime = data.ftLastAccessTime;
    item.LastWriteTime = data.ftLastWriteTime;
    item.ChangeTime = wide.changeTime;
    item.FileSize = ((unsigned long long)data.nFileSizeHigh << 32) | data.nFileSizeLow;
    item.AllocationSize = ((unsigned long long)host.item.PackSizeHigh << 32) | host.item.PackSize;
    item.FileName = wide.name.c_str();
    item.AlternateFileName = wide.alternateName.c_str();
    item.Description = wide.hasDescription ? wide.description.c_str() : nullptr;
    item.Owner = wide.hasOwner ? wide.owner.c_str() : nullptr;
    item.Flags = wide.flags | (host.selected ? far3::PPIF_SELECTED : 0);
    item.UserData = wide.userData;
    item.FileAttributes = data.dwFileAttributes;
    item.NumberOfLinks = host.item.NumberOfLinks;
    item.CRC32 = host.item.CRC32;
    return item;
}

std::vector<far3::PluginPanelItem> Far3Items(const ItemBatch& batch) {
    std::vector<far3::PluginPanelItem> items;
    for (const HostItem& source : batch.sources) items.push_back(Far3Item(source));
    return items;
}

void ReadSelectionOf(const std::vector<far3::PluginPanelItem>& lent, ItemBatch& batch) {
    // Items pair up by index. Only the selection bit is copied back; other changes the plugin made
    // to the lent records are ignored.
    for (size_t i = 0; i < lent.size() && i < batch.items.size(); ++i) {
        if (lent[i].Flags & far3::PPIF_SELECTED)
            batch.items[i].Flags |= (DWORD)far3::PPIF_SELECTED;
        else
            batch.items[i].Flags &= ~(DWORD)far3::PPIF_SELECTED;
    }
}

// Must count the same four texts that WriteFar3Item writes. With a 2-byte wchar_t, the name "ab",
// an empty alternate name and no description or owner need the record plus 6 and 2 bytes.
size_t Far3ItemBytes(const HostItem& host) {
    far3::PluginPanelItem item = Far3Item(host);
    size_t bytes = sizeof item;
    for (const wchar_t* text : {item.FileName, item.AlternateFileName, item.Description, item.Owner})
        if (text) bytes += (wcslen(text) + 1) * sizeof(wchar_t);
    return bytes;
}

void WriteFar3Item(const HostItem& host, void* buffer) {
    far3::PluginPanelItem item = Far3Item(host);
    // The texts follow straight after the record, so buffer needs Far3ItemBytes(host) bytes.
    wchar_t* next = (wchar_t*)((char*)buffer + sizeof item);
    const wchar_t** fields[4] = {&item.FileName, &item.AlternateFileName, &item.Description, &item.Owner};
    for (const wchar_t** field : fields) {
        if (!*field) continue;
        size_t length = wcslen(*field) + 1;
        memcpy(next, *field, length * sizeof(wchar_t));
        *field = next;
        next += length;
    }
    // Copied last, once the text pointers lead into buffer itself. The texts then no longer depend
    // on host, but a block moved elsewhere would still point at the old place.
    memcpy(buffer, &item, sizeof item);
}
