// The items of a built dialog. Each registers itself with its builder when it
// is made and owns nothing: its record lives in the builder's record array.
#pragma once

#include <windows.h>

#include "core/string.h"
#include "host/host.h"

// winuser.h maps this name to its own dialog function, which the plugin
// never calls; the name belongs to the frame item here.
#undef DialogBox

// Column values: a row of its own at the left edge, or a place in a centred
// group of buttons; any other value is a column from the content's left edge.
const int X_AUTO = -1;
const int X_CENTER = 0x4000;

// Bits of DialogItem::options.
enum : DWORD {
    ITEM_ACCEPT = 1,   // closing with this item makes every item store its value
    ITEM_NEWLINE = 2,  // an item with an explicit column, or a centred button, starts a new row
};

class DialogBuilder;

struct DialogItem {
    DialogBuilder* owner;
    bool ownedByBuilder;
    DialogRecord* record;  // re-pointed by the builder whenever its array moves
    DWORD options;

    virtual ~DialogItem() {}
    // Stores the value shown in the record into the bound variable.
    virtual void Accept() {}
    // Called on every item just before the dialog is shown.
    virtual void Prepare() {}

    // At most size - 2 characters and a terminator arrive in buffer.
    void GetText(char* buffer, int size) const;
    // The whole text, which a path field needs: a cut path is another folder.
    String Text() const;

    DialogItem(const DialogItem&) = delete;
    DialogItem& operator=(const DialogItem&) = delete;

protected:
    DialogItem(DialogBuilder* owner, int type, const char* text);
    DialogItem(DialogBuilder* owner, int type, int messageId);
    void SetData(const char* text);
    void SetColumn(int column, int width);
};

struct DialogText : DialogItem {
    DialogText(DialogBuilder* owner, const char* text, int column);
    DialogText(DialogBuilder* owner, int messageId, int column);
};

// A line across the frame, on a row of its own.
struct DialogSeparator : DialogItem {
    explicit DialogSeparator(DialogBuilder* owner);
};

struct DialogEdit : DialogItem {
    int* intValue;  // bound integer, or none

    DialogEdit(DialogBuilder* owner, const char* text, int column, int width,
               const char* history = nullptr);
    // Numeric form: shows the integer and parses it back on Accept.
    DialogEdit(DialogBuilder* owner, int* value, int column, int width);
    void Accept() override;
};

struct DialogFixEdit : DialogEdit {
    DialogFixEdit(DialogBuilder* owner, const char* text, int column, int width,
                  const char* history = nullptr);
    DialogFixEdit(DialogBuilder* owner, int* value, int column, int width);
    // The mask text must outlive the dialog.
    void SetMask(const char* mask);
};

// Placed on a row of its own; bound to a one-byte flag.
struct DialogCheckBox : DialogItem {
    bool* flagValue;

    DialogCheckBox(DialogBuilder* owner, int messageId, bool* flag);
    void Accept() override;
};

struct DialogButton : DialogItem {
    DialogButton(DialogBuilder* owner, int messageId, int column);
};

struct DialogBox : DialogItem {
    DialogBox(DialogBuilder* owner, bool isDouble, int x1, int y1, int x2, int y2, int messageId);
};
