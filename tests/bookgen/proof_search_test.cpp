#include "tools/bookgen/proof_search.h"

#include "book/board_symmetry.h"
#include "bookgen/bookgen_fixture.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

using ProofSearch = BookgenFixture;

// Black to move with an open three in free space, white scattered: one book move (the
// open four) and the solver finishes every line, so the tree is a single black node.
constexpr std::string_view kOpenThree = "G8 A1 H8 O1 I8 A3";

TEST_F(ProofSearch, ProvesASmallWinWithATinyTree) {
    set_up_board(kOpenThree);
    const Board before = game_state.board;
    ProofTables tables;
    SearchLimits limits;
    limits.seconds = 5;
    SearchStats stats;
    ASSERT_EQ(prove_position(tables, limits, stats), SearchResult::kProven);
    EXPECT_EQ(game_state.board, before);
    EXPECT_LE(stats.expansions, 10u);

    // The answer is kept in the canonical orientation; mapped back, it makes an open four.
    const CanonicalKey ck = canonical_key();
    ASSERT_TRUE(tables.proven.contains(ck.key));
    const int canonical = tables.proven.at(ck.key);
    int x = 0;
    int y = 0;
    spin_point(canonical / 15, canonical % 15, x, y, get_spin_type_back(ck.type));  // (canonical → board)
    EXPECT_EQ(go(x, y, 1, 2), 6);
}

TEST_F(ProofSearch, AMoveThatLeavesWhiteAFiveIsLost) {
    // White threatens five at E8 (A8 B8 C8 D8); black plays far away.
    set_up_board("H3 A8 H4 B8 L3 C8 L4 D8");
    game_state.board[12][12] = 1;
    ProofTables tables;
    WalkStats stats;
    EXPECT_TRUE(replies_needing_book(tables, WalkLimits{}, stats).lost);
}

TEST_F(ProofSearch, BlackMustBlockWhitesOnlyFivePoint) {
    set_up_board("H3 A8 H4 B8 L3 C8 L4 D8");
    EXPECT_EQ(black_candidates(8), (std::vector<int>{cell_index(4, 7)}));
}

TEST_F(ProofSearch, SolverWalkFollowsTheOpenFourAndRefusesAnEmptyThreat) {
    ProofTables tables;
    WalkStats stats;
    set_up_board("G8 A1 H8 O1 I8 A3");  // open three: black wins without the book
    EXPECT_TRUE(solver_wins(tables, WalkLimits{}, stats));
    set_up_board("H8 A1");  // one stone each: nothing is shown
    EXPECT_FALSE(solver_wins(tables, WalkLimits{}, stats));
    EXPECT_EQ(tables.leaf.at(exact_key()), 0);
}

}  // namespace
}  // namespace quorlan
