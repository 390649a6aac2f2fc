/*
 * Draws a panel as lines of text, with the item list on the left and the info lines on the right.
 * PanelPicture builds the two columns separately and joins them row by row; it reads the panel and
 * changes nothing in it.
 */
#include "farhost/pictures.h"

#include <string.h>
#include <windows.h>

#include <algorithm>

#include "farhost/panel.h"
#include "farhost/text_util.h"

namespace {

const int NAME_WIDTH = 22;
// An item row fills this exactly: 2 for cursor and selection mark, 22 for the name, then 10 for
// the size, 14 for date and time and 2 for the marks, each of these three after a space, which
// makes 53.
const int PANEL_WIDTH = 53;
const int INFO_WIDTH = 38;

std::string DateAndTime(const FILETIME& time) {
    FILETIME local;
    SYSTEMTIME parts;
    // An unset or unconvertible time gives 14 blanks, the width of "dd.mm.yy hh:mm", so the marks
    // stay in their column.
    if ((time.dwLowDateTime == 0 && time.dwHighDateTime == 0) || !FileTimeToLocalFileTime(&time, &local) ||
        !FileTimeToSystemTime(&local, &parts))
        return std::string(14, ' ');
    return Format("%02d.%02d.%02d %02d:%02d", parts.wDay, parts.wMonth, parts.wYear % 100, parts.wHour, parts.wMinute);
}

// Cursor, selection mark, name (cut with '}' as the host does), size, date,
// time and the hidden and system marks.
std::string ItemRow(const HostItem& item, bool isCurrent) {
    const FarFindData& data = item.item.FindData;
    std::string name = item.Name();
    // A name of 25 characters shows its first 21 and "}", which makes 22 again.
    if ((int)name.size() > NAME_WIDTH) name = name.substr(0, NAME_WIDTH - 1) + "}";
    std::string size;
    if (item.IsDots())
        size = "Up";
    else if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
        size = "Folder";
    else
        size = Format("%llu", ((unsigned long long)data.nFileSizeHigh << 32) | data.nFileSizeLow);
    std::string marks;
    marks += (data.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN) ? 'H' : ' ';
    marks += (data.dwFileAttributes & FILE_ATTRIBUTE_SYSTEM) ? 'S' : ' ';
    // The strings made within the arguments live until the whole expression ends, so their c_str()
    // pointers last through the call.
    return Format("%c%c%-*s %10s %s %s", isCurrent ? '>' : ' ', item.selected ? '*' : ' ', NAME_WIDTH, name.c_str(),
                  size.c_str(), item.IsDots() ? std::string(14, ' ').c_str() : DateAndTime(data.ftLastWriteTime).c_str(),
                  marks.c_str());
}

std::vector<std::string> InfoColumn(const PluginPanel& panel) {
    FramedBox box(INFO_WIDTH, '=');
    box.Top("Info");
    for (const InfoPanelLine& line : panel.info) {
        std::string text(line.Text, strnlen(line.Text, sizeof line.Text));
        std::string data(line.Data, strnlen(line.Data, sizeof line.Data));
        if (line.Separator) {
            box.Separator(text, '-');
            continue;
        }
        // The width for the right-aligned data: a text of 5 characters leaves 38 - 2 - 5 = 31, and
        // a space at either end brings the line to 38. The minimum of 1 matters because a negative
        // width would make %*s align left.
        int room = INFO_WIDTH - 2 - (int)text.size();
        box.Text(" " + text + Format("%*s", std::max(room, 1), data.c_str()) + " ", false);
    }
    box.Bottom("");
    return box.lines;
}

std::vector<std::string> PanelColumn(const PluginPanel& panel) {
    FramedBox box(PANEL_WIDTH, '=');
    box.Top(panel.title);
    box.Text(Format("  %-*s %10s %-14s", NAME_WIDTH, "Name", "Size", "Date    Time"), false);
    for (size_t i = 0; i < panel.items.size(); ++i) box.Text(ItemRow(panel.items[i], (int)i == panel.current), false);
    box.Bottom(Format("%d selected", panel.SelectedCount()));
    return box.lines;
}

}  // namespace

std::vector<std::string> PanelPicture(const PluginPanel& panel) {
    std::vector<std::string> left = PanelColumn(panel), right = InfoColumn(panel);
    std::vector<std::string> rows;
    for (size_t i = 0; i < std::max(left.size(), right.size()); ++i) {
        // Below the end of the left column, 55 blanks hold its place so that the info column stays
        // aligned.
        std::string row = i < left.size() ? left[i] : std::string(PANEL_WIDTH + 2, ' ');
        if (i < right.size()) row += " " + right[i];
        rows.push_back(row);
    }
    return rows;
}
