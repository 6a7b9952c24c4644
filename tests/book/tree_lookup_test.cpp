#include "book/tree_lookup.h"

#include <gtest/gtest.h>

#include <string>

#include "book/board_symmetry.h"
#include "book_fixture.h"

namespace quorlan::testing {
namespace {

// Black opens at H8. White's I9 is answered by G7 (a leaf); I8 leads to the longest
// line; K8, away from the centre, to a short one.
constexpr const char* kBook = "H8[I9[G7] I8[I7[J6[G9] H7[G7[F6[E5[D4[C3]]]]]]] K8[J9[L7[M6]]]]";

constexpr int kUntouched = -5;

class LookupTest : public BookTest {
  protected:
    void SetUp() override {
        BookTest::SetUp();
        listener_ = add_listener({.repaint_requested = [this] { ++repaints; }});
    }
    void TearDown() override {
        remove_listener(listener_);
        BookTest::TearDown();
    }

    // Runs find on the game "H8 I8 ..." and checks that the record comes back as it was.
    struct Answer {
        int result;
        std::string point;  // "" while the outputs are untouched
    };
    Answer find_after(std::string_view game, int quiet = 0) {
        play(game);
        view.clear();
        repaints = 0;
        const GameRecord record = game_record;
        const Board board = game_state.board;
        int x = kUntouched;
        int y = kUntouched;
        const int result = find(x, y, quiet);
        EXPECT_EQ(game_record.moves, record.moves);
        EXPECT_EQ(game_record.redoMoves, record.redoMoves);
        EXPECT_EQ(game_state.board, board);
        EXPECT_EQ(repaints, 1);
        if (x == kUntouched && y == kUntouched) return {result, ""};
        return {result, std::string{column_char(x), row_char(y)}};
    }

    int repaints = 0;
    int listener_ = 0;
};

struct BlackCase {
    const char* name;
    const char* game;
    const char* reply;
    int spin;  // the type that takes the game onto the book (board → book)
};

class BlackToMoveTest : public LookupTest, public ::testing::WithParamInterface<BlackCase> {};

TEST_P(BlackToMoveTest, PlaysTheBooksAnswer) {
    install(kBook);
    const BlackCase& c = GetParam();
    const Answer answer = find_after(c.game);
    EXPECT_EQ(answer.result, 1);
    EXPECT_EQ(answer.point, c.reply);
    EXPECT_EQ(found_spin, c.spin);
    EXPECT_EQ(view.pane(), "find:ok 黑棋必胜 black will absolute win\r\n");
}

// clang-format off
const BlackCase kBlackCases[] = {
    {"empty_record_gives_the_root", "",            "H8", 1},
    {"in_order",                    "H8 I8",       "I7", 1},
    {"in_order_deeper",             "H8 I8 I7 J6", "G9", 1},
    {"other_move_order",            "I7 J6 H8 I8", "G9", 1},
    {"mirrored_left_right",         "H8 G8 G7 F6", "I9", 6},
    // The book's line turned clockwise (type 2) is matched by turning it back (type 4).
    {"turned_a_quarter",            "H8 H7 G7 F6", "I9", 4},
};
// clang-format on
INSTANTIATE_TEST_SUITE_P(Cases, BlackToMoveTest, ::testing::ValuesIn(kBlackCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(LookupTest, OtherMoveOrderIsFoundOnTheBoardNotInOrder) {
    install(kBook);
    play("I7 J6 H8 I8");
    EXPECT_EQ(match_in_order(SureWinTree, 1), nullptr);
    const TreeNode* list = match_on_board(SureWinTree, 1);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(dump(list), "G9b");
    EXPECT_EQ(lookup_tree(SureWinTree), list);
}

TEST_F(LookupTest, QuietFindWritesNoLine) {
    install(kBook);
    EXPECT_EQ(find_after("H8 I8", 1).point, "I7");
    EXPECT_EQ(view.pane(), "");
}

struct WhiteCase {
    const char* name;
    const char* book;
    const char* game;
    int result;
    const char* point;  // the reply, or the first candidate of a declined list
};

class WhiteToMoveTest : public LookupTest, public ::testing::WithParamInterface<WhiteCase> {};

TEST_P(WhiteToMoveTest, UsesTheBookOnlyEarlyAfterACentreOpening) {
    const WhiteCase& c = GetParam();
    install(c.book);
    const Answer answer = find_after(c.game);
    EXPECT_EQ(answer.result, c.result);
    EXPECT_EQ(answer.point, c.point);
    EXPECT_EQ(view.pane(), c.result == 1 ? "find:ok\r\n" : "");
}

const WhiteCase kWhiteCases[] = {
    // I8's line weighs 9 nodes x depth 6, K8's 3 x 2, I9's 1 x 0.
    {"largest_subtree_after_the_centre", kBook, "H8", 1, "I8"},
    {"largest_subtree_deeper", kBook, "H8 I8 I7", 1, "H7"},
    {"five_stones_still_use_the_book", kBook, "H8 I8 I7 H7 G7", 1, "F6"},
    {"seven_stones_do_not", kBook, "H8 I8 I7 H7 G7 F6 E5", 0, "D4"},
    {"second_move_away_from_the_centre", kBook, "H8 K8 J9", 0, "L7"},
    {"first_move_elsewhere", kBook, "I7 I8 H8", 0, "J6"},
    {"line_ends_in_a_leaf", kBook, "H8 I9 G7", 0, ""},
    {"off_the_book", kBook, "H8 A1 B2", 0, ""},
    {"equal_weights_take_the_earliest", "H8[I9[G7[F6[E5]]] I8[G9[F9[E9]]] J8[G8]]", "H8", 1, "I9"},
    {"heavier_later_reply_wins", "H8[J8[G8] I8[G9[F9[E9]]]]", "H8", 1, "I8"},
};
INSTANTIATE_TEST_SUITE_P(Cases, WhiteToMoveTest, ::testing::ValuesIn(kWhiteCases),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(LookupTest, WithoutATreeNothingIsFound) {
    EXPECT_EQ(find_after("").result, 0);
    EXPECT_EQ(find_after("H8").point, "");
}

TEST_F(LookupTest, BackupAndRestoreUndoATrialTransform) {
    play("H8 I8 I7 J6");
    go_back();
    const GameRecord record = game_record;
    const Board board = game_state.board;
    backup_record();
    spin_record(2);
    ASSERT_NE(game_state.board, board);
    restore_record();
    EXPECT_EQ(game_state.board, board);
    EXPECT_EQ(game_record.moves, record.moves);
    EXPECT_EQ(game_record.redoMoves, record.redoMoves);
}

}  // namespace
}  // namespace quorlan::testing
