/*
 * Draws message boxes and menus as lines of plain text. MessagePicture and MenuPicture first work
 * out the inner width from their widest part, then create a FramedBox of that width and add its
 * rows from top to bottom. The width is fixed from then on, so a row that does not fit is cut.
 */
#include "farhost/pictures.h"

#include <algorithm>

#include "farhost/text_util.h"

namespace {

std::string Padded(const std::string& text, int width, bool center) {
    int room = width - (int)text.size();
    if (room <= 0) return text.substr(0, width);
    // An odd space goes to the right: \"abcd\" centred in 7 has room for 3, so 1 blank goes before
    // it and 2 after.
    int left = center ? room / 2 : 0;
    return std::string(left, ' ') + text + std::string(room - left, ' ');
}

}  // namespace

std::string FramedBox::Rule(const std::string& title, char line, char corner) const {
    std::string middle(width, line);
    if (!title.empty()) {
        // Two columns are kept for the blanks around the title. With width 10 and '=', \"Copy\"
        // becomes a label of 6 placed at 2, giving \"+== Copy ==+\".
        std::string label = " " + title.substr(0, std::max(0, width - 2)) + " ";
        // Needed for a width below 2, where the two blanks alone would be too long.
        if ((int)label.size() > width) label = label.substr(0, width);
        middle.replace((width - label.size()) / 2, label.size(), label);
    }
    return corner + middle + corner;
}

void FramedBox::Top(const std::string& title) { lines.push_back(Rule(title, horizontal, '+')); }

void FramedBox::Text(const std::string& text, bool center) { lines.push_back("|" + Padded(text, width, center) + "|"); }

void FramedBox::Separator(const std::string& title, char line) { lines.push_back(Rule(title, line, '|')); }

void FramedBox::Bottom(const std::string& text) { lines.push_back(Rule(text, horizontal, '+')); }

std::vector<std::string> MessagePicture(const std::string& title, const std::vector<std::string>& body,
                                        const std::vector<std::string>& buttons, bool leftAlign) {
    std::string buttonRow;
    for (const std::string& button : buttons)
        buttonRow += (buttonRow.empty() ? "" : " ") + ("[ " + WithoutHotkeyMarks(button) + " ]");
    int width = std::max((int)title.size() + 2, (int)buttonRow.size());
    for (const std::string& line : body) width = std::max(width, (int)line.size());
    // Leaves a margin around the widest part, which also covers the two-blank indent of
    // left-aligned lines. Buttons OK and Cancel make a row of 17, so the box is 21 wide unless the
    // title or body needs more.
    width += 4;
    FramedBox box(width, '=');
    box.Top(title);
    for (const std::string& line : body) {
        // A leading \\x01 or \\x02 marks a single or double separator, and the rest of the line is
        // its title.
        if (!line.empty() && (line[0] == '\x01' || line[0] == '\x02'))
            box.Separator(line.substr(1), line[0] == '\x01' ? '-' : '=');
        else
            box.Text(leftAlign ? "  " + line : line, !leftAlign);
    }
    if (!buttonRow.empty()) {
        box.Separator("", '-');
        box.Text(buttonRow, true);
    }
    box.Bottom("");
    return box.lines;
}

std::vector<std::string> MenuPicture(const std::string& title, const std::string& bottom,
                                     const std::vector<DrawnMenuLine>& lines, bool showAmpersand) {
    std::vector<std::string> texts;
    int width = std::max((int)title.size(), (int)bottom.size()) + 4;
    for (const DrawnMenuLine& line : lines) {
        // A value other than 0 and 1 is itself the character to draw as the mark.
        std::string mark = line.checked == 0 ? " " : line.checked == 1 ? "*" : std::string(1, (char)line.checked);
        std::string text = (line.selected ? ">" : " ") + mark + " " +
                           (showAmpersand ? line.text : WithoutHotkeyMarks(line.text));
        // Separators get an entry as well, so that texts[i] below belongs to lines[i].
        texts.push_back(text);
        width = std::max(width, (int)text.size() + 1);
    }
    FramedBox box(width, '=');
    box.Top(title);
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].separator)
            box.Separator("", '-');
        else
            box.Text(texts[i], false);
    }
    box.Bottom(bottom);
    return box.lines;
}
