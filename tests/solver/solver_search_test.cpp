/*
 * Runs the solver on positions written as move strings and checks its result, the point it writes,
 * its log text and that the board ends as it began. Whole searches go through run_solver, or
 * straight to Solver where the colours are no pair. The defend tests judge black's stone with go,
 * copy that judgement, put the stone on the board and then ask whether white holds (1) or loses
 * (-1). Search state such as judge, depth_limit and the reservation counters is global, so those
 * tests set it before each call.
 */
#include "solver/solver_search.h"

#include <gtest/gtest.h>

#include <string>

#include "solver_fixture.h"

namespace quorlan {
namespace {

using SolverSearch = SolverFixture;

// Neither a board coordinate (0 to 14) nor the -1 that stands for no move, so run_solver can tell
// an output never written from both.
constexpr int kUntouched = 77;  // what the outputs hold before the call
constexpr const char* kPass1 = "Solver:depth 20...\r\n";
constexpr const char* kPass2 = "Solver:depth 36...\r\n";

struct Outcome {
    int result;
    std::string move;  // "-" for (-1, -1), "untouched" when the outputs were left alone
};

Outcome run_solver(int colour, int mode = 1) {
    int x = kUntouched;
    int y = kUntouched;
    const int result = Solver(colour, other_colour(colour), mode, x, y);
    if (x == kUntouched && y == kUntouched) return {result, "untouched"};
    if (x == -1 && y == -1) return {result, "-"};
    return {result, point_text(x, y)};
}

bool any_reserve_mark() {
    for (const auto& column : reserve_marks) {
        for (const auto& mark : column) {
            if (mark.load() != 0) return true;
        }
    }
    return false;
}

// Positions with known answers. Moves alternate from black; rows count from the bottom.
TEST_F(SolverSearch, FindsTheKnownAnswer) {
    struct Case {
        const char* name;
        const char* moves;
        int colour;
        int expected_result;
        // Where white already has four in a row and black's block wins nothing, the outputs stay
        // untouched; the other searches without a win write (-1, -1).
        const char* expected_move;
        // Compared whole: a row with kPass1 alone and no win line expects the search to end before
        // the second pass.
        std::string log;
    };
    // In "three fours in a row", F8 makes C8 to F8 and forces G8, F9 makes F8 to Fb and forces F7,
    // then G9 joins F9, H9 and I9 into a four with E9 and J9 both free. In "blocking the
    // opponent's five makes an open four", L9 stops H9 to K9 and also completes L6 to L9, with L5
    // and La free.
    const Case cases[] = {
        {"five at once, first point in order", "H8 A1 I8 O1 J8 Af K8 Of", 1, 5, "G8",
         std::string(kPass1) + "Solver:black go G8 win by len 5 attack!\r\n"},
        {"white's five at once", "A1 H8 O1 I8 Af J8 Of K8 C3", 2, 5, "G8",
         std::string(kPass1) + "Solver:white go G8 win by len 5 attack!\r\n"},
        {"an overline wins", "H8 G8 I8 A1 J8 O1 K8 Af M8 Of", 1, 5, "L8",
         std::string(kPass1) + "Solver:black go L8 win by len 5 attack!\r\n"},
        {"five against the edge", "A1 O1 A2 Of A3 Hf A4 O8", 1, 5, "A5",
         std::string(kPass1) + "Solver:black go A5 win by len 5 attack!\r\n"},
        {"the opponent has two five points", "A1 H9 O1 I9 Af J9 Of K9", 1, 0, "untouched",
         std::string(kPass1) + kPass2},
        {"blocking the opponent's five makes no four", "G9 H9 A1 I9 O1 J9 Af K9", 1, 0, "untouched",
         std::string(kPass1) + kPass2},
        {"blocking the opponent's five makes an open four", "G9 H9 L6 I9 L7 J9 L8 K9", 1, 1, "L9",
         std::string(kPass1) + "Solver:black go L9 win by len 4 attack!\r\n"},
        {"open four", "H8 A1 I8 O1 J8 Af", 1, 1, "G8",
         std::string(kPass1) + "Solver:black go G8 win by len 4 attack!\r\n"},
        {"four, then an open four", "F8 E8 G8 A1 H8 O1 Ib Af Ia Of", 1, 1, "I8",
         std::string(kPass1) + "Solver:black go I8 win by len 4 attack!\r\n"},
        {"three fours in a row", "C8 B8 D8 Fc E8 A1 Fb O1 Fa Of H9 O8 I9 H1", 1, 1, "F8",
         std::string(kPass1) + "Solver:black go F8 win by len 4 attack!\r\n"},
        {"double three", "G8 H9 H8 G7 Ia A1 I9 O1", 1, 1, "I8",
         std::string(kPass1) + "Solver:black go I8 win by len 3 attack!\r\n"},
        {"double three against an opponent who wins by fours", "G8 H9 H8 G7 Ia Be I9 Ce Of De", 1, 0, "-",
         kPass1},
        {"the forced block is an open four", "F8 E8 G8 J7 H8 J6 Ib J5 Ia A1 O1 Of", 1, 0, "-", kPass1},
        {"nothing to win", "H8 I8", 1, 0, "-", std::string(kPass1) + kPass2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up(c.moves);
        const Board before = game_state.board;
        view.pane.clear();
        const Outcome got = run_solver(c.colour);
        EXPECT_EQ(got.result, c.expected_result);
        EXPECT_EQ(got.move, c.expected_move);
        EXPECT_EQ(view.pane, c.log);
        EXPECT_EQ(game_state.board, before);
        EXPECT_EQ(_5.ReservedFlag.load(), 0);
    }
    EXPECT_TRUE(view.boxes.empty());
}

// Black's four at I8 forces white to J8. It wins (I9 makes an open four next) unless
// white's forced block is a four of its own.
TEST_F(SolverSearch, ACounterFourHoldsTheDefence) {
    struct Case {
        const char* name;
        const char* moves;
        int result;
    };
    // White's stones on J5 to J7 decide the last two rows. With black on J4, the block at J8
    // leaves one five point, J9, which black must take; with J4 free, both J4 and J9 make five.
    const Case cases[] = {
        {"plain block", "F8 E8 G8 A1 H8 O1 Ib Af Ia Of", -1},
        {"the block is a four: black must answer it", "F8 E8 G8 J7 H8 J6 Ib J5 Ia A1 J4 O1", 1},
        {"the block is an open four: black needs a five at once", "F8 E8 G8 J7 H8 J6 Ib J5 Ia A1 O1 Of", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set_up(c.moves);
        const Board before = game_state.board;
        const Coord four = point("I8");
        ASSERT_EQ(go(four.x, four.y, 1, 2), 5);
        // A copy, because go writes its judgement into the shared glist. The stone goes down only
        // afterwards, since go refuses an occupied point.
        const Glist threat = glist;
        judge = 4;
        depth_limit = 10;
        game_state.board[four.x][four.y] = 1;
        EXPECT_EQ(defend(four.x, four.y, 4, 2, 1, 0, threat), c.result);
        EXPECT_EQ(judge, 4) << "restored after every answer";
        game_state.board[four.x][four.y] = 0;
        EXPECT_EQ(game_state.board, before);
    }
}

// The bounds of defend: a search with threes holds at depth_limit; the reservation check
// counts every line past 160,000 nodes or at depth 44 as the attacker's win.
TEST_F(SolverSearch, DefendStopsAtItsLimits) {
    set_up("G8 H9 H8 G7 Ia A1 I9 O1");  // black's I8 makes two live threes and wins
    const Coord p = point("I8");
    ASSERT_EQ(go(p.x, p.y, 1, 2), 3);
    const Glist threat = glist;
    game_state.board[p.x][p.y] = 1;
    const auto defend_at = [&](int depth) { return defend(p.x, p.y, 3, 2, 1, depth, threat); };

    struct Case {
        int limit;
        int depth;
        int result;
    };
    // Each limit is tried at the limit itself and below it: depth 10 holds under limit 10 but
    // loses under limit 18, so the cut follows depth_limit and not a fixed depth.
    const Case cases[] = {{10, 0, -1}, {10, 9, -1}, {10, 10, 1}, {18, 10, -1}, {18, 18, 1}};
    for (const Case& c : cases) {
        judge = 3;
        depth_limit = c.limit;
        EXPECT_EQ(defend_at(c.depth), c.result) << "limit " << c.limit << " depth " << c.depth;
    }

    // The counter-four case holds for white, unless the reservation check runs out.
    set_up("F8 E8 G8 J7 H8 J6 Ib J5 Ia A1 J4 O1");
    ASSERT_EQ(go(p.x, p.y, 1, 2), 5);
    const Glist four = glist;
    game_state.board[p.x][p.y] = 1;
    judge = 4;
    _5.ReservedFlag = 1;
    struct Reserved {
        int32_t nodes;
        int depth;
        int result;
    };
    // Both bounds are tried from either side: one node short of the limit and depth 43 still hold,
    // while the limit itself and depth 44 lose.
    const Reserved reserved[] = {
        {0, 0, 1}, {kReserveNodeLimit - 1, 0, 1}, {kReserveNodeLimit, 0, -1}, {0, 43, 1}, {0, 44, -1}};
    for (const Reserved& c : reserved) {
        reserve_nodes = c.nodes;
        // Cleared each round, so the 1 expected below comes from this call, including the rows
        // that a bound cuts off.
        reserve_marks[p.x][p.y] = 0;
        EXPECT_EQ(defend(p.x, p.y, 4, 2, 1, c.depth, four), c.result)
            << "nodes " << c.nodes << " depth " << c.depth;
        EXPECT_EQ(reserve_marks[p.x][p.y].load(), 1);
    }
    _5.ReservedFlag = 0;
}

TEST_F(SolverSearch, OpponentsWinByFoursStopsTheSecondPass) {
    set_up("G8 H9 H8 G7 Ia Be I9 Ce Of De");
    EXPECT_EQ(run_solver(1).result, 0);
    EXPECT_EQ(oppo_attack_ok, 1);
    EXPECT_FALSE(any_reserve_mark()) << "without debugging the marks are cleared";

    // The same position again: debugging adds the reservation lines to the log and keeps the marks
    // after the search.
    _5.debuginfo = 1;
    view.pane.clear();
    EXPECT_EQ(run_solver(1).result, 0);
    EXPECT_EQ(view.pane, std::string(kPass1) + "Solver:make reservation\r\nSolver:oppo attack ok\r\n");
    // White's open-four point stays marked for the board view.
    const Coord e = point("Ee");
    // Column E, row 14: with Be, Ce and De it makes four in a row, and Ae and Fe are both free.
    EXPECT_EQ(reserve_marks[e.x][e.y].load(), 1);
    EXPECT_GT(reserve_nodes, 0);
}

TEST_F(SolverSearch, QuietModeWritesNoLines) {
    set_up("H8 A1 I8 O1 J8 Af K8 Of");
    EXPECT_EQ(run_solver(1, 3).result, 5);
    set_up("G8 H9 H8 G7 Ia A1 I9 O1");
    EXPECT_EQ(run_solver(1, 3).result, 1);
    // The pane is not cleared between the two runs, so this covers the five at once and the deeper
    // double-three win.
    EXPECT_EQ(view.pane, "");
}

TEST_F(SolverSearch, ColoursThatAreNoPairAreReportedAndNothingIsSearched) {
    set_up("H8 A1 I8 O1 J8 Af K8 Of");
    const Board before = game_state.board;
    // Solver is called directly here because run_solver derives the opponent with other_colour and
    // could not pass equal colours.
    const int pairs[][2] = {{1, 1}, {2, 2}, {1, 0}, {0, 2}, {3, 1}};
    for (const auto& pair : pairs) {
        view.boxes.clear();
        view.pane.clear();
        int x = kUntouched;
        int y = kUntouched;
        EXPECT_EQ(Solver(pair[0], pair[1], 1, x, y), 0);
        EXPECT_EQ(x, -1);
        EXPECT_EQ(y, -1);
        ASSERT_EQ(view.boxes.size(), 2u) << "one report per pass";
        EXPECT_EQ(view.boxes[0].second, "Solver:color1 color2 error\r\n");
        EXPECT_EQ(view.pane, std::string(kPass1) + "Solver:color1 color2 error\r\n" + kPass2 +
                                 "Solver:color1 color2 error\r\n");
        EXPECT_EQ(game_state.board, before);
    }
}

}  // namespace
}  // namespace quorlan
