#include "tools/bookgen/answer_mend.h"

#include <vector>

#include "book/board_symmetry.h"
#include "bookgen/bookgen_fixture.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/tree_writer.h"

namespace quorlan {
namespace {

using AnswerMend = BookgenFixture;

// An old proof of black's open three recorded a stone far away (C3) as the answer, which
// leaves white's two blocks of the three open below a proven position. The open four
// leaves nothing open and takes its place.
TEST_F(AnswerMend, AHoleBelowAProofGoesWhenAnotherCandidateLeavesNothingOpen) {
    std::vector<int> start;
    ASSERT_TRUE(moves_from_text("G8 A1 H8 O1 I8 A3", start));
    set_up_board("G8 A1 H8 O1 I8 A3");
    const CanonicalKey ck = canonical_key();
    int u = 0;
    int v = 0;
    spin_point(2, 12, u, v, ck.type);  // C3 (board → canonical)
    ProofTables tables;
    add_entry(tables, {TableKind::kProven, ck.key, static_cast<uint8_t>(cell_index(u, v))});

    LeafStats stats;
    BookText book = write_book_text(tables, stats, 10, start);
    ASSERT_EQ(book.open, 2);
    ASSERT_EQ(book.missing.at(0).size(), 8U);
    EXPECT_EQ(mend_holes(tables, stats, book.missing, 9, 8), 0) << "shorter lines are not holes";
    EXPECT_EQ(mend_holes(tables, stats, book.missing, 8, 8), 1) << "both holes share one proof";

    book = write_book_text(tables, stats, 10, start);
    EXPECT_EQ(book.open, 0);
    const int answer = book_answer(book.text, start);
    ASSERT_GE(answer, 0);
    EXPECT_EQ(go(answer / 15, answer % 15, 1, 2), 6) << "the new answer makes the open four";
}

}  // namespace
}  // namespace quorlan
