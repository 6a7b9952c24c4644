#pragma once
// Which white replies to a book move need a book answer of their own. The search uses
// it to expand a black move and the tree writer to list the move's replies, so the two
// always agree.

#include <vector>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_walk.h"

namespace quorlan {

struct ReplyNeeds {
    bool lost = false;       // white can make five: black's move fails
    std::vector<int> cells;  // replies (x * 15 + y) that need the book, one per symmetry class
};

// White to move on the game board, after a black book move.
//   - White has a five point: lost.
//   - Black threatens five twice: nothing needed; once: only the block, if the leaf
//     test fails after it.
//   - Black would not win even with a free move: every reply needs the book (no leaf
//     test would pass).
//   - Otherwise every reply whose leaf test fails.
// Replies whose positions are mirror images of one another are listed once: the book's
// lookup finds the others through the symmetry.
ReplyNeeds replies_needing_book(ProofTables& tables, const WalkLimits& limits, WalkStats& stats);

}  // namespace quorlan
