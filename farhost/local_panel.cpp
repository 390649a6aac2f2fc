#include <windows.h>
#include <string.h>

#include <algorithm>

#include "farhost/panel.h"
#include "farhost/services.h"

namespace {

bool IsRoot(const std::string& folder) { return folder.size() <= 3 && folder.size() >= 2 && folder[1] == ':'; }

// The host's default order: "..", folders, then files, each by name.
bool ListedBefore(const PluginPanelItem& a, const PluginPanelItem& b) {
    bool aFolder = (a.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool bFolder = (b.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (aFolder != bFolder) return aFolder;
    return _stricmp(a.FindData.cFileName, b.FindData.cFileName) < 0;
}

}  // namespace

void FillLocalPanelInfo(const std::string& folder, const std::string& cursor, std::vector<PluginPanelItem>& items,
                        PanelInfo& info) {
    ScribbleItems(items);
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            if (!strcmp(data.cFileName, ".") || !strcmp(data.cFileName, "..")) continue;
            PluginPanelItem item = {};
            memcpy(&item.FindData, &data, sizeof item.FindData);
            items.push_back(item);
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    std::sort(items.begin(), items.end(), ListedBefore);
    if (!IsRoot(folder)) {
        PluginPanelItem dots = {};
        strcpy(dots.FindData.cFileName, "..");
        dots.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        items.insert(items.begin(), dots);
    }
    memset(&info, 0, sizeof info);
    info.PanelType = PTYPE_FILEPANEL;
    info.PanelItems = items.empty() ? nullptr : items.data();
    info.ItemsNumber = (int)items.size();
    // The cursor is on the named item, else on the first; nothing is
    // selected, so it stands for the selection unless it is "..".
    int current = 0;
    for (size_t i = 0; i < items.size(); ++i)
        if (!cursor.empty() && _stricmp(items[i].FindData.cFileName, cursor.c_str()) == 0) current = (int)i;
    info.CurrentItem = current;
    bool onDots = items.empty() || !strcmp(items[current].FindData.cFileName, "..");
    info.SelectedItems = onDots ? nullptr : &items[current];
    info.SelectedItemsNumber = onDots ? 0 : 1;
    info.Visible = 1;
    strncpy(info.CurDir, folder.c_str(), sizeof info.CurDir - 1);
}
