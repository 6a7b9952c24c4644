#include "tools/bookgen/proof_search.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <unordered_map>
#include <vector>

#include "book/board_symmetry.h"
#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kBlack = 1;
constexpr int kWhite = 2;

// A settled number; sums of open numbers stop one below it, so "very many" is never
// mistaken for "impossible".
constexpr uint32_t kInfinity = 1u << 30;

uint32_t sum_numbers(uint32_t a, uint32_t b) {
    if (a == kInfinity || b == kInfinity) return kInfinity;
    return std::min(kInfinity - 1, a + b);
}

// A child's threshold from its parent's: the parent's threshold less what the other
// children contribute, never below the child's own number nor above infinity.
uint32_t share(uint32_t threshold, uint32_t total, uint32_t own) {
    const uint64_t t = uint64_t{threshold} + own - std::min<uint64_t>(total, uint64_t{threshold} + own);
    return static_cast<uint32_t>(std::min<uint64_t>(kInfinity, std::max<uint64_t>(t, own)));
}

// The 1 + epsilon trick: a child searched until it is a quarter worse than its best
// sibling, not just one worse, so the search does not jump between near-equal children.
uint32_t sibling_bound(uint32_t second) {
    if (second >= kInfinity) return kInfinity;
    return std::min(kInfinity, std::max(second + 1, second + second / 4));
}

struct Numbers {
    uint32_t pn = 1;
    uint32_t dn = 1;
};

// A node's children as the search listed them: moves in the canonical orientation of
// the node's position, the canonical keys of the positions they lead to; for an AND
// node also whether white makes five and the leaf verdicts the replies rest on.
struct Children {
    std::vector<uint8_t> moves;
    std::vector<uint64_t> keys;
    std::vector<uint64_t> leaves;
    bool lost = false;
    // An AND node's list cut short when its parent was expanded; an OR node's list that
    // stopped at a candidate leaving few replies open.
    bool complete = true;
};

// Replies a black candidate may leave open before its listing stops: its proof number
// is then a lower bound, and the rest is listed when the search visits it.
constexpr int kCandidateReplies = 12;

// A candidate that leaves at most this many replies open ends the listing of the
// others: they cost hundreds of solver calls each, and are listed only once the
// listed ones lose their promise.
constexpr uint32_t kPromising = 3;

void put(int cell, int colour) {
    game_state.board[cell / 15][cell % 15] = static_cast<uint8_t>(colour);
}

// A cell between the board and the canonical orientation of the board's position.
int to_canonical(int cell, int type) {
    int u = 0;
    int v = 0;
    spin_point(cell / 15, cell % 15, u, v, type);  // (board → canonical)
    return cell_index(u, v);
}
int to_board(int cell, int type) {
    int x = 0;
    int y = 0;
    spin_point(cell / 15, cell % 15, x, y, get_spin_type_back(type));  // (canonical → board)
    return cell_index(x, y);
}

std::array<int, 226> filled_killers() {
    std::array<int, 226> k{};
    k.fill(-1);
    return k;
}

class Search {
  public:
    Search(ProofTables& tables, const SearchLimits& limits, SearchStats& stats)
        : tables_(tables), limits_(limits), stats_(stats), start_(Clock::now()), last_report_(start_) {}

    SearchResult run() {
        const Numbers root = mid(true, kInfinity, kInfinity, -1, 0);
        stats_.entries = numbers_.size();
        stats_.root_pn = root.pn;
        stats_.root_dn = root.dn;
        if (root.pn == 0) return SearchResult::kProven;
        if (root.dn == 0) return SearchResult::kDisproven;
        return SearchResult::kOpen;
    }

  private:
    // The multiple-iterative-deepening step of df-pn: searches below the position on the
    // board until its numbers reach the thresholds. last is the move that led here.
    Numbers mid(bool is_or, uint32_t thpn, uint32_t thdn, int last, int depth) {
        stats_.depth = std::max(stats_.depth, depth);
        const CanonicalKey ck = canonical_key();
        if (is_or) {
            if (tables_.proven.contains(ck.key)) return {0, kInfinity};
            if (tables_.disproven.contains(ck.key)) return {kInfinity, 0};
        }
        Children kids = children(is_or, ck, last, depth);
        for (;;) {
            // Step 1: the node's numbers from its children's.
            Numbers n{is_or ? kInfinity : 0, is_or ? 0 : kInfinity};
            if (kids.lost) n = {kInfinity, 0};
            int best = -1;
            uint32_t best_value = kInfinity;
            uint32_t second = kInfinity;
            for (std::size_t i = 0; i < kids.keys.size() && !kids.lost; ++i) {
                const Numbers c = lookup(kids.keys[i], !is_or);
                if (is_or) {
                    n.pn = std::min(n.pn, c.pn);
                    n.dn = sum_numbers(n.dn, c.dn);
                } else {
                    n.pn = sum_numbers(n.pn, c.pn);
                    n.dn = std::min(n.dn, c.dn);
                }
                // OR nodes follow the least proof number, AND nodes the least disproof number.
                const uint32_t value = is_or ? c.pn : c.dn;
                if (best < 0 || value < best_value) {
                    second = best < 0 ? kInfinity : best_value;
                    best = static_cast<int>(i);
                    best_value = value;
                } else {
                    second = std::min(second, value);
                }
            }
            // A short candidate list stands for the full one while its best stays promising;
            // a disproof needs every candidate.
            if (is_or && !kids.complete && n.pn > kPromising) {
                kids = black_moves(ck, depth, true);
                children_[ck.key] = kids;
                continue;
            }
            // Step 2: settled, or past the thresholds, or out of time: back to the parent.
            if (n.pn == 0 || n.dn == 0 || n.pn >= thpn || n.dn >= thdn || stopped()) {
                store(ck.key, n);
                if (is_or && (n.pn == 0 || n.dn == 0)) record_or(ck, kids, n, depth);
                return n;
            }
            // Step 3: the most-proving child, with thresholds that send the search back
            // here as soon as a sibling looks better.
            const Numbers c = lookup(kids.keys[best], !is_or);
            uint32_t child_pn = 0;
            uint32_t child_dn = 0;
            if (is_or) {
                child_pn = std::min(thpn, sibling_bound(second));
                child_dn = share(thdn, n.dn, c.dn);
            } else {
                child_pn = share(thpn, n.pn, c.pn);
                child_dn = std::min(thdn, sibling_bound(second));
            }
            const int move = to_board(kids.moves[best], ck.type);
            put(move, is_or ? kBlack : kWhite);
            mid(!is_or, child_pn, child_dn, move, depth + 1);
            put(move, 0);
        }
    }

    Numbers lookup(uint64_t key, bool is_or) const {
        if (is_or) {
            if (tables_.proven.contains(key)) return {0, kInfinity};
            if (tables_.disproven.contains(key)) return {kInfinity, 0};
        }
        const auto it = numbers_.find(key);
        return it == numbers_.end() ? Numbers{} : it->second;
    }

    void store(uint64_t key, Numbers n) {
        if (numbers_.size() + children_.size() >= limits_.max_entries) {
            numbers_.clear();
            children_.clear();
        }
        numbers_[key] = n;
    }

    bool stopped() {
        if (stop_) return true;
        const auto now = Clock::now();
        if (limits_.report && now - last_report_ > std::chrono::duration<double>(limits_.report_seconds)) {
            last_report_ = now;
            limits_.report();
        }
        stop_ = std::chrono::duration<double>(now - start_).count() > limits_.seconds;
        return stop_;
    }

    // The node's children, listed once and kept (listing costs solver calls). A short
    // candidate list is lengthened by mid, when it must be.
    Children children(bool is_or, const CanonicalKey& ck, int last, int depth) {
        if (const auto it = children_.find(ck.key); it != children_.end() && (it->second.complete || is_or)) {
            return it->second;
        }
        ++stats_.expansions;
        ++tables_.expansions;
        Children kids;
        if (is_or) {
            // The root is listed in full: it is listed once a search, and a candidate there
            // whose replies other searches have proven since wins at once, where a short
            // list led by one that stays promising would never reach it.
            kids = black_moves(ck, depth, depth == 0);
        } else {
            kids = white_replies(ck, last);
        }
        children_[ck.key] = kids;
        return kids;
    }

    // Black's candidates, each with its AND node listed at once: the number of replies
    // it leaves open is its initial proof number.
    Children black_moves(const CanonicalKey& ck, int depth, bool all = false) {
        std::vector<int> moves = black_candidates(limits_.black_moves, limits_.quiet_moves);
        // The answer that proved the last position at this depth goes first: after a
        // white reply far from the fight black's plan is usually the same, and a first
        // candidate proven at once spares the listing of all the others.
        const int killer = killers_[depth];
        const bool forced = !five_points(kBlack, 1).empty() || !five_points(kWhite, 1).empty();
        if (killer >= 0 && !forced && game_state.board[killer / 15][killer % 15] == 0) {
            moves.erase(std::remove(moves.begin(), moves.end(), killer), moves.end());
            moves.insert(moves.begin(), killer);
        }
        // Where the checker refuted the solver's line, its first move is still the
        // likeliest answer; the book must only take it over.
        if (tables_.distrusted.contains(ck.key)) {
            const uint8_t m = solver_move(tables_, stats_.leaf);
            if (m != kNoWin && std::find(moves.begin(), moves.end(), m) == moves.end())
                moves.insert(moves.begin(), m);
        }
        Children kids;
        for (const int m : moves) {
            const bool five = go(m / 15, m % 15, kBlack, kWhite) == 1;
            put(m, kBlack);
            const CanonicalKey child = canonical_key();
            kids.moves.push_back(static_cast<uint8_t>(to_canonical(m, ck.type)));
            kids.keys.push_back(child.key);
            if (five) {
                numbers_[child.key] = {0, kInfinity};
                children_[child.key] = Children{};
            } else if (!children_.contains(child.key)) {
                const Children replies = white_replies(child, m, kCandidateReplies);
                children_[child.key] = replies;
                const auto open = static_cast<uint32_t>(replies.keys.size());
                numbers_.try_emplace(child.key, replies.lost ? Numbers{kInfinity, 0}
                                                : open == 0  ? Numbers{0, kInfinity}
                                                             : Numbers{open, 1});
            }
            const uint32_t pn = lookup(child.key, false).pn;
            put(m, 0);
            // A candidate proven at once proves this node: the others need no listing.
            if (pn == 0) {
                kids.moves = {kids.moves.back()};
                kids.keys = {kids.keys.back()};
                break;
            }
            if (!all && pn <= kPromising && kids.keys.size() < moves.size()) {
                kids.complete = false;
                break;
            }
        }
        return kids;
    }

    Children white_replies(const CanonicalKey& ck, int last, int limit = 225) {
        const ReplyNeeds needs = replies_needing_book(tables_, last, stats_.leaf, limit);
        Children kids;
        kids.lost = needs.lost;
        kids.complete = needs.complete;
        kids.leaves = needs.leaves;
        for (const int m : needs.cells) {
            put(m, kWhite);
            kids.moves.push_back(static_cast<uint8_t>(to_canonical(m, ck.type)));
            kids.keys.push_back(canonical_key().key);
            put(m, 0);
        }
        return kids;
    }

    // A settled black-to-move position enters the tables; a proof with its answer and
    // the leaf verdicts under the answer, so the writer lists the same replies.
    void record_or(const CanonicalKey& ck, const Children& kids, Numbers n, int depth) {
        if (n.dn == 0) {
            add_entry(tables_, {TableKind::kDisproven, ck.key, 0});
            return;
        }
        if (tables_.proven.contains(ck.key)) return;
        for (std::size_t i = 0; i < kids.keys.size(); ++i) {
            if (lookup(kids.keys[i], false).pn != 0) continue;
            std::vector<uint64_t> leaves;
            if (const auto it = children_.find(kids.keys[i]); it != children_.end()) {
                leaves = it->second.leaves;
            } else {
                // The list was cleared with the table: list the answer's replies again.
                const int m = to_board(kids.moves[i], ck.type);
                put(m, kBlack);
                leaves = replies_needing_book(tables_, m, stats_.leaf).leaves;
                put(m, 0);
            }
            for (const uint64_t leaf : leaves) keep_leaf(tables_, leaf);
            add_entry(tables_, {TableKind::kProven, ck.key, kids.moves[i]});
            killers_[depth] = to_board(kids.moves[i], ck.type);
            ++stats_.proven;
            return;
        }
    }

    ProofTables& tables_;
    const SearchLimits& limits_;
    SearchStats& stats_;
    std::unordered_map<uint64_t, Numbers> numbers_;
    std::unordered_map<uint64_t, Children> children_;
    std::array<int, 226> killers_ = filled_killers();  // by depth below the root, -1 for none
    Clock::time_point start_;
    Clock::time_point last_report_;
    bool stop_ = false;
};

}  // namespace

SearchResult prove_position(ProofTables& tables, const SearchLimits& limits, SearchStats& stats) {
    return Search(tables, limits, stats).run();
}

}  // namespace quorlan
