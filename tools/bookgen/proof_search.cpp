#include "tools/bookgen/proof_search.h"

#include <algorithm>
#include <chrono>
#include <vector>

#include "book/board_symmetry.h"
#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

// A settled number; sums of open numbers stop one below it, so "very many" is never
// mistaken for "impossible".
constexpr uint32_t kInfinity = 1u << 30;

uint32_t sum_numbers(uint32_t a, uint32_t b) {
    if (a == kInfinity || b == kInfinity) return kInfinity;
    return std::min(kInfinity - 1, a + b);
}

// One node of the search tree. The children of a node are contiguous in the node
// vector, created together when it is expanded. move is the stone that leads here from
// the parent: black's for an AND node, white's for an OR node (-1 at the root).
struct Node {
    int parent = -1;
    int first_child = -1;
    int child_count = 0;
    int16_t move = -1;
    bool is_or = true;
    bool expanded = false;
    bool lost = false;  // AND node: white makes five
    uint32_t pn = 1;
    uint32_t dn = 1;
};

class Search {
  public:
    Search(ProofTables& tables, const SearchLimits& limits, SearchStats& stats)
        : tables_(tables), limits_(limits), stats_(stats) {}

    SearchResult run() {
        const auto start = std::chrono::steady_clock::now();
        nodes_.push_back(Node{});
        settle_or(0);
        while (nodes_[0].pn != 0 && nodes_[0].dn != 0) {
            const double spent =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            if (spent > limits_.seconds || nodes_.size() > limits_.max_nodes) break;
            step();
        }
        stats_.nodes = nodes_.size();
        stats_.root_pn = nodes_[0].pn;
        stats_.root_dn = nodes_[0].dn;
        if (nodes_[0].pn == 0) return SearchResult::kProven;
        if (nodes_[0].dn == 0) return SearchResult::kDisproven;
        return SearchResult::kOpen;
    }

  private:
    static int colour_of(const Node& n) { return n.is_or ? 2 : 1; }

    void place(const Node& n, int colour) {
        game_state.board[n.move / 15][n.move % 15] = static_cast<uint8_t>(colour);
    }

    // An unexpanded OR node may already be settled by the tables.
    void settle_or(int i) {
        const uint64_t key = canonical_key().key;
        if (tables_.proven.contains(key)) {
            nodes_[i].pn = 0;
            nodes_[i].dn = kInfinity;
        } else if (tables_.disproven.contains(key)) {
            nodes_[i].pn = kInfinity;
            nodes_[i].dn = 0;
        }
    }

    // Descend to the most-proving node, expand it, and update the path back up. The
    // board follows the path down and is restored on the way up.
    void step() {
        std::vector<int> path{0};
        int i = 0;
        while (nodes_[i].expanded) {
            const Node& n = nodes_[i];
            // Only open children: a settled one has nothing left to expand.
            int best = -1;
            for (int c = n.first_child; c < n.first_child + n.child_count; ++c) {
                if (nodes_[c].pn == 0 || nodes_[c].dn == 0) continue;
                const bool better =
                    best < 0 || (n.is_or ? nodes_[c].pn < nodes_[best].pn : nodes_[c].dn < nodes_[best].dn);
                if (better) best = c;
            }
            place(nodes_[best], colour_of(nodes_[best]));
            i = best;
            path.push_back(i);
        }
        expand(i);
        for (int k = static_cast<int>(path.size()) - 1; k >= 0; --k) {
            update(path[k]);
            if (k > 0) place(nodes_[path[k]], 0);
        }
    }

    void expand(int i) {
        ++stats_.expansions;
        ++tables_.expansions;
        nodes_[i].expanded = true;
        if (nodes_[i].is_or) {
            expand_or(i);
        } else {
            expand_and(i);
        }
    }

    void expand_or(int i) { add_children(i, black_candidates(limits_.black_moves), false); }

    void expand_and(int i) {
        // Black's move itself made five: nothing to answer.
        const int m = nodes_[i].move;
        auto& stone = game_state.board[m / 15][m % 15];
        stone = 0;
        const bool five = go(m / 15, m % 15, 1, 2) == 1;
        stone = 1;
        if (five) {
            add_children(i, {}, true);
            return;
        }
        const ReplyNeeds needs = replies_needing_book(tables_, limits_.walk, stats_.walk);
        nodes_[i].lost = needs.lost;
        add_children(i, needs.cells, true);
        for (int c = nodes_[i].first_child; c < nodes_[i].first_child + nodes_[i].child_count; ++c) {
            place(nodes_[c], 2);
            settle_or(c);
            place(nodes_[c], 0);
        }
    }

    void add_children(int i, const std::vector<int>& moves, bool children_or) {
        nodes_[i].first_child = static_cast<int>(nodes_.size());
        nodes_[i].child_count = static_cast<int>(moves.size());
        for (const int m : moves) {
            Node c;
            c.parent = i;
            c.move = static_cast<int16_t>(m);
            c.is_or = children_or;
            nodes_.push_back(c);
        }
    }

    // Recomputes an expanded node's numbers from its children and records a settled
    // black-to-move position in the tables. The board holds the node's position.
    void update(int i) {
        Node& n = nodes_[i];
        if (!n.expanded) return;
        if (n.lost || (n.is_or && n.child_count == 0)) {
            n.pn = kInfinity;  // white makes five, or black has no candidate
            n.dn = 0;
        } else if (n.child_count == 0) {
            n.pn = 0;  // no reply needs the book: a leaf of the book
            n.dn = kInfinity;
        } else {
            n.pn = n.is_or ? kInfinity : 0;
            n.dn = n.is_or ? 0 : kInfinity;
            for (int c = n.first_child; c < n.first_child + n.child_count; ++c) {
                const Node& k = nodes_[c];
                if (n.is_or) {
                    n.pn = std::min(n.pn, k.pn);
                    n.dn = sum_numbers(n.dn, k.dn);
                } else {
                    n.pn = sum_numbers(n.pn, k.pn);
                    n.dn = std::min(n.dn, k.dn);
                }
            }
        }
        if (n.is_or) record_or(i);
    }

    void record_or(int i) {
        const Node& n = nodes_[i];
        if (n.pn != 0 && n.dn != 0) return;
        const CanonicalKey ck = canonical_key();
        if (n.dn == 0) {
            add_entry(tables_, {TableKind::kDisproven, ck.key, 0});
            return;
        }
        if (tables_.proven.contains(ck.key)) return;
        for (int c = n.first_child; c < n.first_child + n.child_count; ++c) {
            if (nodes_[c].pn != 0) continue;
            int u = 0;
            int v = 0;
            spin_point(nodes_[c].move / 15, nodes_[c].move % 15, u, v, ck.type);  // (board → canonical)
            add_entry(tables_, {TableKind::kProven, ck.key, static_cast<uint8_t>(cell_index(u, v))});
            return;
        }
    }

    ProofTables& tables_;
    const SearchLimits& limits_;
    SearchStats& stats_;
    std::vector<Node> nodes_;
};

}  // namespace

SearchResult prove_position(ProofTables& tables, const SearchLimits& limits, SearchStats& stats) {
    return Search(tables, limits, stats).run();
}

}  // namespace quorlan
