/*
 * Runs dialogs against a FakeHost and checks both directions: the records the host receives, and
 * the values and closing item that come back. An item adds its record to the builder when it is
 * constructed, so construction order gives the record numbers, with 0 for the frame. Run lays the
 * records out and shows them; the fake host keeps the call in dialogs and takes the user's part
 * from dialogAnswers. A test that needs typed values or a certain closing item must therefore
 * queue its answer before Run. Other tests cover text limits, records that move, and who deletes
 * the items.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <new>
#include <string>
#include <vector>

#include "core/mem.h"
#include "fake_host.h"
#include "ui/dialog_builder.h"

namespace {

// Where one record ended up, as the host received it.
struct Placed {
    int index;
    int type;
    // Y2 is left out here; the tests check it separately, on the frame.
    int x1, y1, x2;
    DWORD flags;  // DLGF_CENTERGROUP and DLGF_SEPARATOR only
    int defaultButton;
    int focus;
};

const DWORD LAYOUT_FLAGS = DLGF_CENTERGROUP | DLGF_SEPARATOR;

// ASSERT_LT leaves only this function when the record is missing, so the indexing below stays in
// range while the calling test goes on. Flags outside LAYOUT_FLAGS are masked off, so the history
// and mask flags need checks of their own.
void ExpectPlaced(const std::vector<DialogRecord>& records, const Placed& p) {
    ASSERT_LT(p.index, static_cast<int>(records.size()));
    const DialogRecord& r = records[p.index];
    SCOPED_TRACE("record " + std::to_string(p.index) + " \"" + r.Data + "\"");
    EXPECT_EQ(r.Type, p.type);
    EXPECT_EQ(r.X1, p.x1);
    EXPECT_EQ(r.Y1, p.y1);
    EXPECT_EQ(r.X2, p.x2);
    EXPECT_EQ(r.Flags & LAYOUT_FLAGS, p.flags);
    EXPECT_EQ(r.DefaultButton, p.defaultButton);
    EXPECT_EQ(r.Focus, p.focus);
}

// What the user does before the dialog closes.
FakeHost::DialogEdit Typed(int index, const std::string& text) {
    // The index is that of the record, counted with the frame as 0, and nullopt marks the half of
    // the edit that the user leaves alone.
    return {index, text, std::nullopt};
}
FakeHost::DialogEdit Checked(int index, int selected) { return {index, std::nullopt, selected}; }

class DialogBuilderTest : public ::testing::Test {
protected:
    FakeHost host;

    // Call this after Run: back() needs at least one recorded dialog.
    const FakeHost::DialogCall& Shown() { return host.dialogs.back(); }
};

// The configuration dialog.
TEST_F(DialogBuilderTest, WorkedExampleIsLaidOutCoordinateForCoordinate) {
    host.texts[25] = std::string(20, 'd');
    host.texts[26] = std::string(15, 'h');
    host.texts[27] = std::string(18, 'p');
    bool disks = true, plugins = false;
    int hotkey = 3;
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 11, "Config");
    DialogCheckBox disksBox(&dialog, 25, &disks);
    // An item's column counts from column 5 of the dialog, so 5 becomes 10, and a width of 1 ends
    // the field where it starts. The label's 7 becomes 12; it asks for no new row and stays beside
    // the field.
    DialogFixEdit hotkeyEdit(&dialog, &hotkey, 5, 1);
    hotkeyEdit.options = ITEM_NEWLINE;
    DialogText hotkeyLabel(&dialog, 26, 7);
    DialogCheckBox pluginsBox(&dialog, 27, &plugins);
    DialogSeparator separator(&dialog);
    DialogButton ok(&dialog, 1, X_AUTO);
    ok.options = ITEM_ACCEPT;
    DialogButton cancel(&dialog, 2, X_CENTER);
    dialog.Run();

    ASSERT_EQ(host.dialogs.size(), 1u);
    const FakeHost::DialogCall& call = Shown();
    // The first check box is the widest item: 5, plus 4 for its brackets and blank, plus 20 for
    // its text is 29, and two more put the frame's right edge at 31. The dialog is 4 wider than
    // that, 35, and its height is the frame's bottom row 7 plus 2.
    EXPECT_EQ(call.width, 35);
    EXPECT_EQ(call.height, 9);
    EXPECT_EQ(call.helpTopic, std::string("Config"));
    ASSERT_EQ(call.items.size(), 8u);
    // The first button asked for X_AUTO and keeps column 5, yet it carries the centre flag like
    // the button beside it.
    const Placed expected[] = {
        {0, DLG_DOUBLEBOX, 3, 1, 31, 0, 0, 0},
        {1, DLG_CHECKBOX, 5, 2, 0, 0, 0, 1},
        {2, DLG_FIXEDIT, 10, 3, 10, 0, 0, 0},
        {3, DLG_TEXT, 12, 3, 0, 0, 0, 0},
        {4, DLG_CHECKBOX, 5, 4, 0, 0, 0, 0},
        {5, DLG_TEXT, -1, 5, 0, DLGF_SEPARATOR, 0, 0},
        {6, DLG_BUTTON, 5, 6, 0, DLGF_CENTERGROUP, 1, 0},
        {7, DLG_BUTTON, 0, 6, 0, DLGF_CENTERGROUP, 0, 0},
    };
    for (const Placed& p : expected) ExpectPlaced(call.items, p);
    EXPECT_EQ(call.items[0].Y2, 7);
    EXPECT_EQ(call.kind, BOX_KIND_CONFIG_DIALOG);
    // The test sets no text 11, and the fake host answers for such a number with M and the number
    // itself.
    EXPECT_STREQ(call.items[0].Data, "M11");
    EXPECT_STREQ(call.items[2].Data, "3");
    EXPECT_EQ(call.items[1].Selected, 1);
    EXPECT_EQ(call.items[4].Selected, 0);
    // The caller chose neither, so the first button becomes the default and the first item that
    // takes input gets the focus.
    EXPECT_EQ(dialog.defaultItem, &ok);
    EXPECT_EQ(dialog.focusItem, &disksBox);
}

// Two centred rows of buttons under a short text: the second row starts
// where a button asks for a new row, and the wider row widens the frame,
// its hotkey marks taking no column.
TEST_F(DialogBuilderTest, CentredButtonsTakeANewRowAndTheWiderRowWidensTheFrame) {
    host.texts[30] = "&Overwrite";  // "{ Overwrite }": 13 columns
    host.texts[31] = "Keep &both";  // "[ Keep both ]": 13
    host.texts[32] = "&&Cancel";    // "[ &Cancel ]": 11
    DialogBuilder dialog(BOX_KIND_OVERWRITE, 11, "Overwrite");
    dialog.AddText("ab");
    DialogButton overwrite(&dialog, 30, X_CENTER);
    DialogButton keep(&dialog, 31, X_CENTER);
    DialogButton cancel(&dialog, 32, X_CENTER);
    cancel.options = ITEM_NEWLINE;
    dialog.Run();

    const FakeHost::DialogCall& call = Shown();
    ASSERT_EQ(call.items.size(), 5u);
    // Record 1 is the text, which cannot take the focus, so the first button is both the focused
    // and the default item.
    ExpectPlaced(call.items, {2, DLG_BUTTON, 0, 3, 0, DLGF_CENTERGROUP, 1, 1});
    ExpectPlaced(call.items, {3, DLG_BUTTON, 0, 3, 0, DLGF_CENTERGROUP, 0, 0});
    ExpectPlaced(call.items, {4, DLG_BUTTON, 0, 4, 0, DLGF_CENTERGROUP, 0, 0});
    EXPECT_EQ(call.items[0].Y2, 5);
    // The first row, 13 + 2 + 13 columns (FAR 1.70's two blanks between
    // buttons), stands where a text of its width would: from column 5, then
    // two blanks and the frame.
    ExpectPlaced(call.items, {0, DLG_DOUBLEBOX, 3, 1, 5 + 28 + 2, 0, 0, 0});
    EXPECT_EQ(call.width, 5 + 28 + 2 + 4);
}

// The FM preset editor: two columns of ten rows under a 55-character header.
TEST_F(DialogBuilderTest, PresetEditorIsLaidOutInTwoColumnsOfTenRows) {
    // The left half takes 3 + 16 + 1 + 7 = 27 columns and the right half, with one more blank in
    // front, 28.
    std::string header = " N " + std::string(16, 'n') + " " + std::string(7, 'f') + "  N " +
                         std::string(16, 'n') + " " + std::string(7, 'f');
    ASSERT_EQ(header.size(), 55u);
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 64, "EditFM");
    dialog.AddText(header.c_str());
    for (int n = 1; n <= 10; ++n) {
        char left[8], right[8];
        wsprintfA(left, "%2d", n);
        wsprintfA(right, "\xB3%2d", n + 10);
        // X_AUTO starts a new row; the next five items name their columns and stay on it.
        // Construction places an item, while Own only makes the builder delete it.
        dialog.Own(new DialogText(&dialog, left, X_AUTO));
        dialog.Own(new DialogFixEdit(&dialog, "name", 3, 16));
        DialogFixEdit* frequency = new DialogFixEdit(&dialog, "08750", 20, 6);
        frequency->SetMask("999.99");
        dialog.Own(frequency);
        dialog.Own(new DialogText(&dialog, right, 27));
        dialog.Own(new DialogFixEdit(&dialog, "name", 31, 16));
        frequency = new DialogFixEdit(&dialog, "08750", 48, 6);
        frequency->SetMask("999.99");
        dialog.Own(frequency);
    }
    dialog.Own(new DialogSeparator(&dialog));
    dialog.Own(new DialogButton(&dialog, 10, X_AUTO));
    dialog.Own(new DialogButton(&dialog, 2, X_CENTER));
    dialog.Run();

    const FakeHost::DialogCall& call = Shown();
    // The header reaches further right than the fields, so it sets the frame's edge, 5 + 55 + 2 =
    // 62, and the width, 62 + 4. The header is on row 2, the presets on 3 to 12, the separator on
    // 13, the buttons on 14 and the frame's bottom on 15.
    EXPECT_EQ(call.width, 66);
    EXPECT_EQ(call.height, 17);
    ASSERT_EQ(call.items.size(), 65u);
    ExpectPlaced(call.items, {0, DLG_DOUBLEBOX, 3, 1, 62, 0, 0, 0});
    EXPECT_EQ(call.items[0].Y2, 15);
    ExpectPlaced(call.items, {1, DLG_TEXT, 5, 2, 0, 0, 0, 0});
    for (int n = 1; n <= 10; ++n) {
        // Six records make a row, after the frame and the header: row 1 starts at record 2 and row
        // 10 at 56, which leaves 62 for the separator. A field ends at its start plus its width
        // less one, as in 8 + 16 - 1 = 23.
        int first = 2 + (n - 1) * 6;
        int row = n + 2;
        int focus = n == 1;
        ExpectPlaced(call.items, {first, DLG_TEXT, 5, row, 0, 0, 0, 0});
        ExpectPlaced(call.items, {first + 1, DLG_FIXEDIT, 8, row, 23, 0, 0, focus});
        ExpectPlaced(call.items, {first + 2, DLG_FIXEDIT, 25, row, 30, 0, 0, 0});
        ExpectPlaced(call.items, {first + 3, DLG_TEXT, 32, row, 0, 0, 0, 0});
        ExpectPlaced(call.items, {first + 4, DLG_FIXEDIT, 36, row, 51, 0, 0, 0});
        ExpectPlaced(call.items, {first + 5, DLG_FIXEDIT, 53, row, 58, 0, 0, 0});
    }
    ExpectPlaced(call.items, {62, DLG_TEXT, -1, 13, 0, DLGF_SEPARATOR, 0, 0});
    ExpectPlaced(call.items, {63, DLG_BUTTON, 5, 14, 0, DLGF_CENTERGROUP, 1, 0});
    ExpectPlaced(call.items, {64, DLG_BUTTON, 0, 14, 0, DLGF_CENTERGROUP, 0, 0});
    EXPECT_EQ(call.items[4].Flags & DLGF_MASKEDIT, DLGF_MASKEDIT);
    EXPECT_STREQ(call.items[4].Mask, "999.99");
    // The literal is split because a hex escape takes in every hex digit that follows it, so the
    // 11 would become part of the character's number.
    EXPECT_STREQ(call.items[5].Data, "\xB3" "11");
}

TEST_F(DialogBuilderTest, RowsAndColumnsFollowThePlacementRules) {
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
    DialogEdit path(&dialog, "C:\\", X_AUTO, 60, "Copy");
    DialogText label(&dialog, "to", X_AUTO);
    DialogEdit sameRow(&dialog, "x", 10, 4);
    // With a width of 0 the record's X2 stays 0.
    DialogEdit nextRow(&dialog, "y", 0, 0);
    nextRow.options = ITEM_NEWLINE;
    DialogButton centred(&dialog, 1, X_CENTER);
    DialogButton second(&dialog, 2, X_CENTER);
    DialogButton third(&dialog, 3, X_CENTER);
    dialog.Run();

    const FakeHost::DialogCall& call = Shown();
    EXPECT_EQ(call.helpTopic, std::string());
    const Placed expected[] = {
        {1, DLG_EDIT, 5, 2, 64, 0, 0, 1},
        {2, DLG_TEXT, 5, 3, 0, 0, 0, 0},
        {3, DLG_EDIT, 15, 3, 18, 0, 0, 0},
        {4, DLG_EDIT, 5, 4, 0, 0, 0, 0},
        // After an item that is no button, a centred button starts a row.
        {5, DLG_BUTTON, 0, 5, 0, DLGF_CENTERGROUP, 1, 0},
        {6, DLG_BUTTON, 0, 5, 0, DLGF_CENTERGROUP, 0, 0},
        {7, DLG_BUTTON, 0, 5, 0, DLGF_CENTERGROUP, 0, 0},
    };
    for (const Placed& p : expected) ExpectPlaced(call.items, p);
    EXPECT_EQ(call.items[4].Flags & DLGF_CENTERGROUP, 0u);
    EXPECT_EQ(call.items[1].Flags & DLGF_HISTORY, DLGF_HISTORY);
    EXPECT_STREQ(call.items[1].History, "Copy");
    // The path field covers columns 5 to 64, and the frame stands two columns after its end.
    ExpectPlaced(call.items, {0, DLG_DOUBLEBOX, 3, 1, 66, 0, 0, 0});
    EXPECT_EQ(call.items[0].Y2, 6);
}

// Everything a dialog with bound fields stores, or not, after it closes.
class BoundDialog {
public:
    bool before = true, flag = false, after = true;  // the flag between two neighbours
    int number = 99;
    // The items below bind the addresses of flag and number and register with this builder, so all
    // three must be declared before them. Members are destroyed in reverse, so the items go before
    // the builder.
    DialogBuilder dialog{BOX_KIND_CONFIG_DIALOG, 0, nullptr};
    DialogCheckBox box{&dialog, 5, &flag};
    DialogEdit numberEdit{&dialog, &number, 0, 10};
    DialogEdit textEdit{&dialog, "text", 0, 10};
    DialogButton ok{&dialog, 1, X_AUTO};
    DialogButton cancel{&dialog, 2, X_CENTER};

    // These numbers follow the declaration order of the items above; adding or moving an item
    // shifts them.
    enum { BOX = 1, NUMBER = 2, TEXT = 3, OK = 4, CANCEL = 5 };

    BoundDialog() {
        // Setting options after construction is early enough, because they take effect in Run.
        numberEdit.options = ITEM_NEWLINE;
        textEdit.options = ITEM_NEWLINE;
        ok.options = ITEM_ACCEPT;
    }
};

TEST_F(DialogBuilderTest, AcceptingButtonStoresEveryBoundValue) {
    host.dialogAnswers.push_back({BoundDialog::OK,
                                  {Checked(BoundDialog::BOX, 1), Typed(BoundDialog::NUMBER, " -42"),
                                   Typed(BoundDialog::TEXT, "17")}});
    BoundDialog d;
    EXPECT_EQ(d.dialog.Run(), &d.ok);
    EXPECT_TRUE(d.flag);
    EXPECT_EQ(d.number, -42);
    EXPECT_TRUE(d.before);
    EXPECT_TRUE(d.after);
    // This field is bound to no variable, so its typed text is fetched with GetText, which still
    // works once the dialog has closed.
    char text[260];
    d.textEdit.GetText(text, sizeof text);
    EXPECT_STREQ(text, "17");
}

TEST_F(DialogBuilderTest, CheckBoxStoresZeroOrOneWhateverTheHostHolds) {
    for (int selected : {0, 1, 2, 5}) {
        host.dialogAnswers.push_back({BoundDialog::OK, {Checked(BoundDialog::BOX, selected)}});
        BoundDialog d;
        // Starting from the opposite value makes a missing store show up.
        d.flag = !selected;
        d.dialog.Run();
        // The byte is copied out because a bool holding anything but 0 or 1 cannot be read
        // reliably as a bool.
        unsigned char stored;
        memcpy(&stored, &d.flag, 1);
        EXPECT_EQ(stored, selected ? 1 : 0) << selected;
        EXPECT_TRUE(d.before && d.after);
    }
}

TEST_F(DialogBuilderTest, ClosingWithAnItemOnlyOnANewRowStoresToo) {
    // The number field has ITEM_NEWLINE but not ITEM_ACCEPT, and closing with it still stores. The
    // cancel button, whose options are left as constructed, does not.
    host.dialogAnswers.push_back({BoundDialog::NUMBER, {Typed(BoundDialog::NUMBER, "7")}});
    BoundDialog d;
    EXPECT_EQ(d.dialog.Run(), &d.numberEdit);
    EXPECT_EQ(d.number, 7);
}

TEST_F(DialogBuilderTest, EscCancelOrAnUnknownIndexStoreNothing) {
    struct Case {
        int result;
        bool closesWithCancel;
    } cases[] = {{-1, false}, {BoundDialog::CANCEL, true}, {99, false}, {-5, false}};
    for (const Case& c : cases) {
        // Each answer carries edits, so an unchanged flag and number show that Run dropped them.
        // The indexes 99 and -5 match no record and give a null item, as -1 does.
        host.dialogAnswers.push_back(
            {c.result, {Checked(BoundDialog::BOX, 1), Typed(BoundDialog::NUMBER, "5")}});
        BoundDialog d;
        DialogItem* closing = d.dialog.Run();
        EXPECT_EQ(closing, c.closesWithCancel ? &d.cancel : nullptr) << c.result;
        EXPECT_FALSE(d.flag) << c.result;
        EXPECT_EQ(d.number, 99) << c.result;
    }
}

TEST_F(DialogBuilderTest, NumericFieldsReadBlanksSignAndLeadingDigits) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {
        {"42", 42},   {"  17", 17}, {"\t\r\n 3", 3}, {"+5", 5},   {"-12", -12}, {"  -3x", -3},
        {"12ab", 12}, {"007", 7},   {"abc", 0},      {"", 0},     {"-", 0},     {"- 3", 0},
        {"+-4", 0},   {"\xB3" "5", 0}, {"\xA0" "6", 0}, {"2147483647", 2147483647},
    };
    for (const Case& c : cases) {
        // The number starts at 99, so the 0 for "abc" or an empty text is a stored result and not
        // a leftover. Blanks are skipped before the sign but not after it: "- 3" gives 0, while "
        // -3x" stops at the x and gives -3.
        host.dialogAnswers.push_back({BoundDialog::OK, {Typed(BoundDialog::NUMBER, c.text)}});
        BoundDialog d;
        d.dialog.Run();
        EXPECT_EQ(d.number, c.value) << '"' << c.text << '"';
    }
}

TEST_F(DialogBuilderTest, FixedFieldParsesLikeAnEditField) {
    host.dialogAnswers.push_back({2, {Typed(1, " 8 ")}});
    int hotkey = -17;
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
    DialogFixEdit field(&dialog, &hotkey, 0, 1);
    // The field is one column wide, but that limits only what is shown: the record holds the whole
    // number.
    EXPECT_STREQ(field.record->Data, "-17");
    EXPECT_EQ(field.record->Type, DLG_FIXEDIT);
    DialogButton ok(&dialog, 1, X_AUTO);
    ok.options = ITEM_ACCEPT;
    dialog.Run();
    EXPECT_EQ(hotkey, 8);
}

TEST_F(DialogBuilderTest, TextsAreCutAt510AndGetTextAtSizeLessTwo) {
    std::string longText(600, 'w');
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
    DialogEdit edit(&dialog, longText.c_str(), X_AUTO, 10);
    // The temporary string is gone after this statement, so the record must hold its own copy. At
    // exactly 510 characters nothing is cut.
    DialogText exact(&dialog, std::string(510, 'e').c_str(), X_AUTO);
    EXPECT_EQ(strlen(edit.record->Data), 510u);
    EXPECT_EQ(strlen(exact.record->Data), 510u);

    char buffer[300];
    memset(buffer, 'z', sizeof buffer);
    // With a size of 260 the text takes bytes 0 to 257 and the closing zero byte 258, so the last
    // byte keeps its z. A caller needs two bytes more than the longest text it wants whole.
    edit.GetText(buffer, 260);
    EXPECT_EQ(strlen(buffer), 258u);
    EXPECT_EQ(buffer[259], 'z');
}

TEST_F(DialogBuilderTest, EveryItemFollowsItsRecordWhenTheArrayMoves) {
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
    // Forty texts and the frame make 41 records. When the array moves as it grows, the record
    // pointer in each existing item has to be renewed, or the item would go on using the old
    // memory.
    for (int i = 1; i <= 40; ++i) dialog.AddText(("t" + std::to_string(i)).c_str());
    ASSERT_EQ(dialog.items.count, 41);
    ASSERT_EQ(dialog.records.count, 41);
    for (int i = 0; i < dialog.items.count; ++i) {
        EXPECT_EQ(dialog.items.At(i)->record, dialog.records.At(i)) << i;
        if (i > 0) {
            EXPECT_EQ(dialog.items.At(i)->record->Data, "t" + std::to_string(i));
        }
    }
}

class PreparedText : public DialogText {
public:
    PreparedText(DialogBuilder* owner, const FakeHost& host, int* shownBefore)
        : DialogText(owner, "x", X_AUTO), host(host), shownBefore(shownBefore) {}
    // The host's list grows when a dialog is shown, so a call made before that adds 0 and one made
    // after it adds 1.
    void Prepare() override { *shownBefore += static_cast<int>(host.dialogs.size()); }

private:
    const FakeHost& host;
    int* shownBefore;
};

TEST_F(DialogBuilderTest, EveryItemIsPreparedBeforeTheDialogIsShown) {
    int shownBefore = 0;
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
    PreparedText first(&dialog, host, &shownBefore);
    PreparedText second(&dialog, host, &shownBefore);
    shownBefore = -2;  // each Prepare before the host call adds 0
    dialog.Run();
    EXPECT_EQ(shownBefore, -2);
    EXPECT_EQ(host.dialogs.size(), 1u);
}

// It is global so that the destructors can reach it and the test can read it after the builder is
// gone; clear it before use.
std::vector<int> deleted;

class LoggedText : public DialogText {
public:
    LoggedText(DialogBuilder* owner, int id) : DialogText(owner, "x", X_AUTO), id(id) {}
    ~LoggedText() override { deleted.push_back(id); }

private:
    int id;
};

TEST_F(DialogBuilderTest, DestructionDeletesOwnedItemsLastFirstAndNoOthers) {
    // Nothing that the test or the fake host keeps may be allocated while
    // the blocks are counted.
    String primed;  // the shared empty text lives on after the builder
    host.texts[0] = "Title";
    host.msgRequests.reserve(16);
    deleted.clear();
    deleted.reserve(16);
    long before = LiveBlockCount();
    {
        DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 0, nullptr);
        dialog.Own(new LoggedText(&dialog, 1));
        dialog.AddText("label");
        LoggedText callersOwn(&dialog, 2);
        // This item is constructed before item 4 but handed over after it. The expected order 4,
        // 3, 1 shows that deletion runs backwards through construction, not through the calls to
        // Own.
        LoggedText* ownedLater = new LoggedText(&dialog, 3);
        dialog.Own(new LoggedText(&dialog, 4));
        dialog.Own(ownedLater);
        dialog.Own(ownedLater);  // a second hand-over changes nothing

        // A caller's item that is gone before the builder: its memory is
        // poisoned, so reading it would crash.
        alignas(LoggedText) unsigned char gone[sizeof(LoggedText)];
        // Placement new puts the item on the stack, so there is no block to free and its
        // destructor is called by hand. That destructor must also take the item out of the
        // builder's list, or the builder would later follow a pointer into the overwritten bytes.
        LoggedText* goneItem = new (gone) LoggedText(&dialog, 5);
        goneItem->~LoggedText();
        memset(gone, 0xCC, sizeof gone);
    }
    // 5 and 2 are the caller's, gone before the builder.
    EXPECT_EQ(deleted, (std::vector<int>{5, 2, 4, 3, 1}));
    EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace

namespace {

// Shown again after a refused answer, the dialog keeps its size and rows,
// shows what was typed, and has the focus where the caller put it.
TEST_F(DialogBuilderTest, ADialogRunAgainKeepsItsLayoutAndTheTypedText) {
    DialogBuilder dialog(BOX_KIND_CONFIG_DIALOG, 11, "Rename");
    dialog.AddText("a line");
    DialogEdit first(&dialog, "one", X_AUTO, 20, nullptr);
    DialogEdit second(&dialog, "two", X_AUTO, 20, nullptr);
    DialogButton ok(&dialog, 1, X_AUTO);
    // Record 1 is the line of text, 2 and 3 are the fields and 4 is the button. The second answer
    // edits nothing, so typed text in the second call can only come from the first run.
    host.dialogAnswers.push_back({4, {Typed(3, "typed")}});
    host.dialogAnswers.push_back({4, {}});
    ASSERT_EQ(dialog.Run(), &ok);
    dialog.focusItem = &second;
    ASSERT_EQ(dialog.Run(), &ok);
    ASSERT_EQ(host.dialogs.size(), 2u);
    const FakeHost::DialogCall& once = host.dialogs[0];
    const FakeHost::DialogCall& again = host.dialogs[1];
    EXPECT_EQ(again.width, once.width);
    EXPECT_EQ(again.height, once.height);
    // A second run has to count its rows from the top again; going on from the last row of the
    // first would push every item down.
    for (size_t i = 0; i < once.items.size(); ++i) {
        EXPECT_EQ(again.items[i].Y1, once.items[i].Y1) << i;
        EXPECT_EQ(again.items[i].Y2, once.items[i].Y2) << i;
    }
    EXPECT_STREQ(again.items[3].Data, "typed");
    // Moving the focus takes two changes: the first field's mark from the earlier run is cleared
    // and the second field's is set.
    EXPECT_EQ(again.items[2].Focus, 0);
    EXPECT_EQ(again.items[3].Focus, 1);
}

}  // namespace
