#pragma once
// Which white replies to a book move need a book answer of their own. The search uses
// it to expand a black move and the tree writer to list the move's replies, so the two
// always agree.

#include <cstdint>
#include <vector>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_leaf.h"

namespace quorlan {

struct ReplyNeeds {
    bool lost = false;             // white can make five: black's move fails
    bool threat = false;           // black, given a free move, would win by the solver
    std::vector<int> cells;        // replies (x * 15 + y) that need the book, one per symmetry class
    std::vector<uint64_t> leaves;  // exact keys of the leaf verdicts the answer rests on
    bool complete = true;          // false when the listing stopped at its limit
};

// White to move on the game board, after black's book move at last.
//   - Black's move made five: nothing needed.
//   - White has a five point: lost.
//   - Black threatens five twice: nothing needed; once: only the block, unless the
//     solver wins after it.
//   - Black would not win even with a free move: every reply needs the book (no leaf
//     test would pass, so none is made).
//   - Otherwise the replies in the relevance zone of black's threat after which the
//     solver does not win, and any reply that leads to a distrusted position.
// Replies whose positions are mirror images of one another are listed once: the book's
// lookup finds the others through the symmetry. Where replies are tested, the listing
// stops once limit replies are found (a black move that leaves so many open is not
// worth the rest of the calls).
ReplyNeeds replies_needing_book(ProofTables& tables, int last, LeafStats& stats, int limit = 225);

// Black's move on the game board as above: the replies that need the book and that the
// tables do not prove yet, and whether the move is refuted (white makes five, or one of
// those replies is disproven).
struct OpenReplies {
    bool refuted = false;
    std::vector<int> unproven;
};
OpenReplies open_replies(ProofTables& tables, int last, LeafStats& stats);

}  // namespace quorlan
