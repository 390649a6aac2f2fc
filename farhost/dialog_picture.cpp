#include "farhost/pictures.h"

#include <string.h>

#include <algorithm>

#include "farhost/text_util.h"

namespace {

// One drawn column each: a byte of OEM text, or a character the FAR 3 mode
// writes as \uXXXX, so that a picture keeps FAR's columns in either mode.
std::vector<std::string> Cells(const std::string& text) {
    std::vector<std::string> cells;
    for (size_t i = 0; i < text.size();) {
        size_t length = 1;
        if (text[i] == '\\' && i + 6 <= text.size() && text[i + 1] == 'u' &&
            text.find_first_not_of("0123456789abcdefABCDEF", i + 2) >= i + 6)
            length = 6;
        cells.push_back(text.substr(i, length));
        i += length;
    }
    return cells;
}

int Columns(const std::string& text) { return (int)Cells(text).size(); }

// The first columns of text.
std::string FirstColumns(const std::string& text, int columns) {
    // Cuts between cells, so an escape is kept whole or dropped whole. A count of zero or less
    // gives an empty text.
    std::string kept;
    std::vector<std::string> cells = Cells(text);
    for (int i = 0; i < columns && i < (int)cells.size(); ++i) kept += cells[i];
    return kept;
}

class Grid {
public:
    // Cells are addressed as cells[y][x], each holding the whole text of one column, which may be
    // six bytes long. Both sizes must not be negative; DialogPicture passes at least 1.
    Grid(int width, int height) : width(width), cells(height, std::vector<std::string>(width, " ")) {}

    // Clips cell by cell, so callers may pass positions outside the grid: "abcd" put at x = -2
    // leaves "c" in column 0 and "d" in column 1.
    void Put(int x, int y, const std::string& text) {
        if (y < 0 || y >= (int)cells.size()) return;
        std::vector<std::string> put = Cells(text);
        for (size_t i = 0; i < put.size(); ++i)
            if (x + (int)i >= 0 && x + (int)i < width) cells[y][x + i] = put[i];
    }
    void Frame(const FarDialogItem& item, char horizontal, const std::string& title) {
        // The columns between the two corners: X1 = 3 and X2 = 10 give 6. A box with X2 <= X1
        // would make this negative, and std::string would take it for a huge length, hence the
        // return below.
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
            // Centred between the corners: with 10 inner columns, "Copy" makes a label of 6 and
            // starts 2 columns after the left corner. A label that is too long starts right at the
            // corner and is cut to the inner width, so the right corner survives.
            Put(item.X1 + 1 + std::max(0, (inner - Columns(label)) / 2), item.Y1, FirstColumns(label, inner));
        }
    }
    std::vector<std::string> Rows() const {
        std::vector<std::string> rows;
        for (const std::vector<std::string>& row : cells) {
            rows.emplace_back();
            for (const std::string& cell : row) rows.back() += cell;
        }
        return rows;
    }

    int width;

private:
    std::vector<std::vector<std::string>> cells;
};

// Data may be filled to its last byte without a terminator, so the length is bounded by the array.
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
    // Selected holds three states for a check box: 2 is the undetermined one and has to be tested
    // before the plain non-zero test.
    case DI_CHECKBOX: return std::string(item.Selected == 2 ? "[?] " : item.Selected ? "[x] " : "[ ] ") + Label(item);
    case DI_RADIOBUTTON: return std::string(item.Selected ? "(*) " : "( ) ") + Label(item);
    default: return Label(item);
    }
}

// A masked field shows its text through the mask, as the host's editor
// keeps it: mask places (X 9 # N A) take the text's characters in turn, the
// other mask characters stand as they are.
std::string Masked(const std::string& text, const char* mask) {
    // With the mask "99.99" both "12.5" and "125" show as "12.5 ": the places take 1, 2 and 5, and
    // the last place, with no text left, is a blank.
    std::string shown;
    size_t next = 0;
    for (const char* m = mask; *m; ++m) {
        if (strchr("X9#NA", *m)) {
            shown += next < text.size() ? text[next++] : ' ';
            continue;
        }
        shown += *m;
        // A text that already holds the mask's fixed character has it skipped here; otherwise it
        // would land in the next mask place.
        if (next < text.size() && text[next] == *m) ++next;
    }
    return shown;
}

std::string EditFace(const FarDialogItem& item) {
    std::string text = DataText(item);
    if (item.Type == DI_FIXEDIT && (item.Flags & DIF_MASKEDIT) && item.Mask) text = Masked(text, item.Mask);
    if (item.Type == DI_PSWEDIT) text.assign(text.size(), '*');
    // X2 is inclusive: X1 = 5 and X2 = 14 make 10 columns, and "abc" is filled up with seven
    // underscores. A field without a usable X2 still gets one column.
    int fieldWidth = std::max(1, item.X2 - item.X1 + 1);
    if (Columns(text) < fieldWidth) text += std::string(fieldWidth - Columns(text), '_');
    return FirstColumns(text, fieldWidth);
}

void DrawText(Grid& grid, const FarDialogItem& item) {
    std::string text = Label(item);
    if (item.Flags & (DIF_SEPARATOR | DIF_SEPARATOR2)) {
        char line = (item.Flags & DIF_SEPARATOR2) ? '=' : '-';
        // A separator ignores X1 and X2. In a grid 76 wide it runs from column 3 to 72, with 68
        // line characters between the two plus signs; below 8 columns no line is drawn.
        int left = 3, right = grid.width - 4;  // joins the dialog's frame
        if (right > left) grid.Put(left, item.Y1, "+" + std::string(right - left - 1, line) + "+");
        // Put after the line so that the text and its two blanks replace the middle of it.
        if (!text.empty()) grid.Put((grid.width - Columns(text) - 2) / 2, item.Y1, " " + text + " ");
        return;
    }
    int x = item.X1;
    // A negative X1 asks for centring over the whole grid. Text wider than the grid gives a
    // negative x here, and Put clips both ends.
    if (x < 0) x = (grid.width - Columns(text)) / 2;
    else if ((item.Flags & DIF_CENTERTEXT) && item.X2 > item.X1) x = item.X1 + (item.X2 - item.X1 + 1 - Columns(text)) / 2;
    grid.Put(x, item.Y1, text);
}

void DrawItem(Grid& grid, const FarDialogItem& item, int x) {
    switch (item.Type) {
    case DI_DOUBLEBOX: grid.Frame(item, '=', Label(item)); break;
    case DI_SINGLEBOX: grid.Frame(item, '-', Label(item)); break;
    case DI_TEXT: DrawText(grid, item); break;
    case DI_VTEXT: {
        // One cell goes on each row, downwards from Y1; splitting by cells keeps an escape from
        // being spread over six rows.
        std::vector<std::string> cells = Cells(Label(item));
        for (size_t i = 0; i < cells.size(); ++i) grid.Put(item.X1, item.Y1 + (int)i, cells[i]);
        break;
    }
    default:
        grid.Put(x, item.Y1, IsEditField(item.Type) ? EditFace(item) : Face(item));
        break;
    }
}

// Items flagged DIF_CENTERGROUP on one row are centred together, one blank apart.
std::vector<int> GroupColumns(const FarDialogItem* items, int count, int width) {
    std::vector<int> columns(count);
    for (int i = 0; i < count; ++i) columns[i] = items[i].X1;
    for (int i = 0; i < count;) {
        if (!(items[i].Flags & DIF_CENTERGROUP)) {
            ++i;
            continue;
        }
        // Each item adds its width and one blank, and the start at -1 takes back the blank after
        // the last. "{ OK }" and "[ Cancel ]" make -1 + 7 + 11 = 17, so in 40 columns they start
        // at 11 and 18.
        int end = i, total = -1;
        // A group is a run of neighbours in the array; an item without the flag or on another row
        // ends it. The item at i itself passes the test, so end moves on and the outer loop cannot
        // stall.
        while (end < count && (items[end].Flags & DIF_CENTERGROUP) && items[end].Y1 == items[i].Y1)
            total += Columns(Face(items[end++])) + 1;
        int x = (width - total) / 2;
        for (int k = i; k < end; ++k) {
            columns[k] = x;
            x += Columns(Face(items[k])) + 1;
        }
        i = end;
    }
    return columns;
}

}  // namespace

std::vector<std::string> DialogPicture(const FarDialogItem* items, int count, int width, int height) {
    // Bounded before the grid is made and the groups are centred, so both work with the same
    // width, and a zero or negative size still gives one cell.
    width = std::min(std::max(width, 1), 200);
    height = std::min(std::max(height, 1), 100);
    Grid grid(width, height);
    std::vector<int> columns = GroupColumns(items, count, width);
    for (int i = 0; i < count; ++i)
        if (!(items[i].Flags & DIF_HIDDEN)) DrawItem(grid, items[i], columns[i]);
    return grid.Rows();
}
