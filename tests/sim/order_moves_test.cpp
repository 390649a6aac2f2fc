// The fewest-moves plan, carried out by the simulated library: the player
// ends in the wanted order after exactly count minus the longest run moves.
#include <algorithm>
#include <random>

#include "sim_fixture.h"
#include "tools/order_moves.h"

namespace {

// Files are letters; a letter's code is its file number.
std::vector<int> Ids(const std::string& letters) { return std::vector<int>(letters.begin(), letters.end()); }

// The longest run of current already in wanted's relative order, by the
// plain quadratic count.
int LongestRun(const std::string& current, const std::string& wanted) {
    std::vector<int> places;
    for (char c : current) places.push_back(static_cast<int>(wanted.find(c)));
    std::vector<int> run(places.size(), 1);
    int longest = 0;
    for (size_t i = 0; i < places.size(); ++i) {
        for (size_t j = 0; j < i; ++j)
            if (places[j] < places[i]) run[i] = std::max(run[i], run[j] + 1);
        longest = std::max(longest, run[i]);
    }
    return longest;
}

std::string Shuffled(std::string letters, unsigned seed) {
    std::mt19937 random(seed);
    std::shuffle(letters.begin(), letters.end(), random);
    return letters;
}

class OrderMoves : public SimTest {
protected:
    void StorePlayer(const std::string& current) {
        std::vector<PlayerFile> files;
        for (char c : current) files.push_back(MakeFile(static_cast<unsigned char>(c), std::string(1, c), 1));
        Store(MakePlayer(1 << 20, files));
    }

    std::string PlayerOrder() {
        std::string order;
        for (const std::string& name : Names(Stored().memories[0])) order += name;
        return order;
    }

    std::vector<OrderMove> Plan(const std::string& current, const std::string& wanted) {
        std::vector<OrderMove> moves(current.size() + 1);
        int count = PlanMoves(Ids(current).data(), Ids(wanted).data(), static_cast<int>(current.size()), moves.data());
        EXPECT_GE(count, 0);
        moves.resize(std::max(count, 0));
        return moves;
    }

    // Sends the moves, leaving out the one at skip.
    void Send(const std::vector<OrderMove>& moves, size_t skip = SIZE_MAX) {
        for (size_t k = 0; k < moves.size(); ++k)
            if (k != skip) device->SetFilePosition(0, moves[k].file, moves[k].place);
    }
};

TEST_F(OrderMoves, TheFewestCallsPutThePlayerInTheWantedOrder) {
    const std::string letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwx";
    struct Case {
        std::string current, wanted;
    } cases[] = {
        {"ABCDE", "ABCDE"},  // in order: nothing is sent
        {"ABCDE", "EDCBA"},  {"ABCDE", "BCDEA"}, {"ABCDE", "EABCD"}, {"ABCDE", "BADCE"},
        {"ABCDE", "ACEBD"},  {"BA", "AB"},       {"A", "A"},         {"", ""},
        {"ABCDEFGH", "HGFEABCD"},
        {letters, Shuffled(letters, 1)}, {letters, Shuffled(letters, 2)},
        {Shuffled(letters, 3), letters}, {letters, std::string(letters.rbegin(), letters.rend())},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current + " -> " + c.wanted);
        StorePlayer(c.current);
        std::vector<OrderMove> moves = Plan(c.current, c.wanted);
        EXPECT_EQ(moves.size(), c.current.size() - LongestRun(c.current, c.wanted));
        std::vector<int> movedOnce;
        for (const OrderMove& move : moves) movedOnce.push_back(move.file);
        std::sort(movedOnce.begin(), movedOnce.end());
        EXPECT_EQ(std::adjacent_find(movedOnce.begin(), movedOnce.end()), movedOnce.end()) << "a file moved twice";
        Send(moves);
        EXPECT_EQ(PlayerOrder(), c.wanted);
        EXPECT_EQ(Stored().positionCalls, moves.size());
    }
}

TEST_F(OrderMoves, OrdersThatAreNotTheSameFilesGiveNoPlan) {
    struct Case {
        const char *current, *wanted;
    } cases[] = {{"ABC", "ABD"}, {"ABC", "AAB"}, {"AAB", "ABA"}};
    for (const Case& c : cases) {
        std::vector<OrderMove> moves(4);
        EXPECT_EQ(PlanMoves(Ids(c.current).data(), Ids(c.wanted).data(), 3, moves.data()), -1)
            << c.current << " -> " << c.wanted;
    }
}

// The check after the re-read: with every move made nothing is misplaced;
// a move the player refused first shows as the first misplaced file.
TEST_F(OrderMoves, TheOrderReadBackShowsAMoveThePlayerDidNotMake) {
    const std::string current = "ABCDEFGHIJ", wanted = "JIHGFEDCBA";
    std::vector<OrderMove> moves = Plan(current, wanted);
    ASSERT_EQ(moves.size(), 9u);
    for (size_t refused : {SIZE_MAX, size_t(0), size_t(4), size_t(8)}) {
        SCOPED_TRACE(refused == SIZE_MAX ? "no move refused" : "move " + std::to_string(refused) + " refused");
        StorePlayer(current);
        Send(moves, refused);
        std::vector<int> actual = Ids(PlayerOrder());
        std::vector<int> misplaced(moves.size());
        int found = MisplacedMoves(actual.data(), static_cast<int>(actual.size()), moves.data(),
                                   static_cast<int>(moves.size()), misplaced.data());
        if (refused == SIZE_MAX) {
            EXPECT_EQ(found, 0);
        } else {
            ASSERT_GE(found, 1);
            EXPECT_EQ(misplaced[0], static_cast<int>(refused));
        }
    }
}

// Esc after some moves: the moves made are judged, the others not; a file
// no longer on the player is not judged either.
TEST_F(OrderMoves, OnlyTheMovesMadeAndTheFilesStillThereAreJudged) {
    const std::string current = "ABCDE", wanted = "EDCBA";
    std::vector<OrderMove> moves = Plan(current, wanted);
    std::vector<int> misplaced(moves.size());
    StorePlayer(current);
    Send(std::vector<OrderMove>(moves.begin(), moves.begin() + 2));
    std::vector<int> actual = Ids(PlayerOrder());
    EXPECT_EQ(MisplacedMoves(actual.data(), (int)actual.size(), moves.data(), 2, misplaced.data()), 0);
    std::vector<int> without(actual);
    without.erase(std::find(without.begin(), without.end(), moves[0].file));
    EXPECT_EQ(MisplacedMoves(without.data(), (int)without.size(), moves.data(), 1, misplaced.data()), 0);
}

}  // namespace
