#pragma once
// Writes the book from the builder's tables as the bracket text quorlan-bookpack packs.
// From the empty board: black's centre; under each black move, the white replies that
// need the book (book_replies.h), each with black's proven answer and so on down.
// A stone set, or any mirror image of it, is written once only: the lookup finds the
// one node from every other move order and orientation, so black's answer depends on
// the position alone.
//
// Positions with black to move that the tables do not prove are collected as the
// work still to do, each as the moves that lead to it.

#include <string>
#include <string_view>
#include <vector>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_leaf.h"

namespace quorlan {

struct BookText {
    std::string text;                       // complete only when missing and refuted are empty
    std::vector<std::vector<int>> missing;  // open positions: moves from the empty board
    int open = 0;                           // open positions in all, listed or not
    std::vector<std::vector<int>> refuted;  // positions the search disproved
    int nodes = 0;                          // nodes written
    int depth = 0;                          // plies below the root
    std::vector<uint64_t> leaves;           // exact keys of the leaf verdicts the replies rest on
};

// At most max_missing open positions are collected; the walk skips below each.
// The leaf verdicts the written replies rest on are made persistent. With a start (moves
// from the empty board, black first, ending with white's), the book is that line alone
// and what lies below it: a part to be proven and checked on its own.
BookText write_book_text(ProofTables& tables, LeafStats& stats, int max_missing,
                         const std::vector<int>& start = {});

// "H8 I8 I7" as cells; false on anything else or a point given twice.
bool moves_from_text(std::string_view text, std::vector<int>& moves);

// Moves as "H8 I8 I7".
std::string moves_text(const std::vector<int>& moves);

}  // namespace quorlan
