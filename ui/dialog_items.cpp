/*
 * Sets up the record behind each kind of dialog item and, for items bound to a variable, carries
 * the user's entry back. The base constructor registers the item with the builder, which supplies
 * the record that all later steps write to. Derived constructors then add the type, column and
 * flags. When the dialog is accepted, the builder calls Accept, and bound edits and check boxes
 * store what their records hold.
 */
#include "ui/dialog_items.h"

#include "core/text_form.h"
#include "host/host.h"
#include "ui/dialog_builder.h"

DialogItem::DialogItem(DialogBuilder* owner, int type, const char* text)
    : owner(owner), ownedByBuilder(false), record(nullptr), options(0) {
    // This must come first: AddItem is what points record at the item's zeroed entry, and until
    // then it is null.
    owner->AddItem(this);
    record->Type = type;
    record->X1 = -1;
    // A Y1 of -1 tells the builder's layout that the item still needs a row.
    record->Y1 = -1;
    if (text) SetData(text);
}

DialogItem::DialogItem(DialogBuilder* owner, int type, int messageId)
    : DialogItem(owner, type, GetMsg(messageId)) {}

void DialogItem::GetText(char* buffer, int size) const {
    CopyTextCut(buffer, size - 1, record->Data);
}

// Data holds DIALOG_TEXT_COLUMNS characters of any form with its terminator.
void DialogItem::SetData(const char* text) {
    CopyTextCut(record->Data, TextBytesWithin(text, DIALOG_TEXT_COLUMNS) + 1, text);
}

String DialogItem::Text() const { return String(record->Data); }

// Until the layout runs, X1 holds the column and X2 the width (0: none).
void DialogItem::SetColumn(int column, int width) {
    record->X1 = column;
    // With the builder's left margin of 2, column 0 and width 20 become X1 5 and X2 24.
    record->X2 = width;
}

DialogText::DialogText(DialogBuilder* owner, const char* text, int column)
    : DialogItem(owner, DLG_TEXT, text) {
    SetColumn(column, 0);
}

DialogText::DialogText(DialogBuilder* owner, int messageId, int column)
    : DialogItem(owner, DLG_TEXT, messageId) {
    SetColumn(column, 0);
}

DialogSeparator::DialogSeparator(DialogBuilder* owner) : DialogItem(owner, DLG_TEXT, nullptr) {
    // X1 stays at the constructor's -1, which the layout keeps for a separator after giving it a
    // row.
    record->Flags |= DLGF_SEPARATOR;
}

DialogEdit::DialogEdit(DialogBuilder* owner, const char* text, int column, int width,
                       const char* history)
    : DialogItem(owner, DLG_EDIT, text), intValue(nullptr) {
    SetColumn(column, width);
    if (history) {
        record->Flags |= DLGF_HISTORY;
        record->History = history;
    }
}

DialogEdit::DialogEdit(DialogBuilder* owner, int* value, int column, int width)
    : DialogItem(owner, DLG_EDIT, nullptr), intValue(value) {
    SetColumn(column, width);
    if (value) wsprintfA(record->Data, "%d", *value);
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
    // "-12ab" stops at the "a" with value 12 and returns -12.
    for (; IsDigit(*p); ++p) value = value * 10 + (*p - '0');
    // Negating while still unsigned lets "-2147483648" come out right, though its positive
    // counterpart does not fit an int.
    return static_cast<int>(negative ? 0u - value : value);
}

void DialogEdit::Accept() {
    // An emptied field stores 0; the former number is not kept.
    if (intValue) *intValue = ParseDecimal(record->Data);
}

DialogFixEdit::DialogFixEdit(DialogBuilder* owner, const char* text, int column, int width,
                             const char* history)
    : DialogEdit(owner, text, column, width, history) {
    record->Type = DLG_FIXEDIT;
}

DialogFixEdit::DialogFixEdit(DialogBuilder* owner, int* value, int column, int width)
    : DialogEdit(owner, value, column, width) {
    record->Type = DLG_FIXEDIT;
}

void DialogFixEdit::SetMask(const char* mask) {
    record->Mask = mask;
    record->Flags |= DLGF_MASKEDIT;
}

DialogCheckBox::DialogCheckBox(DialogBuilder* owner, int messageId, bool* flag)
    : DialogItem(owner, DLG_CHECKBOX, messageId), flagValue(flag) {
    if (flag) record->Selected = *flag;
}

// Only the flag's own byte is written: the settings lie next to it.
void DialogCheckBox::Accept() {
    if (flagValue) *flagValue = record->Selected != 0;
}

DialogButton::DialogButton(DialogBuilder* owner, int messageId, int column)
    : DialogItem(owner, DLG_BUTTON, messageId) {
    SetColumn(column, 0);
}

DialogBox::DialogBox(DialogBuilder* owner, bool isDouble, int x1, int y1, int x2, int y2,
                     int messageId)
    : DialogItem(owner, isDouble ? DLG_DOUBLEBOX : DLG_SINGLEBOX, messageId) {
    // The builder's own frame arrives with zeros here and gets its real corners once the rows are
    // laid out.
    record->X1 = x1;
    record->Y1 = y1;
    record->X2 = x2;
    record->Y2 = y2;
}
