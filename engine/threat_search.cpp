#include "engine/threat_search.h"

#include <algorithm>
#include <cassert>

#include "engine/ai.h"
#include "engine/pattern_tables.h"
#include "engine/point_queries.h"
#include "engine/search_primitives.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

int32_t vc_clock_countdown = 0;

int32_t vc(AI& ai, bool top) {
    const EngineBoard& b = *ai.engine_board;
    const int32_t ply = ai.ply_count;
    const int me = b.side_to_move;
    const int opp = b.opponent;

    ai.nodes += 1;

    // Only the top-level nodes read and write the table, and only for mate values.
    TtEntry* entry = nullptr;
    if (top) {
        const bool hit =
            ai.tt->probe(static_cast<uint32_t>(b.hash), static_cast<uint32_t>(b.hash >> 32), entry);
        if (hit && is_mate_score(entry->value)) return entry_value(*entry, ply);
    }

    const int32_t t = terminal_score(ai);
    if (t != 0) {
        ai.max_ply = std::max(ai.max_ply, ply);
        return t;
    }
    if (ply > ai.vc_limit) {
        ai.max_ply = std::max(ai.max_ply, ply);
        return 0;
    }

    // The opponent's four must be blocked first; the attacker may only block with a four.
    if (ai.type_count[opp][kTypeFive] > 0) {
        const uint16_t last = b.move_count > 0 ? b.move_stack[b.move_count - 1] : 0;
        const uint16_t block = five_point(ai, last, opp);
        assert(is_empty_cell(b, block));
        if (!is_empty_cell(b, block)) return 0;
        if (me == ai.vc_side && ai.point_records[block].point_type[me] < kTypeFour) {
            ai.max_ply = std::max(ai.max_ply, ply);
            return 0;
        }
        ai.make_move(block, MoveMode::quick);
        const int32_t v = -vc(ai, top);
        ai.unmake_move(MoveMode::quick);
        return v;
    }

    if (ai.type_count[me][7] == 0 && ai.type_count[me][8] == 0 && ai.type_count[me][9] == 0) {
        ai.max_ply = std::max(ai.max_ply, ply);
        return 0;
    }

    // Clock, on every 7001st node that gets here.
    if (--vc_clock_countdown < 0) {
        vc_clock_countdown = 7000;
        if (clock_ms() - ai.start_time > think_budget()) {
            if (_5.debuginfo) log_message("mm:time out terminate vc\r\n");
            ai.stop = 1;
            return 0;
        }
    }

    ai.expanded += 1;
    MoveList& list = ai.move_lists[ply];
    list.reset_list();
    if (top) {
        gen_fours(ai, list);
    } else {
        gen_near_fours(ai, list, line_offsets.data(), static_cast<int>(line_offsets.size()));
    }
    if (list.entries.empty()) return 0;
    sort_moves(list);

    // Each four with its forced block; two plies, so the child's value is already ours.
    int32_t best = kNoScore;
    uint16_t best_move = 0;
    for (list.read_index = 0; list.read_index < list.entries.size(); ++list.read_index) {
        const uint16_t m = list.entries[list.read_index].move;
        ai.make_move(m, MoveMode::quick);
        const uint16_t block = five_point(ai, m, me);
        assert(is_empty_cell(b, block));
        if (!is_empty_cell(b, block)) {
            ai.unmake_move(MoveMode::quick);
            continue;
        }
        ai.make_move(block, MoveMode::quick);
        const int32_t v = vc(ai, false);
        ai.unmake_move(MoveMode::quick);
        ai.unmake_move(MoveMode::quick);
        if (v > best) {
            best = v;
            best_move = m;
            if (v >= kWinThreshold) break;
        }
        if (ai.stop) break;
    }

    // A four that turns out badly is a failed attempt, not a loss.
    if (best <= kLossThreshold) best = 0;
    if (top && !ai.stop && best >= kWinThreshold) {
        store_entry(*entry, b.hash, best_move, best, 0, kBoundExact, ply, ai.tt->generation);
    }
    return best;
}

}  // namespace quorlan
