#include "tools/bookgen/proof_search.h"

#include <algorithm>

#include "book/board_symmetry.h"
#include "bookgen/bookgen_fixture.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/relevance_zone.h"
#include "tools/bookgen/solver_leaf.h"

namespace quorlan {
namespace {

using ProofSearch = BookgenFixture;

// Black to move with an open three in free space, white scattered: one book move (the
// open four) and nothing to answer, so the tree is a single black node.
constexpr std::string_view kOpenThree = "G8 A1 H8 O1 I8 A3";

// The proven answer of the position on the board, as a board cell: the tables keep it
// in the canonical orientation. -1 when the position is not proven.
int proven_answer(const ProofTables& tables) {
    const CanonicalKey ck = canonical_key();
    const uint8_t* answer = tables.proven.find(ck.key);
    if (answer == nullptr) return -1;
    int x = 0;
    int y = 0;
    spin_point(*answer / 15, *answer % 15, x, y, get_spin_type_back(ck.type));  // (canonical → board)
    return cell_index(x, y);
}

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

    const int answer = proven_answer(tables);
    ASSERT_GE(answer, 0);
    EXPECT_EQ(go(answer / 15, answer % 15, 1, 2), 6) << "the answer makes the open four";
}

// Black's four-three (the position on the board) and the canonical key of the position
// after K8 and white's block at L8, distrusted in tables.
uint64_t four_three_with_distrusted_block(ProofTables& tables) {
    set_up_board("H8 G8 I8 A1 J8 A3 K9 O1 Ka O3");
    const Board before = game_state.board;
    game_state.board[10][7] = 1;  // K8
    game_state.board[11][7] = 2;  // L8
    const uint64_t blocked = canonical_key().key;
    game_state.board = before;
    add_entry(tables, {TableKind::kDistrusted, blocked, 0});
    return blocked;
}

// Black's four-three: K8 makes the row H8..K8 a four (white G8 holds the other end)
// and the column K8 K9 K10 an open three. After white's forced block at L8 the solver
// would finish with the open four; with that position distrusted, the search must go
// below the block and answer it with the open four itself.
TEST_F(ProofSearch, ADistrustedLeafIsAnsweredBelowWhitesReply) {
    ProofTables tables;
    const uint64_t blocked = four_three_with_distrusted_block(tables);
    const Board before = game_state.board;
    SearchLimits limits;
    limits.seconds = 20;
    limits.black_moves = 1;  // the best candidate only: other threats would also win
    limits.quiet_moves = 0;
    SearchStats stats;
    ASSERT_EQ(prove_position(tables, limits, stats), SearchResult::kProven);
    EXPECT_EQ(game_state.board, before);
    EXPECT_GE(stats.depth, 2);
    ASSERT_TRUE(tables.proven.contains(blocked));
    game_state.board[10][7] = 1;
    game_state.board[11][7] = 2;
    const int answer = proven_answer(tables);
    EXPECT_EQ(go(answer / 15, answer % 15, 1, 2), 6) << "the answer makes the open four";
}

// The same four-three, with the block's position refuted outright: K8 leaves one reply
// open, which ends the listing of black's other candidates at first, and then proves to
// be lost. The search must list the others and win with one of them, not give the
// position up on the one candidate it listed.
TEST_F(ProofSearch, ACandidateLostBelowItsOnlyReplyLeavesTheOthersToTry) {
    ProofTables tables;
    const uint64_t blocked = four_three_with_distrusted_block(tables);
    add_entry(tables, {TableKind::kDisproven, blocked, 0});
    SearchLimits limits;
    limits.seconds = 20;
    SearchStats stats;
    ASSERT_EQ(prove_position(tables, limits, stats), SearchResult::kProven);
    EXPECT_NE(proven_answer(tables), cell_index(10, 7)) << "K8 is lost";
}

TEST_F(ProofSearch, AMoveThatLeavesWhiteAFiveIsLost) {
    // White threatens five at E8 (A8 B8 C8 D8); black plays far away.
    set_up_board("H3 A8 H4 B8 L3 C8 L4 D8");
    game_state.board[12][12] = 1;
    ProofTables tables;
    LeafStats stats;
    EXPECT_TRUE(replies_needing_book(tables, cell_index(12, 12), stats).lost);
}

TEST_F(ProofSearch, BlackMustBlockWhitesOnlyFivePoint) {
    set_up_board("H3 A8 H4 B8 L3 C8 L4 D8");
    EXPECT_EQ(black_candidates(8), (std::vector<int>{cell_index(4, 7)}));
}

// White's two far off in the corner: the blocks of its threes outrank every black move
// that makes no three of its own, yet black wins here by building on its stones (G8,
// a two in two directions), so such moves must be tried as well.
TEST_F(ProofSearch, QuietMovesThatBuildBlacksShapeAreCandidates) {
    set_up_board("H8 Cb G9 Ca");
    std::vector<int> moves = black_candidates(8);
    EXPECT_NE(std::find(moves.begin(), moves.end(), cell_index(6, 7)), moves.end());
    std::sort(moves.begin(), moves.end());
    EXPECT_EQ(std::adjacent_find(moves.begin(), moves.end()), moves.end());
}

// After black's open three, black with a free move would win, so only white replies in
// the zone of the threat are listed, and of those only the ones after which the solver
// does not win: the blocks next to the three's ends, never a far corner.
TEST_F(ProofSearch, AThreatLeavesOnlyRepliesNearIt) {
    set_up_board("G8 A1 H8 O1 I8");
    ProofTables tables;
    LeafStats stats;
    const ReplyNeeds needs = replies_needing_book(tables, cell_index(8, 7), stats);
    EXPECT_FALSE(needs.lost);
    EXPECT_TRUE(needs.threat);
    ASSERT_FALSE(needs.cells.empty());
    for (const int cell : needs.cells) {
        EXPECT_EQ(cell % 15, 7) << "reply " << cell << " is off the three's row";
        EXPECT_LE(std::abs(cell / 15 - 7), 3) << "reply " << cell << " is far from the three";
    }
    EXPECT_FALSE(needs.leaves.empty());
}

// A verdict the process knows: in the memo, or kept for good when its call was costly.
uint8_t known_verdict(const ProofTables& tables, uint64_t key) {
    if (const uint8_t* memo = tables.leaf_memo.find(key)) return *memo;
    if (const uint8_t* kept = tables.leaf.find(key)) return *kept;
    ADD_FAILURE() << "no verdict for key " << key;
    return 0xFE;
}

// A white stone beside one of black's stones can spoil the shape the solver's lines build
// on, even far from the threat and from black's last move.
TEST_F(ProofSearch, TheZoneHoldsTheCellsBesideBlacksStones) {
    set_up_board("G8 A1 H8 O1 I8 A3 Cd Of");  // Cd: a black stone away from the three
    const std::vector<int> zone = relevance_zone(cell_index(5, 7), cell_index(8, 7));
    const auto in_zone = [&](int x, int y) {
        return std::count(zone.begin(), zone.end(), cell_index(x, y)) == 1;
    };
    EXPECT_TRUE(in_zone(3, 1)) << "beside Cd";
    EXPECT_TRUE(in_zone(0, 4)) << "two cells from Cd";
    EXPECT_FALSE(in_zone(12, 12)) << "far from every stone";
}

TEST_F(ProofSearch, SolverLeafTrustsTheSolverUnlessDistrusted) {
    ProofTables tables;
    LeafStats stats;
    set_up_board(kOpenThree);
    EXPECT_TRUE(solver_leaf(tables, stats));
    EXPECT_NE(known_verdict(tables, exact_key()), kNoWin);
    add_entry(tables, {TableKind::kDistrusted, canonical_key().key, 0});
    EXPECT_FALSE(solver_leaf(tables, stats));
    set_up_board("H8 A1");  // one stone each: no win
    EXPECT_FALSE(solver_leaf(tables, stats));
    EXPECT_EQ(known_verdict(tables, exact_key()), kNoWin);
    const uint64_t calls = stats.solver_calls;
    EXPECT_FALSE(solver_leaf(tables, stats));
    EXPECT_EQ(stats.solver_calls, calls) << "a known verdict costs no solver call";
}

}  // namespace
}  // namespace quorlan
