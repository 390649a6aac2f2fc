/*
 * Gathers menu lines in one heap array that grows by a line at a time, then hands it to the host
 * in a single call. A line's index is its position in order of adding, and separators count too.
 * The builder frees the line array and any key list it made itself.
 */
#include "ui/menu_builder.h"

#include <stdarg.h>

#include "core/mem.h"
#include "core/text_form.h"
#include "host/host.h"

// Text holds 128 bytes; a line keeps at most 126 characters.
static const int MENU_TEXT_COUNT = 127;

MenuBuilder::MenuBuilder(BoxKind kind, const char* title, DWORD flags, const char* helpTopic)
    : kind(kind),
      title(title),
      flags(flags),
      helpTopic(helpTopic),
      breakKeys(nullptr),
      breakCode(-1),
      x(-1),
      y(-1),
      maxHeight(0),
      items(nullptr),
      itemCount(0),
      ownsBreakKeys(false) {}

MenuBuilder::MenuBuilder(BoxKind kind, int titleId, DWORD flags, const char* helpTopic)
    : MenuBuilder(kind, GetMsg(titleId), flags, helpTopic) {}

MenuBuilder::~MenuBuilder() {
    MemFree(items);
    // A key list that a caller assigned directly to breakKeys remains the caller's to free.
    if (ownsBreakKeys) MemFree(breakKeys);
}

int MenuBuilder::AddItem(const char* text, bool selected, int checked, int separator) {
    void* grown = MemRealloc(items, (itemCount + 1) * sizeof(MenuLine));
    if (!grown) return -1;
    // Replaced only after success, so a refused block leaves the earlier lines usable.
    items = static_cast<MenuLine*>(grown);
    MenuLine& item = items[itemCount++];
    CopyTextCut(item.Text, MENU_TEXT_COUNT, text);
    item.Selected = selected;
    item.Checked = checked;
    item.Separator = separator;
    return itemCount - 1;
}

int MenuBuilder::AddItem(const char* text, bool selected, int checked) {
    return AddItem(text, selected, checked, 0);
}

int MenuBuilder::AddItem(int messageId, bool selected, int checked) {
    return AddItem(GetMsg(messageId), selected, checked, 0);
}

int MenuBuilder::AddSeparator() { return AddItem("", false, 0, 1); }

void MenuBuilder::SetSelected(int index) {
    // An index of -1 from a refused AddItem changes nothing here.
    if (index < 0 || index >= itemCount) return;
    for (int i = 0; i < itemCount; ++i) items[i].Selected = i == index;
}

void MenuBuilder::SetBreakKeys(int key, ...) {
    va_list args;
    va_start(args, key);
    int count = 0;
    // The first pass only counts, to size the block: keys 13, 27, 0 give a count of 2 and room for
    // 3 ints. Without the closing 0 the loop would read past the arguments.
    for (int k = key; k != 0; k = va_arg(args, int)) ++count;
    va_end(args);
    // The new list is made before the old one goes, so a refused block
    // leaves the menu with its previous keys.
    int* keys = static_cast<int*>(MemAlloc((count + 1) * sizeof(int)));
    if (!keys) return;
    int* out = keys;
    va_start(args, key);
    for (int k = key; k != 0; k = va_arg(args, int)) *out++ = k;
    va_end(args);
    *out = 0;
    if (ownsBreakKeys) MemFree(breakKeys);
    breakKeys = keys;
    ownsBreakKeys = true;
}

int MenuBuilder::Show() {
    return CurrentHost->Menu(kind, x, y, maxHeight, flags, title.Data(), bottom.Data(), helpTopic.Data(), breakKeys,
                             &breakCode, items, itemCount);
}
