/*
 * Answers queries about a local folder from a cached listing and lends out a separate copy of it.
 * Show, Select and Forget do not touch the disk; they mark the cache stale, and Fill rereads the
 * folder when it next needs it. Fill then rebuilds the lent arrays and points PanelInfo into them.
 * Show clears the selection, so Select has to follow it.
 */
#include "farhost/local_panel.h"

#include <windows.h>
#include <string.h>

#include <algorithm>

#include "farhost/panel.h"

namespace {

// "C:" and "C:\" count as roots; "C:\a" has four characters and does not, so List gives it a ".."
// item.
bool IsRoot(const std::string& folder) { return folder.size() <= 3 && folder.size() >= 2 && folder[1] == ':'; }

// The host's default order: "..", folders, then files, each by name.
bool ListedBefore(const PluginPanelItem& a, const PluginPanelItem& b) {
    bool aFolder = (a.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    bool bFolder = (b.FindData.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    if (aFolder != bFolder) return aFolder;
    return _stricmp(a.FindData.cFileName, b.FindData.cFileName) < 0;
}

}  // namespace

void LocalPanel::Show(const std::string& shown, const std::string& cursorName) {
    folder = shown;
    cursor = cursorName;
    selectedNames.clear();
    plugin = false;
    Forget();
}

void LocalPanel::List() {
    listing.clear();
    WIN32_FIND_DATAA data;
    HANDLE find = FindFirstFileA((folder + "\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            // The system's own ".." is dropped because List adds one after sorting, which keeps it
            // first whatever the other names are.
            if (!strcmp(data.cFileName, ".") || !strcmp(data.cFileName, "..")) continue;
            PluginPanelItem item = {};
            // The copy relies on FindData having the same layout as the start of WIN32_FIND_DATAA.
            memcpy(&item.FindData, &data, sizeof item.FindData);
            if (Selected(data.cFileName)) item.Flags |= PPIF_SELECTED;
            listing.push_back(item);
        } while (FindNextFileA(find, &data));
        FindClose(find);
    }
    std::sort(listing.begin(), listing.end(), ListedBefore);
    if (!IsRoot(folder)) {
        PluginPanelItem dots = {};
        strcpy(dots.FindData.cFileName, "..");
        dots.FindData.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
        listing.insert(listing.begin(), dots);
    }
    listed = true;
}

bool LocalPanel::Selected(const char* name) const {
    for (const std::string& selected : selectedNames)
        if (_stricmp(selected.c_str(), name) == 0) return true;
    return false;
}

void LocalPanel::Fill(PanelInfo& info) {
    if (!listed) List();
    // The old copy is overwritten before it is replaced, so pointers from an earlier Fill die here
    // even when the listing itself has not changed.
    ScribbleItems(lent);
    lent = listing;
    memset(&info, 0, sizeof info);
    info.PanelType = PTYPE_FILEPANEL;
    info.PanelItems = lent.empty() ? nullptr : lent.data();
    info.ItemsNumber = (int)lent.size();
    // The cursor is on the named item, else on the first; with nothing
    // selected, it stands for the selection unless it is "..".
    int current = 0;
    for (size_t i = 0; i < lent.size(); ++i)
        if (!cursor.empty() && _stricmp(lent[i].FindData.cFileName, cursor.c_str()) == 0) current = (int)i;
    info.CurrentItem = current;
    lentSelected.clear();
    for (const PluginPanelItem& item : lent)
        if (item.Flags & PPIF_SELECTED) lentSelected.push_back(item);
    // An empty listing counts as being on "..", which keeps lent[current] from being read out of
    // range.
    bool onDots = lent.empty() || !strcmp(lent[current].FindData.cFileName, "..");
    if (lentSelected.empty() && !onDots) lentSelected.push_back(lent[current]);
    info.SelectedItems = lentSelected.empty() ? nullptr : lentSelected.data();
    info.SelectedItemsNumber = (int)lentSelected.size();
    info.Plugin = plugin ? 1 : 0;
    info.Visible = 1;
    strncpy(info.CurDir, folder.c_str(), sizeof info.CurDir - 1);
}
