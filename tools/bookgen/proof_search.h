#pragma once
// Proof-number search for black's book moves. The root is the position on the game
// board with black to move, one the solver alone does not win (else it needs no book).
// OR nodes are black to move: black's candidate moves, one of which must win. AND
// nodes are white to move after a candidate: the replies that need the book
// (book_replies.h), every one of which must be answered. A black move none of whose
// replies needs the book is proven at once; a position whose canonical key the tables
// already prove or disprove is settled without search, so proofs are shared between
// move orders, mirror images, searches and runs.
//
// Every proven black-to-move position enters tables.proven with its answer (canonical
// orientation) and every disproven one tables.disproven; the tree writer rebuilds the
// book from those entries alone.

#include <cstdint>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_walk.h"

namespace quorlan {

struct SearchLimits {
    int black_moves = 8;           // candidates tried per black-to-move position
    uint64_t max_nodes = 2000000;  // nodes of the search tree in memory (about 60 MB)
    double seconds = 60;           // wall-clock budget of this search
    WalkLimits walk;
};

enum class SearchResult { kProven, kDisproven, kOpen };

struct SearchStats {
    uint64_t expansions = 0;
    uint64_t nodes = 0;
    uint32_t root_pn = 0;  // proof and disproof numbers of the root when the search stopped
    uint32_t root_dn = 0;
    WalkStats walk;
};

// Searches the position on the board (black to move) until it is proven, disproven,
// or a limit is reached. The board is unchanged afterwards.
SearchResult prove_position(ProofTables& tables, const SearchLimits& limits, SearchStats& stats);

}  // namespace quorlan
