#include "tools/bookgen/open_split.h"

#include <algorithm>
#include <unordered_set>

#include "game/game_state.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

constexpr int kBlack = 1;
constexpr int kWhite = 2;

void set_board(const std::vector<int>& moves) {
    for (auto& column : game_state.board) column.fill(0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        game_state.board[moves[i] / 15][moves[i] % 15] = static_cast<uint8_t>(i % 2 == 0 ? kBlack : kWhite);
    }
}

struct Deeper {
    std::vector<std::vector<int>> positions;
    int rivals = 0;  // other candidates that leave as few unproven replies
};

// The deeper positions of the position on the board (moves lead to it): the unproven
// replies to black's candidate that leaves the fewest of them and none disproven, so
// that the workers go where the proof is nearest.
Deeper deeper(ProofTables& tables, LeafStats& stats, const std::vector<int>& moves, int candidates) {
    Deeper d;
    int best_move = -1;
    std::vector<int> best_replies;
    for (const int m : black_candidates(candidates)) {
        game_state.board[m / 15][m % 15] = kBlack;
        OpenReplies open = open_replies(tables, m, stats);
        game_state.board[m / 15][m % 15] = 0;
        // A reply black has no answer to refutes the move, however few others it leaves.
        if (open.refuted) continue;
        std::vector<int> unproven = std::move(open.unproven);
        if (best_move < 0 || unproven.size() < best_replies.size()) {
            best_move = m;
            best_replies = std::move(unproven);
            d.rivals = 0;
        } else if (unproven.size() == best_replies.size()) {
            ++d.rivals;
        }
        if (best_replies.empty()) break;
    }
    for (const int w : best_replies) {
        std::vector<int> line = moves;
        line.push_back(best_move);
        line.push_back(w);
        d.positions.push_back(std::move(line));
    }
    return d;
}

// A position whose best move leaves a single reply unproven would search the same tree
// as the position after that reply, move for move: the deeper one stands for it. Not
// where another move leaves a single reply too (H8 Cb G9 Ca: Fa, I7 and J6 each leave one
// block): a search there turns to the other move once the first one's line grows hard,
// and with only the deeper position handed out no worker would. moves becomes the
// position that stands for it; returns that position's deeper ones.
std::vector<std::vector<int>> follow_single_reply(ProofTables& tables, LeafStats& stats,
                                                  std::vector<int>& moves, int candidates) {
    for (;;) {
        set_board(moves);
        Deeper d = deeper(tables, stats, moves, candidates);
        if (d.positions.size() != 1 || d.rivals > 0) return std::move(d.positions);
        moves = std::move(d.positions[0]);
    }
}

}  // namespace

std::vector<std::vector<int>> split_open(ProofTables& tables, LeafStats& stats,
                                         const std::vector<std::vector<int>>& open, std::size_t wanted,
                                         int candidates) {
    // Open positions below different ones meet by transposition (H8 C9 G9 Ca and
    // H8 Ca G9 C9): one task each, or two workers search the same tree.
    std::vector<std::vector<int>> tasks;
    std::vector<std::vector<std::vector<int>>> below;  // each task's deeper positions
    std::unordered_set<uint64_t> listed;
    for (std::vector<int> moves : open) {
        std::vector<std::vector<int>> next = follow_single_reply(tables, stats, moves, candidates);
        set_board(moves);
        if (!listed.insert(canonical_key().key).second) continue;
        tasks.push_back(std::move(moves));
        below.push_back(std::move(next));
    }
    // Each task's deeper positions, level by level: a position with one open line left
    // below it gets its share of the workers down that line, not one for it all.
    for (auto& lines : below) {
        // The first level holds one reply per symmetry class; below it, lines from
        // different parents may meet.
        std::unordered_set<uint64_t> seen;
        for (const auto& line : lines) {
            set_board(line);
            seen.insert(canonical_key().key);
        }
        // lines grows as it is read. A deeper position with a single reply open below it
        // gives its place to the position after that reply, as an open position does, or
        // two workers search one tree (H8 G8 G9 Fa and H8 G8 G9 Fa H7 H6).
        for (std::size_t i = 0; i < lines.size() && lines.size() < wanted;) {
            std::vector<int> from = lines[i];
            const std::size_t stones = from.size();
            std::vector<std::vector<int>> next = follow_single_reply(tables, stats, from, candidates);
            if (from.size() != stones) {
                set_board(from);
                if (!seen.insert(canonical_key().key).second) {
                    lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
                    continue;
                }
                lines[i] = std::move(from);
            }
            for (auto& line : next) {
                set_board(line);
                if (seen.insert(canonical_key().key).second) lines.push_back(std::move(line));
            }
            ++i;
        }
    }
    // Taken in turn from each open position's deeper ones, so that the hard positions
    // late in the list get workers as well.
    for (std::size_t i = 0; tasks.size() < wanted; ++i) {
        bool any = false;
        for (auto& lines : below) {
            if (i >= lines.size() || tasks.size() >= wanted) continue;
            any = true;
            set_board(lines[i]);
            if (listed.insert(canonical_key().key).second) tasks.push_back(std::move(lines[i]));
        }
        if (!any) break;
    }
    set_board({});
    return tasks;
}

}  // namespace quorlan
