#pragma once
// Depth-first proof-number search (df-pn) for black's book moves. The root is the
// position on the game board with black to move, one the solver alone does not win
// (else it needs no book). OR nodes are black to move: black's candidate moves, one of
// which must win. AND nodes are white to move after a candidate: the replies that need
// the book (book_replies.h), every one of which must be answered. A black move none of
// whose replies needs the book is proven at once, so the search goes toward black's
// threats: a candidate's initial proof number is the number of replies it leaves open.
// Candidates are listed best first until one leaves only a few replies open; the rest
// wait until the search needs them. The search's root is listed in full.
//
// The search keeps its proof and disproof numbers in a transposition table keyed by
// the canonical position (cleared when it outgrows its bound), and each node's children
// with their keys, since listing them costs solver calls. A position whose canonical
// key the tables already prove or disprove is settled without search, so proofs are
// shared between move orders, mirror images, searches and runs.
//
// Every proven black-to-move position enters tables.proven with its answer (canonical
// orientation), with the leaf verdicts its answer's replies rest on; every disproven
// one enters tables.disproven. The tree writer rebuilds the book from those entries.

#include <cstdint>
#include <functional>

#include "tools/bookgen/proof_tables.h"
#include "tools/bookgen/solver_leaf.h"

namespace quorlan {

struct SearchLimits {
    int black_moves = 8;               // ranked candidates tried per black-to-move position
    int quiet_moves = 3;               // and quiet ones after them (move_candidates.h)
    uint64_t max_entries = 3'000'000;  // transposition entries before the table is cleared
    double seconds = 60;               // wall-clock budget of this search
    double report_seconds = 60;        // how often report is called
    std::function<void()> report;      // called between expansions (the worker hands over its journal)
};

enum class SearchResult { kProven, kDisproven, kOpen };

struct SearchStats {
    uint64_t expansions = 0;
    uint64_t entries = 0;  // transposition entries when the search stopped
    uint64_t proven = 0;   // black-to-move positions proven by this search
    int depth = 0;         // deepest ply below the root the search reached
    uint32_t root_pn = 0;  // proof and disproof numbers of the root when the search stopped
    uint32_t root_dn = 0;
    LeafStats leaf;
};

// Searches the position on the board (black to move) until it is proven, disproven,
// or a limit is reached. The board is unchanged afterwards.
SearchResult prove_position(ProofTables& tables, const SearchLimits& limits, SearchStats& stats);

}  // namespace quorlan
