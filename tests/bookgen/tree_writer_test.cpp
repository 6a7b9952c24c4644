#include "tools/bookgen/tree_writer.h"

#include <map>
#include <set>
#include <vector>

#include "book/board_symmetry.h"
#include "book/tree_lookup.h"
#include "book/tree_resource.h"
#include "bookgen/bookgen_fixture.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/proof_search.h"

namespace quorlan {
namespace {

using TreeWriter = BookgenFixture;

// Gives the first open positions the builder lists an answer by a fixed rule (black's
// best candidate), as if the search had proven them: every class of white's first
// reply, then a hundred positions with two white stones, enough for move orders
// and mirror images to meet while the test stays fast.
void answer_open_positions(ProofTables& tables) {
    LeafStats stats;
    for (const int listed : {1000, 100}) {
        const BookText book = write_book_text(tables, stats, listed);
        for (const auto& moves : book.missing) {
            for (auto& column : game_state.board) column.fill(0);
            for (std::size_t i = 0; i < moves.size(); ++i)
                game_state.board[moves[i] / 15][moves[i] % 15] = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
            const int m = black_candidates(1).at(0);
            const CanonicalKey ck = canonical_key();
            int u = 0;
            int v = 0;
            spin_point(m / 15, m % 15, u, v, ck.type);  // (board → canonical)
            add_entry(tables, {TableKind::kProven, ck.key, static_cast<uint8_t>(cell_index(u, v))});
        }
    }
    for (auto& column : game_state.board) column.fill(0);
}

struct Visit {
    std::map<uint64_t, int> answers;  // exact key of a black-to-move set -> black's answer
    std::set<uint64_t> classes;       // canonical keys of those sets
    int conflicts = 0;
    int repeats = 0;
};

void visit(const TreeNode* list, Visit& v) {
    for (const TreeNode* n = list; n != nullptr; n = n->next) {
        game_state.board[n->x][n->y] = n->colour;
        if (n->colour == 2) {
            ASSERT_NE(n->child, nullptr);
            EXPECT_EQ(n->child->next, nullptr) << "a white node has one black answer";
            const int answer = cell_index(n->child->x, n->child->y);
            const auto [it, fresh] = v.answers.emplace(exact_key(), answer);
            if (!fresh && it->second != answer) ++v.conflicts;
            if (!v.classes.insert(canonical_key().key).second) ++v.repeats;
        }
        visit(n->child, v);
        game_state.board[n->x][n->y] = 0;
    }
}

TEST_F(TreeWriter, EachStoneSetHasOneAnswerWhateverTheMoveOrder) {
    ProofTables tables;
    answer_open_positions(tables);
    LeafStats stats;
    const BookText book = write_book_text(tables, stats, 0);
    ASSERT_TRUE(book.refuted.empty());
    ASSERT_GT(book.nodes, 250);  // black, every white class and its answer, 100 more pairs

    const TreePtr tree(parse_tree_text(book.text));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(count_nodes(tree.get()), book.nodes);
    EXPECT_EQ(tree->x, 7);
    EXPECT_EQ(tree->y, 7);
    Visit v;
    visit(tree.get(), v);
    EXPECT_EQ(v.conflicts, 0);
    EXPECT_EQ(v.repeats, 0) << "no position nor mirror image is written twice";
}

TEST_F(TreeWriter, TransposedAndMirroredGamesFindTheSameAnswer) {
    ProofTables tables;
    answer_open_positions(tables);
    LeafStats stats;
    const BookText book = write_book_text(tables, stats, 0);
    TreePtr tree(parse_tree_text(book.text));
    ASSERT_NE(tree, nullptr);
    TreeNode* saved = SureWinTree;
    SureWinTree = tree.get();

    // A line of the book: H8, its first white reply, black's answer, the first reply
    // to that; then the same stones with white's two moves swapped, and mirrored.
    const TreeNode* w1 = tree->child;
    const TreeNode* b1 = w1->child;
    ASSERT_NE(b1->child, nullptr);
    const TreeNode* w2 = b1->child;
    const int bx = w2->child->x;
    const int by = w2->child->y;
    const auto play = [](std::vector<std::array<int, 2>> stones) {
        reset_game();
        for (const auto& s : stones) play_move(game_state.sideToMove == 2 ? 2 : 1, s[0], s[1], "null");
    };
    int x = -1;
    int y = -1;
    play({{7, 7}, {w1->x, w1->y}, {b1->x, b1->y}, {w2->x, w2->y}});
    ASSERT_EQ(find(x, y, 1), 1);
    EXPECT_EQ(x, bx);
    EXPECT_EQ(y, by);
    play({{7, 7}, {w2->x, w2->y}, {b1->x, b1->y}, {w1->x, w1->y}});
    ASSERT_EQ(find(x, y, 1), 1);
    EXPECT_EQ(x, bx);
    EXPECT_EQ(y, by);
    play({{7, 7}, {14 - w1->x, w1->y}, {14 - b1->x, b1->y}, {14 - w2->x, w2->y}});
    ASSERT_EQ(find(x, y, 1), 1);
    EXPECT_EQ(x, 14 - bx);
    EXPECT_EQ(y, by);
    SureWinTree = saved;
}

// A part of the book on its own: the start line as it was played, then the proven
// answer, which the program's lookup finds for that record.
TEST_F(TreeWriter, APartStartsWithItsLineAndEndsInTheProvenAnswer) {
    std::vector<int> start;
    ASSERT_TRUE(moves_from_text("G8 A1 H8 O1 I8 A3", start));
    set_up_board("G8 A1 H8 O1 I8 A3");
    ProofTables tables;
    SearchLimits limits;
    limits.seconds = 5;
    SearchStats search;
    ASSERT_EQ(prove_position(tables, limits, search), SearchResult::kProven);

    LeafStats stats;
    const BookText book = write_book_text(tables, stats, 10, start);
    EXPECT_TRUE(book.missing.empty());
    EXPECT_TRUE(book.refuted.empty());
    EXPECT_EQ(book.nodes, 7);
    const int answer = book_answer(book.text, start);
    ASSERT_GE(answer, 0);
    EXPECT_EQ(go(answer / 15, answer % 15, 1, 2), 6) << "the answer makes the open four";
}

}  // namespace
}  // namespace quorlan
