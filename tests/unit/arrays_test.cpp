/*
 * Checks the heap functions of core/mem.h and the growing arrays built on them: ValueArray, which
 * copies elements in, PtrArray, which owns pointers, and TextList, which owns copies of texts. Two
 * measures run through the tests: AllZero shows that fresh memory reads as zero, and
 * LiveBlockCount, taken before and after, shows that nothing is left allocated. Tracked writes
 * down deletions in static storage, so tests that use it go through the PtrArrayOwnership fixture,
 * which resets the count first.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "core/arrays.h"
#include "core/mem.h"

namespace {

// A size of 0 counts as all zero without a byte being read; the growth test relies on this when an
// array is exactly full.
bool AllZero(const void* block, size_t size) {
    const unsigned char* bytes = static_cast<const unsigned char*>(block);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i]) return false;
    return true;
}

// A block is filled with 0xAB, freed and asked for again at the same size, since the heap is then
// likely to hand out the same memory. Zeros found there have to come from MemAlloc and not from
// fresh pages.
TEST(Mem, AllocatedBlocksReadAsZeroEvenWhereDirtyBlocksWere) {
    for (size_t size : {1u, 18u, 548u, 4096u, 100000u}) {
        void* dirty = MemAlloc(size);
        memset(dirty, 0xAB, size);
        MemFree(dirty);
        void* block = MemAlloc(size);
        ASSERT_TRUE(block);
        EXPECT_TRUE(AllZero(block, size)) << size << " bytes";
        MemFree(block);
    }
}

TEST(Mem, ReallocKeepsTheContentAndZeroesTheGrownPart) {
    // From one byte more, where a single new byte is checked, up to a size at which the block is
    // likely to move.
    for (size_t grown : {101u, 200u, 5000u, 300000u}) {
        unsigned char* block = static_cast<unsigned char*>(MemAlloc(100));
        memset(block, 0xAB, 100);
        block = static_cast<unsigned char*>(MemRealloc(block, grown));
        ASSERT_TRUE(block);
        for (int i = 0; i < 100; ++i) ASSERT_EQ(block[i], 0xAB) << i;
        EXPECT_TRUE(AllZero(block + 100, grown - 100)) << grown << " bytes";
        MemFree(block);
    }
}

TEST(Mem, ReallocOfNullIsAFreshZeroBlock) {
    long before = LiveBlockCount();
    void* block = MemRealloc(nullptr, 64);
    ASSERT_TRUE(block);
    EXPECT_TRUE(AllZero(block, 64));
    // A null block makes MemRealloc count as an allocation, unlike the resize of an existing
    // block.
    EXPECT_EQ(LiveBlockCount(), before + 1);
    MemFree(block);
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST(Mem, LiveBlockCountFollowsAllocations) {
    long before = LiveBlockCount();
    void* a = MemAlloc(10);
    void* b = MemAlloc(20);
    EXPECT_EQ(LiveBlockCount(), before + 2);
    b = MemRealloc(b, 10000);  // moving a block keeps the count
    EXPECT_EQ(LiveBlockCount(), before + 2);
    MemFree(a);
    MemFree(b);
    // Freeing null must leave the count alone, or the comparison below would be one short.
    MemFree(nullptr);
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST(Mem, ObjectsStartZeroFilled) {
    struct Record {
        int number;
        char text[40];
    };
    // Record has no initializers, so new without parentheses leaves its fields as the allocation
    // gave them; the zeros checked below must come from operator new itself.
    Record* dirty = new Record;
    memset(dirty, 0xAB, sizeof *dirty);
    delete dirty;
    Record* record = new Record;
    EXPECT_TRUE(AllZero(record, sizeof *record));
    delete record;
}

// capacity is adds rounded up to a multiple of growBy: 17 elements in steps of 16 take 32, and 33
// take 48, where doubling would give 64.
struct GrowthCase {
    int growBy;
    int adds;
    int capacity;
};

class ValueArrayGrowth : public ::testing::TestWithParam<GrowthCase> {};

TEST_P(ValueArrayGrowth, IsLinearAndKeepsTheElements) {
    const GrowthCase& c = GetParam();
    ValueArray array(c.growBy, sizeof(int));
    // The address is the same on each turn, so the array has to copy the value at once for the
    // elements to differ.
    for (int i = 0; i < c.adds; ++i) array.Add(&i);
    EXPECT_EQ(array.count, c.adds);
    EXPECT_EQ(array.capacity, c.capacity);
    for (int i = 0; i < c.adds; ++i) ASSERT_EQ(*static_cast<int*>(array.At(i)), i);
    // The spare slots behind the last element must read as zero after growth too. With 16 of 16
    // used, At(16) is just the end address and the length is 0.
    EXPECT_TRUE(AllZero(array.At(c.adds), (c.capacity - c.adds) * sizeof(int)));
}

INSTANTIATE_TEST_SUITE_P(Steps, ValueArrayGrowth,
                         ::testing::Values(GrowthCase{16, 1, 16}, GrowthCase{16, 16, 16}, GrowthCase{16, 17, 32},
                                           GrowthCase{16, 33, 48}, GrowthCase{4, 4, 4}, GrowthCase{4, 5, 8},
                                           GrowthCase{4, 9, 12}));

TEST(ValueArray, StartsWithoutStorage) {
    long before = LiveBlockCount();
    ValueArray array(16, 548);
    // The first Add allocates; until then an array costs no heap block.
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(LiveBlockCount(), before);
}

// The dialog's records are copied in whole; the caller's copy stays its own.
TEST(ValueArray, AddCopiesTheWholeElement) {
    unsigned char record[548];
    memset(record, 0x5A, sizeof record);
    ValueArray array(16, sizeof record);
    array.Add(record);
    // Overwriting the source shows that the array kept bytes and not the pointer.
    memset(record, 0, sizeof record);
    const unsigned char* stored = static_cast<const unsigned char*>(array.At(0));
    for (size_t i = 0; i < sizeof record; ++i) ASSERT_EQ(stored[i], 0x5A) << i;
    // One element in a step of 16 leaves 15 empty slots.
    EXPECT_TRUE(AllZero(array.At(1), 15 * sizeof record));
}

TEST(ValueArray, DestructionFreesTheStorage) {
    long before = LiveBlockCount();
    {
        // 40 elements in steps of 16 make the storage grow to 48, so the check covers blocks given
        // up on the way as well as the last one.
        ValueArray array(16, 4);
        for (int i = 0; i < 40; ++i) array.Add(&i);
    }
    EXPECT_EQ(LiveBlockCount(), before);
}

// Records the order in which the owning arrays delete their elements.
struct Tracked {
    // Static, because an element is gone by the time the test looks. There is room for eight ids
    // and no bounds check, so a test may delete at most eight between resets; the largest here
    // deletes five.
    static int deleted[8];
    static int deletedCount;
    int id;
    explicit Tracked(int id) : id(id) {}
    ~Tracked() { deleted[deletedCount++] = id; }
};
int Tracked::deleted[8];
int Tracked::deletedCount;

class PtrArrayOwnership : public ::testing::Test {
protected:
    // Resetting the count is enough, as old ids are overwritten from the start.
    void SetUp() override { Tracked::deletedCount = 0; }
};

TEST_F(PtrArrayOwnership, RemoveAllDeletesLastFirstAndSkipsNull) {
    long before = LiveBlockCount();
    PtrArray<Tracked> array(16);
    array.Add(new Tracked(1));
    array.Add(nullptr);
    array.Add(new Tracked(2));
    array.Add(new Tracked(3));
    array.RemoveAll();
    // Three and not four: the null slot is passed over without a deletion.
    ASSERT_EQ(Tracked::deletedCount, 3);
    EXPECT_EQ(Tracked::deleted[0], 3);
    EXPECT_EQ(Tracked::deleted[1], 2);
    EXPECT_EQ(Tracked::deleted[2], 1);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST_F(PtrArrayOwnership, RemoveAllWithoutOwnershipOnlyFreesTheStorage) {
    // These live on the stack, so deleting them through the array would be an error. They are made
    // before the array and so outlive it.
    Tracked first(1), second(2);
    long before = LiveBlockCount();
    PtrArray<Tracked> array(16);
    // Has to be set before the array is emptied or destroyed, as it decides whether the elements
    // are deleted.
    array.ownsItems = false;
    array.Add(&first);
    array.Add(&second);
    // The one block is the pointer storage itself.
    EXPECT_EQ(LiveBlockCount(), before + 1);
    array.RemoveAll();
    EXPECT_EQ(Tracked::deletedCount, 0);
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.capacity, 0);
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST_F(PtrArrayOwnership, RemoveAllOfAnEmptyArrayFreesNothing) {
    PtrArray<Tracked> array(16);
    long before = LiveBlockCount();
    // Called twice, since emptying an array that has no storage must do no harm.
    array.RemoveAll();
    array.RemoveAll();
    EXPECT_EQ(LiveBlockCount(), before);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.items, nullptr);
}

TEST_F(PtrArrayOwnership, RefilledAfterRemoveAllStartsAgain) {
    PtrArray<Tracked> array(16);
    for (int i = 0; i < 3; ++i) array.Add(new Tracked(i));
    array.RemoveAll();
    array.Add(new Tracked(7));
    EXPECT_EQ(array.count, 1);
    // Growth begins again from nothing with one step, not from the earlier storage.
    EXPECT_EQ(array.capacity, 16);
    EXPECT_EQ(array.At(0)->id, 7);
}

TEST_F(PtrArrayOwnership, DeletingAHeapArrayDeletesItsElements) {
    long before = LiveBlockCount();
    PtrArray<Tracked>* array = new PtrArray<Tracked>(16);
    for (int i = 0; i < 5; ++i) array->Add(new Tracked(i));
    delete array;
    EXPECT_EQ(Tracked::deletedCount, 5);
    // The destructor deletes last first, as RemoveAll does: of 0 to 4, element 4 goes first.
    EXPECT_EQ(Tracked::deleted[0], 4);
    EXPECT_EQ(LiveBlockCount(), before);
}

// Null and "" both give a new empty text, never null and never the caller's pointer, so the caller
// can pass the result to MemFree in each case.
TEST(DupText, CopiesOrMakesAFreshEmptyText) {
    const char* texts[] = {"MPIO player", "", nullptr};
    for (const char* text : texts) {
        char* copy = DupText(text);
        ASSERT_TRUE(copy);
        EXPECT_NE(copy, text);
        EXPECT_STREQ(copy, text ? text : "");
        MemFree(copy);
    }
}

// The inner block ends the list before the last count, so the five texts and the storage must all
// be freed by its destructor. The fifth Add is the one that takes the capacity from 4 to 8.
TEST(TextList, KeepsIndependentCopiesAndGrowsByFour) {
    long before = LiveBlockCount();
    {
        TextList list(4);
        char buffer[16] = "MPIO player";
        list.Add(buffer);
        list.Add(nullptr);
        strcpy(buffer, "changed");
        EXPECT_STREQ(list.At(0), "MPIO player");
        ASSERT_TRUE(list.At(1));
        EXPECT_STREQ(list.At(1), "");
        list.Add("c");
        list.Add("d");
        EXPECT_EQ(list.capacity, 4);
        list.Add("e");
        EXPECT_EQ(list.capacity, 8);
        EXPECT_EQ(list.count, 5);
        EXPECT_STREQ(list.Items()[4], "e");
        EXPECT_STREQ(list.Items()[0], "MPIO player");
    }
    EXPECT_EQ(LiveBlockCount(), before);
}

TEST(TextList, WithoutOwnershipStoresTheCallersPointers) {
    static const char text[] = "MPIO player";
    long before = LiveBlockCount();
    {
        TextList list(4);
        // Turned off before the first Add, because the flag also decides whether Add copies the
        // text or keeps the pointer. The destructor then leaves the static text alone.
        list.ownsItems = false;
        list.Add(text);
        EXPECT_EQ(list.At(0), text);
    }
    EXPECT_EQ(LiveBlockCount(), before);
}

}  // namespace
