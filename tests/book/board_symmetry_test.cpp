/*
 * Checks the eight board symmetries against a hand-written table, first on single points and then
 * on a whole game. The point tests compare images, inverses and the reports for unknown types. The
 * record tests start from a game with two moves taken back and require the board, the played moves
 * and the redo line to turn together. Game, board and found_spin are shared state, so the loops
 * rely on each round leaving the record as it found it.
 */
#include "book/board_symmetry.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "book_fixture.h"
#include "game/message_log.h"

namespace quorlan::testing {
namespace {

// The image of (2, 5) differs for each of the eight types, while the corner has four images, each
// shared by two types, such as 1 and 5.
struct PointImage {
    int type;
    std::pair<int, int> of_2_5;     // image of (2, 5)
    std::pair<int, int> of_corner;  // image of (0, 0)
    // Only the quarter turns 2 and 4 undo each other; every other type is its own inverse.
    int inverse;
};

// The table of the eight symmetries, checked on a point off every axis and on a corner.
constexpr PointImage kImages[] = {
    {1, {2, 5}, {0, 0}, 1}, {2, {9, 2}, {14, 0}, 4},  {3, {12, 9}, {14, 14}, 3}, {4, {5, 12}, {0, 14}, 2},
    {5, {5, 2}, {0, 0}, 5}, {6, {12, 5}, {14, 0}, 6}, {7, {9, 12}, {14, 14}, 7}, {8, {2, 9}, {0, 14}, 8},
};

// Starting from -1, which is off the board, keeps a point that was never written from passing as a
// real image.
std::pair<int, int> spun(int x, int y, int type) {
    int u = -1;
    int v = -1;
    spin_point(x, y, u, v, type);
    return {u, v};
}

TEST_F(BookTest, EachTypeMapsPointsAsTheTableSays) {
    for (const PointImage& t : kImages) {
        SCOPED_TRACE(t.type);
        EXPECT_EQ(spun(2, 5, t.type), t.of_2_5);
        EXPECT_EQ(spun(0, 0, t.type), t.of_corner);
        EXPECT_EQ(spun(7, 7, t.type), std::make_pair(7, 7));
        EXPECT_EQ(get_spin_type_back(t.type), t.inverse);
        // The round trip over all 225 points also proves that no two points share an image.
        for (int x = 0; x < 15; ++x) {
            for (int y = 0; y < 15; ++y) {
                const auto [u, v] = spun(x, y, t.type);
                ASSERT_TRUE(u >= 0 && u < 15 && v >= 0 && v < 15);
                ASSERT_EQ(spun(u, v, t.inverse), std::make_pair(x, y));
            }
        }
    }
    EXPECT_TRUE(view.boxes().empty());
}

TEST_F(BookTest, UnspinPointUndoesTheFoundType) {
    for (const PointImage& t : kImages) {
        // unspin_point takes no type argument; it reads found_spin. With type 2, (9, 2) must come
        // back as (2, 5).
        found_spin = t.type;
        const auto [u, v] = spun(2, 5, t.type);
        int x = -1;
        int y = -1;
        unspin_point(u, v, x, y);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(2, 5)) << "type " << t.type;
    }
}

TEST_F(BookTest, TypesOutsideTheTableAreReported) {
    EXPECT_EQ(spun(3, 4, 0), std::make_pair(-1, -1));
    EXPECT_EQ(spun(3, 4, 9), std::make_pair(-1, -1));
    EXPECT_EQ(get_spin_type_back(9), 1);
    EXPECT_EQ(box_texts(),
              (std::vector<std::string>{"spin_point:0", "spin_point:9", " get_spin_type_back: 9"}));

    play("H8 I8 I7");
    const GameRecord before = game_record;
    const Board board = game_state.board;
    view.clear();
    spin_record(-3);
    // One box for a game of three moves: the type is refused once, not once per move.
    EXPECT_EQ(box_texts(), std::vector<std::string>{"spin_point:-3"});
    EXPECT_EQ(game_state.board, board);
    EXPECT_EQ(game_record.moves, before.moves);
}

// H8 I8 I7 J6 with the last two taken back: the redo line is longer than the game.
class SpinRecordTest : public BookTest {
  protected:
    void SetUp() override {
        BookTest::SetUp();
        play("H8 I8 I7 J6");
        go_back();
        go_back();
        ASSERT_EQ(game_record.moveCount, 2);
        // redoCount covers the line from its first move, so entries 1 and 2 repeat the moves still
        // on the board.
        ASSERT_EQ(game_record.redoCount, 4);
    }
};

TEST_F(SpinRecordTest, TransformsBoardMovesAndRedoLineTogether) {
    const GameRecord before = game_record;
    const Board board = game_state.board;
    for (const PointImage& t : kImages) {
        SCOPED_TRACE(t.type);
        spin_record(t.type);
        Board expected{};
        for (int k = 1; k <= 4; ++k) {
            const MoveEntry& m = before.redoMoves[k];
            const auto [u, v] = spun(m.x, m.y, t.type);
            EXPECT_EQ(game_record.redoMoves[k], (MoveEntry{int8_t(u), int8_t(v), m.colour}));
            // Moves 3 and 4 are taken back: they turn in the redo line but must put no stone on
            // the board.
            if (k <= 2) {
                EXPECT_EQ(game_record.moves[k], game_record.redoMoves[k]);
                expected[u][v] = static_cast<uint8_t>(m.colour);
            }
        }
        EXPECT_EQ(game_state.board, expected);
        // Without this return the next type would act on an already turned record.
        spin_record(t.inverse);
        EXPECT_EQ(game_state.board, board);
        EXPECT_EQ(game_record.moves, before.moves);
        EXPECT_EQ(game_record.redoMoves, before.redoMoves);
    }
}

TEST_F(SpinRecordTest, RepeatedTurnsAndMirrorsRestoreTheRecord) {
    const GameRecord before = game_record;
    const Board board = game_state.board;
    // A quarter turn needs four rounds: type 2 takes (2, 5) to (9, 2), (12, 9), (5, 12) and back.
    for (const auto& [type, times] : {std::pair{2, 4}, {4, 4}, {3, 2}, {5, 2}, {6, 2}, {7, 2}, {8, 2}}) {
        for (int i = 0; i < times; ++i) spin_record(type);
        EXPECT_EQ(game_state.board, board) << "type " << type;
        EXPECT_EQ(game_record.moves, before.moves) << "type " << type;
        EXPECT_EQ(game_record.redoMoves, before.redoMoves) << "type " << type;
    }
}

TEST_F(SpinRecordTest, GoForwardReplaysTheTransformedLine) {
    spin_command(6);
    EXPECT_EQ(view.pane(), "Cmd:spin 6\r\n");
    EXPECT_EQ(display_copy().board[6][7], 2) << "I8 mirrored to G8 is painted";
    ASSERT_TRUE(go_forward());
    // I7 is (8, 8) and type 6 maps x to 14 - x, giving (6, 8); an unturned redo line would replay
    // it at (8, 8).
    EXPECT_EQ(game_record.moves[3], (MoveEntry{6, 8, 1})) << "I7 mirrored to G7";
    EXPECT_EQ(game_state.board[6][8], 1);
}

}  // namespace
}  // namespace quorlan::testing
