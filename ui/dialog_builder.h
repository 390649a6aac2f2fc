// One host dialog assembled from item objects: the builder lays the items out
// in rows inside a frame, runs the dialog and hands back the closing item.
#pragma once

#include "core/arrays.h"
#include "core/string.h"
#include "host/host.h"
#include "ui/dialog_items.h"

class DialogBuilder {
public:
    ValueArray records;          // record i belongs to item i
    PtrArray<DialogItem> items;  // in order of construction; item 0 is the frame
    BoxKind kind;
    String helpTopic;
    DialogItem* defaultItem;
    DialogItem* focusItem;
    int marginX;
    int marginY;
    DWORD flags;  // DIALOG_WARNING

    DialogBuilder(BoxKind kind, int titleId, const char* helpTopic);
    ~DialogBuilder();
    DialogBuilder(const DialogBuilder&) = delete;
    DialogBuilder& operator=(const DialogBuilder&) = delete;

    // Called by every item's constructor, never by callers.
    void AddItem(DialogItem* item);
    // Hands a heap item over: the builder deletes it when it goes.
    void Own(DialogItem* item);
    // A label on a row of its own, owned by the builder.
    void AddText(const char* text);
    void AddText(int messageId);
    // Result: the item that closed the dialog, none on Esc. Run again, the
    // dialog shows what the user left in it, with the focus on focusItem.
    DialogItem* Run();

private:
    // Which items are owned, by index: the caller's own items may be gone
    // when the builder is destroyed, so it must not read them then.
    ValueArray ownedFlags;
    bool laidOut;

    DialogRecord* Record(int index) const;
    bool IsOwned(int index) const;
    void Layout();
    void Place(int index, int& y);
    int CentredRowColumns(int index) const;
    void ChooseDefault(int index);
    void ApplyFocus();
};
