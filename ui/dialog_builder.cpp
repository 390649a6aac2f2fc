#include "ui/dialog_builder.h"

#include "core/text_form.h"
#include "host/host.h"

static const int ARRAY_GROWTH = 16;

DialogBuilder::DialogBuilder(BoxKind kind, int titleId, const char* helpTopic)
    : records(ARRAY_GROWTH, sizeof(DialogRecord)),
      items(ARRAY_GROWTH),
      kind(kind),
      helpTopic(helpTopic),
      defaultItem(nullptr),
      focusItem(nullptr),
      marginX(2),
      marginY(1),
      flags(0),
      ownedFlags(ARRAY_GROWTH, 1),
      laidOut(false) {
    items.ownsItems = false;
    Own(new DialogBox(this, true, 0, 0, 0, 0, titleId));
}

DialogBuilder::~DialogBuilder() {
    for (int i = items.count - 1; i >= 0; --i)
        if (IsOwned(i)) delete items.At(i);
}

DialogRecord* DialogBuilder::Record(int index) const {
    return static_cast<DialogRecord*>(records.At(index));
}

bool DialogBuilder::IsOwned(int index) const {
    return *static_cast<const char*>(ownedFlags.At(index)) != 0;
}

void DialogBuilder::AddItem(DialogItem* item) {
    const DialogRecord blank = {};
    const char notOwned = 0;
    records.Add(&blank);
    items.Add(item);
    ownedFlags.Add(&notOwned);
    for (int i = 0; i < items.count; ++i) items.At(i)->record = Record(i);
}

void DialogBuilder::Own(DialogItem* item) {
    if (!item || item->ownedByBuilder) return;
    for (int i = items.count - 1; i >= 0; --i)
        if (items.At(i) == item) {
            item->ownedByBuilder = true;
            *static_cast<char*>(ownedFlags.At(i)) = 1;
            return;
        }
}

void DialogBuilder::AddText(const char* text) { Own(new DialogText(this, text, X_AUTO)); }

void DialogBuilder::AddText(int messageId) { Own(new DialogText(this, messageId, X_AUTO)); }

DialogItem* DialogBuilder::Run() {
    // The rows are placed once: placing them again would find none to place.
    if (laidOut)
        ApplyFocus();
    else
        Layout();
    laidOut = true;
    for (int i = 0; i < items.count; ++i) items.At(i)->Prepare();
    const DialogRecord* frame = Record(0);
    int closed = CurrentHost->Dialog(kind, flags, frame->X2 + marginX + 2, frame->Y2 + marginY + 1, helpTopic.Data(),
                                     Record(0), records.count);
    if (closed < 0 || closed >= items.count) return nullptr;
    DialogItem* closing = items.At(closed);
    if (closing->options != 0)
        for (int i = 0; i < items.count; ++i) items.At(i)->Accept();
    return closing;
}

// A width given to an item becomes its right edge.
static void WidthToEdge(DialogRecord& record) {
    if (record.X2 != 0) record.X2 += record.X1 - 1;
}

void DialogBuilder::Place(int index, int& y) {
    DialogRecord& record = *Record(index);
    if (record.X1 == X_AUTO) {
        record.Y1 = ++y;
        // A separator keeps X1 -1: the host draws it across the frame.
        if (record.Flags & DLGF_SEPARATOR) return;
        record.X1 = marginX + 3;
        WidthToEdge(record);
    } else if (record.X1 == X_CENTER) {
        record.Flags |= DLGF_CENTERGROUP;
        DialogRecord& before = *Record(index - 1);
        if (before.Type == DLG_BUTTON && !(items.At(index)->options & ITEM_NEWLINE)) {
            record.Y1 = before.Y1;
            before.Flags |= DLGF_CENTERGROUP;
        } else {
            record.Y1 = ++y;
        }
        record.X1 = 0;
    } else {
        if (items.At(index)->options & ITEM_NEWLINE) ++y;
        record.Y1 = y;
        record.X1 += marginX + 3;
        WidthToEdge(record);
    }
}

// How far an item reaches to the right when it has no right edge beyond
// the content's, in the columns the host draws. A button's text alone does
// not widen the dialog; a centred row of buttons does (Layout).
static int TextEdge(const DialogRecord& record) {
    int length = TextColumns(record.Data);
    if (record.Type == DLG_TEXT) return record.X1 == -1 ? 3 + length + 1 : record.X1 + length;
    if (record.Type == DLG_CHECKBOX) return record.X1 + length + 4;
    return record.X1;
}

// The columns the host draws for a label: a hotkey mark takes none, a
// doubled one shows one.
static int LabelColumns(const char* text) {
    int marks = 0;
    for (const char* p = text; *p; ++p)
        if (*p == '&') {
            ++marks;
            if (p[1] == '&') ++p;
        }
    return TextColumns(text) - marks;
}

// A button in brackets, as the host draws it.
static int ButtonColumns(const DialogRecord& record) { return LabelColumns(record.Data) + 4; }

static bool InCentredRow(const DialogRecord& record, int y) {
    return record.Type == DLG_BUTTON && (record.Flags & DLGF_CENTERGROUP) && record.Y1 == y;
}

// FAR 1.70 puts two blanks between centred buttons, FAR 3 one: rows are
// counted with two, so that they fit either host.
static const int CENTRED_GAP = 2;

// The width of the centred row of buttons that ends with the item; 0 for
// an item in no such row.
int DialogBuilder::CentredRowColumns(int index) const {
    const DialogRecord& last = *Record(index);
    if (!InCentredRow(last, last.Y1)) return 0;
    int columns = ButtonColumns(last);
    for (int i = index - 1; i > 0 && InCentredRow(*Record(i), last.Y1); --i)
        columns += CENTRED_GAP + ButtonColumns(*Record(i));
    return columns;
}

static int WidenedRight(const DialogRecord& record, int right) {
    if (record.X2 > right) return record.X2;
    int edge = TextEdge(record);
    return edge > right ? edge : right;
}

void DialogBuilder::ChooseDefault(int index) {
    DialogItem* item = items.At(index);
    DialogRecord& record = *Record(index);
    if (!defaultItem && record.Type == DLG_BUTTON) defaultItem = item;
    record.DefaultButton = item == defaultItem;
}

void DialogBuilder::ApplyFocus() {
    for (int i = 1; i < items.count; ++i) {
        DialogItem* item = items.At(i);
        DialogRecord& record = *Record(i);
        bool canFocus = record.Type != DLG_TEXT && record.Type != DLG_SINGLEBOX && record.Type != DLG_DOUBLEBOX;
        if (!focusItem && canFocus) focusItem = item;
        record.Focus = item == focusItem;
    }
}

void DialogBuilder::Layout() {
    int y = marginY;
    int right = 0;
    for (int i = 1; i < items.count; ++i) {
        DialogRecord& record = *Record(i);
        if (record.Y1 == -1) Place(i, y);
        right = WidenedRight(record, right);
        // A centred row of buttons is as wide as a text of its width.
        int rowEdge = marginX + 3 + CentredRowColumns(i);
        if (rowEdge > right) right = rowEdge;
        ChooseDefault(i);
    }
    ApplyFocus();
    DialogRecord& frame = *Record(0);
    frame.X1 = marginX + 1;
    frame.Y1 = marginY;
    frame.X2 = frame.X1 + right - 1;
    frame.Y2 = y + 1;
}
