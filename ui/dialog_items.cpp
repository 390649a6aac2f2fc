#include "ui/dialog_items.h"

#include "host/host_services.h"
#include "ui/dialog_builder.h"

// Data holds 512 bytes; texts keep at most 510 characters.
static const int DATA_COPY_COUNT = 511;

DialogItem::DialogItem(DialogBuilder* owner, int type, const char* text)
    : owner(owner), ownedByBuilder(false), farItem(nullptr), options(0) {
    owner->AddItem(this);
    farItem->Type = type;
    farItem->X1 = -1;
    farItem->Y1 = -1;
    if (text) SetData(text);
}

DialogItem::DialogItem(DialogBuilder* owner, int type, int messageId)
    : DialogItem(owner, type, GetMsg(messageId)) {}

void DialogItem::GetText(char* buffer, int size) const {
    lstrcpynA(buffer, farItem->Data, size - 1);
}

void DialogItem::SetData(const char* text) { lstrcpynA(farItem->Data, text, DATA_COPY_COUNT); }

// Until the layout runs, X1 holds the column and X2 the width (0: none).
void DialogItem::SetColumn(int column, int width) {
    farItem->X1 = column;
    farItem->X2 = width;
}

DialogText::DialogText(DialogBuilder* owner, const char* text, int column)
    : DialogItem(owner, DI_TEXT, text) {
    SetColumn(column, 0);
}

DialogText::DialogText(DialogBuilder* owner, int messageId, int column)
    : DialogItem(owner, DI_TEXT, messageId) {
    SetColumn(column, 0);
}

DialogSeparator::DialogSeparator(DialogBuilder* owner) : DialogItem(owner, DI_TEXT, nullptr) {
    farItem->Flags |= DIF_SEPARATOR;
}

DialogEdit::DialogEdit(DialogBuilder* owner, const char* text, int column, int width,
                       const char* history)
    : DialogItem(owner, DI_EDIT, text), intValue(nullptr) {
    SetColumn(column, width);
    if (history) {
        farItem->Flags |= DIF_HISTORY;
        farItem->History = history;
    }
}

DialogEdit::DialogEdit(DialogBuilder* owner, int* value, int column, int width)
    : DialogItem(owner, DI_EDIT, nullptr), intValue(value) {
    SetColumn(column, width);
    if (value) wsprintfA(farItem->Data, "%d", *value);
}

static bool IsBlank(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
static bool IsDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// Blanks, an optional sign, then the digits up to the first other character;
// no digits give 0. Unsigned arithmetic, so an overlong number wraps rather
// than overflows.
static int ParseDecimal(const char* text) {
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    while (IsBlank(*p)) ++p;
    bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    unsigned value = 0;
    for (; IsDigit(*p); ++p) value = value * 10 + (*p - '0');
    return static_cast<int>(negative ? 0u - value : value);
}

void DialogEdit::Accept() {
    if (intValue) *intValue = ParseDecimal(farItem->Data);
}

DialogFixEdit::DialogFixEdit(DialogBuilder* owner, const char* text, int column, int width,
                             const char* history)
    : DialogEdit(owner, text, column, width, history) {
    farItem->Type = DI_FIXEDIT;
}

DialogFixEdit::DialogFixEdit(DialogBuilder* owner, int* value, int column, int width)
    : DialogEdit(owner, value, column, width) {
    farItem->Type = DI_FIXEDIT;
}

void DialogFixEdit::SetMask(const char* mask) {
    farItem->Mask = mask;
    farItem->Flags |= DIF_MASKEDIT;
}

DialogCheckBox::DialogCheckBox(DialogBuilder* owner, int messageId, bool* flag)
    : DialogItem(owner, DI_CHECKBOX, messageId), flagValue(flag) {
    if (flag) farItem->Selected = *flag;
}

// Only the flag's own byte is written: the settings lie next to it.
void DialogCheckBox::Accept() {
    if (flagValue) *flagValue = farItem->Selected != 0;
}

DialogButton::DialogButton(DialogBuilder* owner, int messageId, int column)
    : DialogItem(owner, DI_BUTTON, messageId) {
    SetColumn(column, 0);
}

DialogBox::DialogBox(DialogBuilder* owner, bool isDouble, int x1, int y1, int x2, int y2,
                     int messageId)
    : DialogItem(owner, isDouble ? DI_DOUBLEBOX : DI_SINGLEBOX, messageId) {
    farItem->X1 = x1;
    farItem->Y1 = y1;
    farItem->X2 = x2;
    farItem->Y2 = y2;
}
