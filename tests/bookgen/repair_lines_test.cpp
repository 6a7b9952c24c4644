#include "tools/bookgen/repair_lines.h"

#include "book/board_symmetry.h"
#include "bookgen/bookgen_fixture.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

using RepairLines = BookgenFixture;

TEST_F(RepairLines, ReadsTheCheckersOutputAndRefusesDamagedForms) {
    const std::string good =
        "failure H8 A1 B2 : black has no move\n"
        "failure H8 Af I7 A9 J6 : white makes five\n"
        "tasks 50850 of 50850\n"
        "failures 2\n";
    const FailuresRead r = parse_failures(good);
    ASSERT_TRUE(r.ok) << r.error;
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0], (std::vector<int>{cell_index(7, 7), cell_index(0, 14), cell_index(1, 13)}));
    EXPECT_EQ(r.lines[1][1], cell_index(0, 0));  // "Af": column A, the top row

    const struct {
        const char* name;
        std::string text;
        const char* reason;
    } cases[] = {
        {"cut before the total", good.substr(0, good.find("tasks")), "truncated"},
        {"cut inside a line", good.substr(0, 20), "truncated"},
        {"total does not match", "failure H8 A1 : black has no move\nfailures 3\n", "does not match"},
        {"point off the board", "failure H8 Z1 : black has no move\nfailures 1\n", "not \"failure"},
        {"point twice", "failure H8 H8 : black has no move\nfailures 1\n", "not \"failure"},
        {"text after the total", "failures 0\nfailure H8 A1 : x\n", "after the failures total"},
    };
    for (const auto& c : cases) {
        const FailuresRead bad = parse_failures(c.text);
        EXPECT_FALSE(bad.ok) << c.name;
        EXPECT_TRUE(bad.lines.empty()) << c.name;
        EXPECT_NE(bad.error.find(c.reason), std::string::npos) << c.name << ": " << bad.error;
    }
}

// On a failing line, the position where black followed the book keeps no proof, and
// the positions where black played the solver's move are distrusted.
TEST_F(RepairLines, DistrustsTheSolversPositionsAndWithdrawsTheProofsAbove) {
    const std::vector<int> line = {cell_index(7, 7),  cell_index(0, 14), cell_index(8, 7),
                                   cell_index(0, 13), cell_index(9, 7),  cell_index(0, 12)};
    ProofTables tables;
    // The position after two stones: the book answers I8 (8, 7), stored canonically.
    set_up_board("H8 A1");
    const CanonicalKey first = canonical_key();
    int u = 0;
    int v = 0;
    spin_point(8, 7, u, v, first.type);  // (board → canonical)
    add_entry(tables, {TableKind::kProven, first.key, static_cast<uint8_t>(cell_index(u, v))});
    set_up_board("H8 A1 I8 A2");
    const uint64_t second = canonical_key().key;
    set_up_board("H8 A1 I8 A2 J8 A3");
    const uint64_t last = canonical_key().key;

    // The same line twice in one output: the book's position is judged before any
    // proof is withdrawn.
    const RepairCounts c = repair_lines(tables, {line, line});
    EXPECT_EQ(c.lines, 2);
    EXPECT_EQ(c.withdrawn, 1);
    EXPECT_FALSE(tables.proven.contains(first.key));
    EXPECT_FALSE(tables.distrusted.contains(first.key)) << "black's move there was the book's";
    EXPECT_TRUE(tables.distrusted.contains(second));
    EXPECT_TRUE(tables.distrusted.contains(last)) << "black had no move at the end";
    EXPECT_EQ(c.distrusted, 2);
}

}  // namespace
}  // namespace quorlan
