/*
 * Checks SetFilePosition against stored players: each test saves a player, moves files through the
 * library and reads the player back. The order of the names shows where a file went, and
 * positionCalls shows which calls were answered.
 */
#include "sim_fixture.h"

struct OrderCase {
    unsigned number;  // F1, F2, F3 have the numbers 11, 12, 13
    int position;
    std::vector<std::string> order;
};

class PlayingOrder : public SimTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(PlayingOrder, FileGoesInFrontOfTheOneThatStoodAtThePlace) {
    Store(MakePlayer(1 << 20, {MakeFile(11, "F1", 1), MakeFile(12, "F2", 2), MakeFile(13, "F3", 3)}));
    device->SetFilePosition(0, GetParam().number, GetParam().position);
    Player after = Stored();
    EXPECT_EQ(Names(after.memories[0]), GetParam().order);
    // The sizes 1, 2 and 3 were stored with the numbers 11, 12 and 13, so 10 plus the size gives
    // the number each file began with.
    for (const PlayerFile& file : after.memories[0].files)
        EXPECT_EQ(file.number, 10u + file.size) << file.name << " keeps its number";
}

// A position counts places in the list before the move. F1 to place 2 goes in front of F3, which
// gives F2, F1, F3. F2 to place 1 or 2 stays where it is, 99 means the end, -1 the front, and the
// unknown number 14 changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayingOrder,
    ::testing::Values(OrderCase{11, 2, {"F2", "F1", "F3"}}, OrderCase{13, 1, {"F1", "F3", "F2"}},
                      OrderCase{12, 3, {"F1", "F3", "F2"}}, OrderCase{13, 0, {"F3", "F1", "F2"}},
                      OrderCase{11, 3, {"F2", "F3", "F1"}}, OrderCase{12, 1, {"F1", "F2", "F3"}},
                      OrderCase{12, 2, {"F1", "F2", "F3"}}, OrderCase{11, 99, {"F2", "F3", "F1"}},
                      OrderCase{13, -1, {"F3", "F1", "F2"}}, OrderCase{14, 0, {"F1", "F2", "F3"}}));

class PlayingOrderMemories : public SimTest {};

TEST_F(PlayingOrderMemories, MovesOnlyInItsOwnMemory) {
    Player player = MakePlayer(1 << 20, {MakeFile(1, "in1", 1), MakeFile(2, "in2", 1)}, 1 << 20);
    // Both memories use the numbers 1 and 2, so a move that looked in the wrong memory would show
    // in the names.
    player.memories[1].files = {MakeFile(1, "card1", 1), MakeFile(2, "card2", 1)};
    Store(player);
    device->SetFilePosition(1, 1, 2);
    Player after = Stored();
    EXPECT_EQ(Names(after.memories[0]), (std::vector<std::string>{"in1", "in2"}));
    EXPECT_EQ(Names(after.memories[1]), (std::vector<std::string>{"card2", "card1"}));
}

// A move fault lets its count of moves through, refuses the next one and
// is gone; "any" is left for the transfers. Every answered call is counted.
TEST_F(PlayingOrderMemories, AMoveFaultRefusesTheMoveAfterItsCount) {
    Player player = MakePlayer(1 << 20, {MakeFile(11, "F1", 1), MakeFile(12, "F2", 1), MakeFile(13, "F3", 1)});
    // For a move fault the second value counts moves: the first one brings F3 to the front, the
    // second is refused and unplugs the player. Both are answered and counted, the third is not.
    player.faults = {{FAULT_ANY, 0, false}, {FAULT_MOVE, 1, true}};
    Store(player);
    device->SetFilePosition(0, 13, 0);
    device->SetFilePosition(0, 11, 0);
    Player after = Stored();
    EXPECT_EQ(Names(after.memories[0]), (std::vector<std::string>{"F3", "F1", "F2"}));
    EXPECT_EQ(after.positionCalls, 2u);
    ASSERT_EQ(after.faults.size(), 1u);
    EXPECT_EQ(after.faults[0].command, FAULT_ANY);
    EXPECT_TRUE(after.unplugged);
    device->SetFilePosition(0, 11, 0);
    EXPECT_EQ(Stored().positionCalls, 2u) << "an unplugged player answers nothing";
}
