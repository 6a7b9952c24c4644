/*
 * Takes the last two moves off a hole and tries black's candidates on the position left, storing
 * the first that holds. The trial stones go on the global game board, which the key and reply
 * functions read too, so each must come off before the next.
 */
#include "tools/bookgen/answer_mend.h"

#include <unordered_set>

#include "book/board_symmetry.h"
#include "game/game_state.h"
#include "tools/bookgen/book_replies.h"
#include "tools/bookgen/move_candidates.h"
#include "tools/bookgen/position_key.h"

namespace quorlan {
namespace {

void put(int cell, int colour) {
    game_state.board[cell / 15][cell % 15] = static_cast<uint8_t>(colour);
}

}  // namespace

int mend_holes(ProofTables& tables, LeafStats& stats, const std::vector<std::vector<int>>& open,
               std::size_t hole_length, int candidates) {
    int mended = 0;
    std::unordered_set<uint64_t> weighed;  // holes share their proven position
    for (const auto& line : open) {
        if (line.size() < hole_length) continue;
        for (auto& column : game_state.board) column.fill(0);
        // A hole of 6 moves leaves 4 stones here, black to move.
        for (std::size_t i = 0; i + 2 < line.size(); ++i) put(line[i], i % 2 == 0 ? 1 : 2);
        const CanonicalKey ck = canonical_key();
        if (!tables.proven.contains(ck.key) || !weighed.insert(ck.key).second) continue;
        for (const int move : black_candidates(candidates)) {
            put(move, 1);
            const OpenReplies replies = open_replies(tables, move, stats);
            put(move, 0);
            // Both tests count: when white can make five, unproven is empty too.
            const bool sound = !replies.refuted && replies.unproven.empty();
            if (sound) {
                int u = 0;
                int v = 0;
                // ck was taken before the trial stone, so its type turns the move into the stored
                // orientation.
                spin_point(move / 15, move % 15, u, v, ck.type);  // (board → canonical)
                tables.proven.assign(ck.key, static_cast<uint8_t>(cell_index(u, v)));
                ++mended;
                break;
            }
        }
    }
    for (auto& column : game_state.board) column.fill(0);
    return mended;
}

}  // namespace quorlan
