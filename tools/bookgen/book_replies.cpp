#include "tools/bookgen/book_replies.h"

#include <algorithm>
#include <unordered_set>

#include "game/game_state.h"
#include "solver/move_judgement.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/relevance_zone.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

}  // namespace

ReplyNeeds replies_needing_book(ProofTables& tables, int last, LeafStats& stats, int limit) {
    ReplyNeeds needs;
    // Black's move itself made five: nothing to answer.
    auto& black_stone = game_state.board[last / 15][last % 15];
    black_stone = 0;
    const bool five = go(last / 15, last % 15, kBlack, kWhite) == 1;
    black_stone = kBlack;
    if (five) return needs;
    if (!five_points(kWhite, 1).empty()) {
        needs.lost = true;
        return needs;
    }
    std::vector<int> replies;
    bool test_each = true;
    if (const auto fives = five_points(kBlack, 2); fives.size() >= 2) {
        return needs;
    } else if (fives.size() == 1) {
        replies = fives;
    } else {
        // The null-move test: the board as it stands, black to move again. Its stone
        // count (one black stone more than white's) keeps its key apart from every
        // position of a game.
        needs.leaves.push_back(exact_key());
        const uint8_t threat = solver_move(tables, stats);
        needs.threat = threat != kNoWin;
        test_each = needs.threat;
        if (needs.threat) {
            replies = relevance_zone(threat, last);
        } else {
            for (int cell = 0; cell < 225; ++cell)
                if (game_state.board[cell / 15][cell % 15] == 0) replies.push_back(cell);
        }
        // A position the checker refuted needs the book wherever it lies.
        if (test_each && !tables.distrusted.empty()) {
            for (int cell = 0; cell < 225; ++cell) {
                auto& stone = game_state.board[cell / 15][cell % 15];
                if (stone != 0) continue;
                stone = kWhite;
                if (tables.distrusted.contains(canonical_key().key)) replies.push_back(cell);
                stone = 0;
            }
            std::sort(replies.begin(), replies.end());
            replies.erase(std::unique(replies.begin(), replies.end()), replies.end());
        }
    }

    std::unordered_set<uint64_t> classes;
    for (const int cell : replies) {
        // Only listings that cost solver calls stop early; the rest is free and its
        // length tells the search how little the move threatens.
        if (test_each && static_cast<int>(needs.cells.size()) >= limit) {
            needs.complete = false;
            break;
        }
        auto& stone = game_state.board[cell / 15][cell % 15];
        stone = kWhite;
        bool needed = true;
        if (test_each) {
            needs.leaves.push_back(exact_key());
            needed = !solver_leaf(tables, stats);
        }
        if (needed && classes.insert(canonical_key().key).second) needs.cells.push_back(cell);
        stone = 0;
    }
    return needs;
}

OpenReplies open_replies(ProofTables& tables, int last, LeafStats& stats) {
    const ReplyNeeds needs = replies_needing_book(tables, last, stats);
    OpenReplies open;
    open.refuted = needs.lost;
    for (const int w : needs.cells) {
        game_state.board[w / 15][w % 15] = 2;
        const uint64_t key = canonical_key().key;
        open.refuted = open.refuted || tables.disproven.contains(key);
        if (!tables.proven.contains(key)) open.unproven.push_back(w);
        game_state.board[w / 15][w % 15] = 0;
    }
    return open;
}

}  // namespace quorlan
