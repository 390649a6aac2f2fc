/*
 * Checks String, a reference-counted text whose copies share one StringRep until one of them
 * changes, and the path helpers that work with it. Sharing is seen through Rep() and refCount, and
 * the lifetime of memory through LiveBlockCount. Strings made empty share one representation that
 * a global reference holds as well; the SharedEmpty tests release it first, so that their exact
 * counts do not depend on the tests run before. Where a count goes with a text, -1 stands for the
 * whole zero-terminated text.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <string.h>

#include <string>

#include "core/mem.h"
#include "core/text_form.h"
#include "core/string.h"

namespace {

// Takes Length() bytes and does not stop at a zero, so a wrong length shows up as a wrong text.
std::string Text(const String& s) { return std::string(s.Data(), s.Length()); }

// Starts every test without a shared empty representation, so that its
// count is exactly the handles of the test plus the global's own.
class FreshEmpty : public ::testing::Test {
protected:
    void SetUp() override { ReleaseSharedEmptyRep(); }
};

using SharedEmpty = FreshEmpty;

TEST_F(SharedEmpty, EveryEmptyFormIsTheOneRepresentation) {
    String byDefault;
    String fromEmptyText("");
    String fromNull(static_cast<const char*>(nullptr));
    String fromNullCounted(static_cast<const char*>(nullptr), -1);
    String countZero("abc", 0);
    const StringRep* rep = byDefault.Rep();
    EXPECT_EQ(fromEmptyText.Rep(), rep);
    EXPECT_EQ(fromNull.Rep(), rep);
    EXPECT_EQ(fromNullCounted.Rep(), rep);
    EXPECT_EQ(countZero.Rep(), rep);
    // Five handles in this test and the global reference make 6.
    EXPECT_EQ(rep->refCount, 6);
    EXPECT_EQ(rep->length, 0);
    // The empty text follows the same rule as a built one, length plus seventeen: 0 + 17.
    EXPECT_EQ(rep->capacity, 17u);
    EXPECT_STREQ(byDefault.Data(), "");
}

TEST_F(SharedEmpty, CountFollowsCopiesAssignmentsAndDrops) {
    String a;
    {
        String b(a);
        String c("x");
        c = a;
        // a, b, c and the global reference make 4. Assigning "y" takes c away, leaving 3, and the
        // end of the block takes b away, leaving 2.
        EXPECT_EQ(a.Rep()->refCount, 4);
        c = "y";
        EXPECT_EQ(a.Rep()->refCount, 3);
    }
    EXPECT_EQ(a.Rep()->refCount, 2);
}

TEST_F(SharedEmpty, IsNeverChangedInPlace) {
    String a;
    String b;
    // b shares its representation with a here, so Append has to move b to one of its own; writing
    // in place would change every empty string at once.
    b.Append("abc");
    EXPECT_NE(b.Rep(), a.Rep());
    EXPECT_EQ(Text(a), "");
    // Only a and the global reference are left, as b gave up its share when it grew.
    EXPECT_EQ(a.Rep()->refCount, 2);
    b.SetLength(0);
    String c;
    c.AddBackslash();
    EXPECT_EQ(Text(c), "\\");
    EXPECT_EQ(Text(a), "");
}

TEST_F(SharedEmpty, ReleaseWithoutHandlesFreesIt) {
    { String warm; }
    // The warm string has created the shared representation and gone again, so the global
    // reference alone keeps it alive and the release can free it.
    long before = LiveBlockCount();
    ReleaseSharedEmptyRep();
    EXPECT_EQ(LiveBlockCount(), before - 2);  // the representation and its buffer
    ReleaseSharedEmptyRep();                  // a second call finds nothing to do
    EXPECT_EQ(LiveBlockCount(), before - 2);
}

// A handle that outlives the release keeps its value; later empty strings
// must not share a representation whose global reference is gone.
TEST_F(SharedEmpty, ReleaseWithLiveHandlesGivesUpOnlyTheGlobalReference) {
    long before = LiveBlockCount();
    {
        String survivor;
        const StringRep* old = survivor.Rep();
        ReleaseSharedEmptyRep();
        // The count was 2, survivor and the global reference; the release takes away one and must
        // not free what survivor still uses.
        EXPECT_EQ(old->refCount, 1);
        String later;
        EXPECT_NE(later.Rep(), old);
        // later has to create a new shared representation, held by itself and the global
        // reference.
        EXPECT_EQ(later.Rep()->refCount, 2);
        EXPECT_STREQ(survivor.Data(), "");
    }
    // The old representation went with survivor, but the new one is still held by the global
    // reference. Without this second release two blocks would remain above the starting count.
    ReleaseSharedEmptyRep();
    EXPECT_EQ(LiveBlockCount(), before);
}

// One instance serves all the threads, which only read it.
struct ThreadWork {
    HANDLE start;
    int rounds;
};

// Each round takes and drops the shared empty representation in several ways: by default, from "",
// by copy and by assignment over "name". Then c leaves it for the text of e and comes back to it,
// so counts go up and down on both kinds of representation.
DWORD WINAPI MakeAndDropStrings(void* param) {
    ThreadWork* work = static_cast<ThreadWork*>(param);
    WaitForSingleObject(work->start, INFINITE);
    for (int i = 0; i < work->rounds; ++i) {
        String a;
        String b("");
        String c(a);
        String d("name");
        d = b;
        String e = c + d;
        e.Append("x");
        c = e;
        c = a;
    }
    return 0;
}

// Several threads race for the first shared empty representation and then
// make and drop empty strings at once; no count change may be lost.
TEST_F(SharedEmpty, CountStaysRightAcrossThreads) {
    // One WaitForMultipleObjects call takes at most MAXIMUM_WAIT_OBJECTS handles, 64, so this
    // number cannot grow past that without splitting the wait.
    const int threads = 8;
    long before = LiveBlockCount();
    // The event is manual-reset: a single SetEvent lets all the threads through together. An
    // auto-reset event would release one and leave the others waiting for good.
    ThreadWork work = {CreateEventA(nullptr, TRUE, FALSE, nullptr), 20000};
    HANDLE handles[threads];
    for (HANDLE& handle : handles) handle = CreateThread(nullptr, 0, MakeAndDropStrings, &work, 0, nullptr);
    SetEvent(work.start);
    WaitForMultipleObjects(threads, handles, TRUE, INFINITE);
    for (HANDLE handle : handles) CloseHandle(handle);
    CloseHandle(work.start);
    String probe;
    // The threads have ended and their handles are gone, so probe and the global reference make 2.
    // A lost decrement would leave a higher number.
    EXPECT_EQ(probe.Rep()->refCount, 2);
    // SetUp had released the shared representation before the first measurement, so the one that
    // exists now adds two blocks, itself and its buffer.
    EXPECT_EQ(LiveBlockCount(), before + 2);
}

// capacity follows from the bytes taken, not from the source: "abcdef" with count 3 gives 3 + 17 =
// 20, and the 14 characters of "MPIO:\song.mp3" give 31.
struct BuildCase {
    const char* text;
    int count;
    const char* content;
    unsigned capacity;
};

class StringBuild : public ::testing::TestWithParam<BuildCase> {};

TEST_P(StringBuild, TakesLengthPlusSeventeen) {
    const BuildCase& c = GetParam();
    String s(c.text, c.count);
    EXPECT_EQ(Text(s), c.content);
    EXPECT_EQ(s.Length(), static_cast<int>(strlen(c.content)));
    EXPECT_EQ(s.Capacity(), c.capacity);
    EXPECT_EQ(s.Rep()->refCount, 1);
    // Text() does not look at the terminator, so it is checked separately.
    EXPECT_EQ(s.Data()[s.Length()], 0);
}

INSTANTIATE_TEST_SUITE_P(Texts, StringBuild,
                         ::testing::Values(BuildCase{"abc", -1, "abc", 20}, BuildCase{"abcdef", 3, "abc", 20},
                                           BuildCase{"a", -1, "a", 18},
                                           BuildCase{"MPIO:\\song.mp3", -1, "MPIO:\\song.mp3", 31}));

TEST(String, CopiesShareUntilOneChanges) {
    String a("abc");
    String b(a);
    String c;
    c = a;
    EXPECT_EQ(a.Rep(), b.Rep());
    EXPECT_EQ(a.Rep(), c.Rep());
    EXPECT_EQ(a.Rep()->refCount, 3);
    // b leaves the group of three for a representation of its own; a and c go on sharing the old
    // one, whose count falls to 2.
    b.Append("de");
    EXPECT_EQ(Text(a), "abc");
    EXPECT_EQ(Text(b), "abcde");
    EXPECT_EQ(Text(c), "abc");
    EXPECT_EQ(a.Rep()->refCount, 2);
    EXPECT_EQ(b.Rep()->refCount, 1);
}

TEST(String, SelfAssignmentKeepsTheRepresentation) {
    String a("abc");
    const StringRep* rep = a.Rep();
    String& alias = a;
    a = alias;
    // The source is the string's own buffer. Letting go of the old representation before looking
    // at the text would read freed memory.
    a = a.Data();
    EXPECT_EQ(a.Rep(), rep);
    EXPECT_EQ(rep->refCount, 1);
    EXPECT_EQ(Text(a), "abc");
}

TEST(String, AssigningATextFromInsideTheOwnBuffer) {
    String a("C:\\dir\\file");
    // The source lies three bytes inside the buffer being replaced, so its bytes have to be taken
    // over before that buffer is released.
    a = a.Data() + 3;
    EXPECT_EQ(Text(a), "dir\\file");
}

struct NothingCase {
    const char* what;
    const char* text;
    int count;
};

class AppendNothing : public ::testing::TestWithParam<NothingCase> {};

// A change to a shared string normally begins with a private copy. Appending nothing must not cost
// even that, which is why the representations are compared and not just the texts.
TEST_P(AppendNothing, KeepsTheRepresentationEvenWhenShared) {
    const NothingCase& c = GetParam();
    String a("abc");
    String shared(a);
    shared.Append(c.text, c.count);
    EXPECT_EQ(shared.Rep(), a.Rep());
    EXPECT_EQ(Text(shared), "abc");
}

INSTANTIATE_TEST_SUITE_P(Texts, AppendNothing,
                         ::testing::Values(NothingCase{"empty", "", -1}, NothingCase{"null", nullptr, -1},
                                           NothingCase{"count_zero", "xyz", 0}),
                         [](const ::testing::TestParamInfo<NothingCase>& info) {
                             return std::string(info.param.what);
                         });

// "abc" has capacity 20: the room ends when the length reaches 20.
struct GrowCase {
    int appended;
    bool sameBuffer;
    unsigned capacity;
};

class AppendGrowth : public ::testing::TestWithParam<GrowCase> {};

TEST_P(AppendGrowth, StaysInPlaceWithinTheRoomElseTakesNewLengthPlusSeventeen) {
    const GrowCase& c = GetParam();
    std::string tail(c.appended, 'x');
    String s("abc");
    // Kept only to compare addresses; once Append has grown the string, this pointer must not be
    // read through.
    const char* buffer = s.Data();
    s.Append(tail.c_str());
    EXPECT_EQ(s.Data() == buffer, c.sameBuffer);
    EXPECT_EQ(s.Capacity(), c.capacity);
    EXPECT_EQ(Text(s), "abc" + tail);
}

// 3 + 16 = 19 stays below 20 and keeps the buffer. 3 + 17 = 20 does not, and the new capacity is
// 20 + 17 = 37; with 40 appended it is 43 + 17 = 60.
INSTANTIATE_TEST_SUITE_P(Sizes, AppendGrowth,
                         ::testing::Values(GrowCase{1, true, 20}, GrowCase{16, true, 20}, GrowCase{17, false, 37},
                                           GrowCase{40, false, 60}));

TEST(String, AppendWithCountTakesOnlyThoseBytes) {
    String s("ab");
    s.Append("cdef", 2);
    EXPECT_EQ(Text(s), "abcd");
}

// count doubles as the expected return value of Insert, so the rows give the real number of bytes
// and not -1.
struct InsertCase {
    const char* start;
    int position;
    const char* text;
    int count;
    const char* result;
};

class StringInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(StringInsert, PutsTheBytesAtThePosition) {
    const InsertCase& c = GetParam();
    String s(c.start);
    EXPECT_EQ(s.Insert(c.position, c.text, c.count), c.count);
    EXPECT_EQ(Text(s), c.result);
    EXPECT_EQ(s.Data()[s.Length()], 0);
}

INSTANTIATE_TEST_SUITE_P(Positions, StringInsert,
                         ::testing::Values(InsertCase{"abc", 0, "XY", 2, "XYabc"}, InsertCase{"abc", 1, "XY", 2, "aXYbc"},
                                           InsertCase{"abc", 3, "XY", 2, "abcXY"},
                                           InsertCase{"abc", 10, "XY", 2, "abcXY"},  // beyond the end appends
                                           InsertCase{"abc", 1, "XYZ", 1, "aXbc"},
                                           InsertCase{"", 0, "XY", 2, "XY"},
                                           InsertCase{"abc", 1, "0123456789abcdefg", 17, "a0123456789abcdefgbc"}));

TEST(String, InsertOfNothingChangesNothing) {
    String a("abc");
    String shared(a);
    EXPECT_EQ(shared.Insert(1, "XY", 0), 0);
    EXPECT_EQ(shared.Rep(), a.Rep());
    EXPECT_EQ(Text(shared), "abc");
}

// The needed length is 3 + 17 = 20, which no longer fits a capacity of 20, so it becomes 20 + 16 =
// 36. Append reaching the same length gives 37.
TEST(String, InsertGrowsToTheNeedPlusSixteen) {
    String s("abc");  // capacity 20
    s.Insert(0, "0123456789abcdefg", 17);
    EXPECT_EQ(s.Length(), 20);
    EXPECT_EQ(s.Capacity(), 36u);
}

TEST(String, InsertIntoASharedStringLeavesTheOtherAlone) {
    String a("abc");
    String b(a);
    b.Insert(0, "X", 1);
    EXPECT_EQ(Text(a), "abc");
    EXPECT_EQ(Text(b), "Xabc");
}

struct BackslashCase {
    const char* text;
    const char* result;
};

class AddBackslash : public ::testing::TestWithParam<BackslashCase> {};

TEST_P(AddBackslash, EndsWithExactlyOne) {
    String s(GetParam().text);
    s.AddBackslash();
    EXPECT_EQ(Text(s), GetParam().result);
}

// Only a backslash counts as already present: "dir/" still gets one, and the empty text becomes a
// lone backslash.
INSTANTIATE_TEST_SUITE_P(Texts, AddBackslash,
                         ::testing::Values(BackslashCase{"", "\\"}, BackslashCase{"C:", "C:\\"},
                                           BackslashCase{"C:\\dir", "C:\\dir\\"}, BackslashCase{"C:\\", "C:\\"},
                                           BackslashCase{"dir/", "dir/\\"}));

// Nothing has to be written in this case, so b must not be given a private copy.
TEST(String, AddBackslashOnATrailingBackslashKeepsTheSharing) {
    String a("C:\\dir\\");
    String b(a);
    b.AddBackslash();
    EXPECT_EQ(b.Rep(), a.Rep());
}

struct NameCase {
    const char* text;
    const char* name;
};

class NamePartOf : public ::testing::TestWithParam<NameCase> {};

// Backslash, slash and colon all separate, whichever comes last: "a\b/c" gives "c" and
// "C:song.mp3" gives "song.mp3". A text that ends in a separator has an empty name. The free
// function and the method have to agree.
TEST_P(NamePartOf, IsWhatFollowsTheLastSeparator) {
    const NameCase& c = GetParam();
    EXPECT_STREQ(NamePart(c.text), c.name);
    EXPECT_EQ(Text(String(c.text).FileName()), c.name);
}

INSTANTIATE_TEST_SUITE_P(Paths, NamePartOf,
                         ::testing::Values(NameCase{"C:\\Music\\song.mp3", "song.mp3"},
                                           NameCase{"MPIO:\\song.mp3", "song.mp3"}, NameCase{"a/b/c.txt", "c.txt"},
                                           NameCase{"a\\b/c", "c"}, NameCase{"C:song.mp3", "song.mp3"},
                                           NameCase{"dir\\", ""}, NameCase{"dir/", ""}, NameCase{"song.mp3", "song.mp3"},
                                           NameCase{"", ""}));

// The result is an address inside the argument, here its index 7, so it is valid only as long as
// that text is.
TEST(NamePart, PointsIntoTheGivenText) {
    const char* path = "C:\\dir\\f";
    EXPECT_EQ(NamePart(path), path + 7);
}

struct JoinCase {
    const char* directory;
    const char* name;
    const char* result;
};

class JoinPathOf : public ::testing::TestWithParam<JoinCase> {};

TEST_P(JoinPathOf, PutsOneBackslashBetween) {
    const JoinCase& c = GetParam();
    String directory(c.directory);
    String name(c.name);
    EXPECT_EQ(Text(JoinPath(directory, name)), c.result);
    // Adding the backslash or the name to a representation that directory still shares would show
    // up here.
    EXPECT_EQ(Text(directory), c.directory);
    EXPECT_EQ(Text(name), c.name);
}

// An empty part gets the backslash too: no directory gives "\a", and no name leaves "C:\Temp\".
INSTANTIATE_TEST_SUITE_P(Paths, JoinPathOf,
                         ::testing::Values(JoinCase{"C:\\Temp", "fmconfig.dat", "C:\\Temp\\fmconfig.dat"},
                                           JoinCase{"C:\\Temp\\", "fmconfig.dat", "C:\\Temp\\fmconfig.dat"},
                                           JoinCase{"C:", "a", "C:\\a"}, JoinCase{"", "a", "\\a"},
                                           JoinCase{"C:\\Temp", "", "C:\\Temp\\"}));

TEST(String, ConcatenationLeavesTheOperandsAlone) {
    String left("MPIO:");
    String right("\\song");
    EXPECT_EQ(Text(left + right), "MPIO:\\song");
    EXPECT_EQ(Text("MPIO:" + right), "MPIO:\\song");
    EXPECT_EQ(Text(left + "\\song"), "MPIO:\\song");
    EXPECT_EQ(Text(left + ""), "MPIO:");
    EXPECT_EQ(Text(left), "MPIO:");
    EXPECT_EQ(Text(right), "\\song");
    // The temporaries of the lines above ended with their statements, so any share they took in
    // the text of left has to be given back by now.
    EXPECT_EQ(left.Rep()->refCount, 1);
}

struct CompareCase {
    const char* text;
    const char* other;
    bool equal;
};

class CompareIgnoreCase : public ::testing::TestWithParam<CompareCase> {};

// Only zero or not zero is checked, not the sign. A text that merely begins with the other one is
// unequal in both directions, as "font.fon" and "font.fon2" show.
TEST_P(CompareIgnoreCase, IsZeroOnlyForTheSameTextInAnyCase) {
    const CompareCase& c = GetParam();
    EXPECT_EQ(String(c.text).CompareIgnoreCase(c.other) == 0, c.equal);
}

INSTANTIATE_TEST_SUITE_P(Texts, CompareIgnoreCase,
                         ::testing::Values(CompareCase{"fmconfig.dat", "fmconfig.dat", true},
                                           CompareCase{"FMCONFIG.DAT", "fmconfig.dat", true},
                                           CompareCase{"Font.Fon", "font.fon", true},
                                           CompareCase{"font.fon", "font.fon2", false},
                                           CompareCase{"font.fon2", "font.fon", false},
                                           CompareCase{"config.dat", "fmconfig.dat", false},
                                           CompareCase{"", "", true}, CompareCase{"", "a", false}));

TEST(String, CompareIgnoreCaseUsesTheLengthNotAnInnerZero) {
    String s("font.fonXX");
    s.SetLength(8);
    EXPECT_EQ(s.CompareIgnoreCase("FONT.FON"), 0);
}

TEST(String, SetLengthMinusOneMeasuresAnInPlaceWrite) {
    String s("song.mp3");
    // Writing through this pointer does not update the length: it stays 8 after the strcpy until
    // SetLength(-1) measures up to the zero and finds 3.
    char* data = s.WritableData();
    strcpy(data, "abc");
    s.SetLength(-1);
    EXPECT_EQ(s.Length(), 3);
    EXPECT_EQ(Text(s), "abc");
}

TEST(String, WritableDataOfASharedStringUnsharesFirst) {
    String a("song.mp3");
    String b(a);
    // The zero goes into b's own copy, so a keeps its text. That copy was made while the length
    // was still 8, hence 8 + 17 = 25 below.
    b.WritableData()[4] = 0;
    b.SetLength(-1);
    EXPECT_EQ(Text(a), "song.mp3");
    EXPECT_EQ(Text(b), "song");
    EXPECT_EQ(b.Capacity(), 25u);  // the private copy is sized for the old length
}

TEST(String, SetLengthCutsAndTerminates) {
    String s("song.mp3");
    s.SetLength(4);
    EXPECT_EQ(Text(s), "song");
    EXPECT_EQ(s.Data()[4], 0);
}

TEST(String, UnshareOfAPrivateStringKeepsIt) {
    String s("abc");
    const StringRep* rep = s.Rep();
    s.Unshare();
    EXPECT_EQ(s.Rep(), rep);
}

// Runs joining, copying, inserting, converting, growing and reassigning in one scope, then expects
// every block taken there to be returned.
TEST(String, OperationsLeaveNoBlockBehind) {
    String warm;  // the shared empty representation outlives the scope
    long before = LiveBlockCount();
    {
        String path("C:\\Music");
        String name("song.mp3");
        String full = JoinPath(path, name);
        String copy(full);
        copy.Insert(0, "\\\\?\\", 4);
        copy.AddBackslash();
        String oem = TextFromAnsi(copy);
        oem.Append("tail that grows the buffer beyond its spare room");
        oem = oem.FileName();
        String empty;
        // empty leaves the shared representation for that of full and returns to it on the next
        // line, so both counts have to be settled correctly for the totals to match.
        empty = full;
        empty = "";
    }
    EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace
