#include "farhost/pictures.h"

#include <string.h>

#include <algorithm>

#include "farhost/text_util.h"

namespace {

class Grid {
public:
    Grid(int width, int height) : width(width), rows(height, std::string(width, ' ')) {}

    void Put(int x, int y, const std::string& text) {
        if (y < 0 || y >= (int)rows.size()) return;
        for (size_t i = 0; i < text.size(); ++i)
            if (x + (int)i >= 0 && x + (int)i < width) rows[y][x + i] = text[i];
    }
    void Frame(const FarDialogItem& item, char horizontal, const std::string& title) {
        int inner = item.X2 - item.X1 - 1;
        if (inner < 0 || item.Y2 <= item.Y1) return;
        std::string rule = "+" + std::string(inner, horizontal) + "+";
        Put(item.X1, item.Y1, rule);
        Put(item.X1, item.Y2, rule);
        for (int y = item.Y1 + 1; y < item.Y2; ++y) {
            Put(item.X1, y, "|");
            Put(item.X2, y, "|");
        }
        if (!title.empty()) {
            std::string label = " " + title + " ";
            Put(item.X1 + 1 + std::max(0, (inner - (int)label.size()) / 2), item.Y1, label.substr(0, inner));
        }
    }

    int width;
    std::vector<std::string> rows;
};

std::string DataText(const FarDialogItem& item) { return std::string(item.Data, strnlen(item.Data, sizeof item.Data)); }

std::string Label(const FarDialogItem& item) {
    std::string text = DataText(item);
    return (item.Flags & DIF_SHOWAMPERSAND) ? text : WithoutHotkeyMarks(text);
}

bool IsEditField(int type) { return type == DI_EDIT || type == DI_FIXEDIT || type == DI_PSWEDIT || type == DI_COMBOBOX; }

// What one-line items look like; the default button has braces, as the host draws it.
std::string Face(const FarDialogItem& item) {
    switch (item.Type) {
    case DI_BUTTON:
        if (item.Flags & DIF_NOBRACKETS) return Label(item);
        return (item.DefaultButton ? "{ " : "[ ") + Label(item) + (item.DefaultButton ? " }" : " ]");
    case DI_CHECKBOX: return std::string(item.Selected == 2 ? "[?] " : item.Selected ? "[x] " : "[ ] ") + Label(item);
    case DI_RADIOBUTTON: return std::string(item.Selected ? "(*) " : "( ) ") + Label(item);
    default: return Label(item);
    }
}

// A masked field shows its text through the mask, as the host's editor
// keeps it: mask places (X 9 # N A) take the text's characters in turn, the
// other mask characters stand as they are.
std::string Masked(const std::string& text, const char* mask) {
    std::string shown;
    size_t next = 0;
    for (const char* m = mask; *m; ++m) {
        if (strchr("X9#NA", *m)) {
            shown += next < text.size() ? text[next++] : ' ';
            continue;
        }
        shown += *m;
        if (next < text.size() && text[next] == *m) ++next;
    }
    return shown;
}

std::string EditFace(const FarDialogItem& item) {
    std::string text = DataText(item);
    if (item.Type == DI_FIXEDIT && (item.Flags & DIF_MASKEDIT) && item.Mask) text = Masked(text, item.Mask);
    if (item.Type == DI_PSWEDIT) text.assign(text.size(), '*');
    int fieldWidth = std::max(1, item.X2 - item.X1 + 1);
    if ((int)text.size() < fieldWidth) text += std::string(fieldWidth - text.size(), '_');
    return text.substr(0, fieldWidth);
}

void DrawText(Grid& grid, const FarDialogItem& item) {
    std::string text = Label(item);
    if (item.Flags & (DIF_SEPARATOR | DIF_SEPARATOR2)) {
        char line = (item.Flags & DIF_SEPARATOR2) ? '=' : '-';
        int left = 3, right = grid.width - 4;  // joins the dialog's frame
        if (right > left) grid.Put(left, item.Y1, "+" + std::string(right - left - 1, line) + "+");
        if (!text.empty()) grid.Put((grid.width - (int)text.size() - 2) / 2, item.Y1, " " + text + " ");
        return;
    }
    int x = item.X1;
    if (x < 0) x = (grid.width - (int)text.size()) / 2;
    else if ((item.Flags & DIF_CENTERTEXT) && item.X2 > item.X1) x = item.X1 + (item.X2 - item.X1 + 1 - (int)text.size()) / 2;
    grid.Put(x, item.Y1, text);
}

void DrawItem(Grid& grid, const FarDialogItem& item, int x) {
    switch (item.Type) {
    case DI_DOUBLEBOX: grid.Frame(item, '=', Label(item)); break;
    case DI_SINGLEBOX: grid.Frame(item, '-', Label(item)); break;
    case DI_TEXT: DrawText(grid, item); break;
    case DI_VTEXT: {
        std::string text = Label(item);
        for (size_t i = 0; i < text.size(); ++i) grid.Put(item.X1, item.Y1 + (int)i, std::string(1, text[i]));
        break;
    }
    default:
        grid.Put(x, item.Y1, IsEditField(item.Type) ? EditFace(item) : Face(item));
        break;
    }
}

// Items flagged DIF_CENTERGROUP on one row are centred together, one blank apart.
std::vector<int> Columns(const FarDialogItem* items, int count, int width) {
    std::vector<int> columns(count);
    for (int i = 0; i < count; ++i) columns[i] = items[i].X1;
    for (int i = 0; i < count;) {
        if (!(items[i].Flags & DIF_CENTERGROUP)) {
            ++i;
            continue;
        }
        int end = i, total = -1;
        while (end < count && (items[end].Flags & DIF_CENTERGROUP) && items[end].Y1 == items[i].Y1)
            total += (int)Face(items[end++]).size() + 1;
        int x = (width - total) / 2;
        for (int k = i; k < end; ++k) {
            columns[k] = x;
            x += (int)Face(items[k]).size() + 1;
        }
        i = end;
    }
    return columns;
}

}  // namespace

std::vector<std::string> DialogPicture(const FarDialogItem* items, int count, int width, int height) {
    width = std::min(std::max(width, 1), 200);
    height = std::min(std::max(height, 1), 100);
    Grid grid(width, height);
    std::vector<int> columns = Columns(items, count, width);
    for (int i = 0; i < count; ++i)
        if (!(items[i].Flags & DIF_HIDDEN)) DrawItem(grid, items[i], columns[i]);
    return grid.rows;
}
