#include "engine/iterative_deepening.h"

#include <algorithm>
#include <cstdio>
#include <iterator>

#include "engine/ai.h"
#include "engine/alpha_beta.h"
#include "engine/point_queries.h"
#include "engine/search_primitives.h"
#include "engine/thinking_display.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

namespace {

constexpr auto kRelaxed = std::memory_order_relaxed;

// Seconds since the think began, as the log lines print them.
double think_seconds(const AI& ai) {
    return static_cast<float>(clock_ms() - ai.start_time) * 0.001f;
}

char column_of(uint16_t m) {
    return column_char(cell_x(m));
}
char row_of(uint16_t m) {
    return row_char(cell_y(m));
}

// Puts cell m on the thinking marker.
void show_cell(AI& ai, uint16_t m) {
    ai.last_shown = m;
    thinking_display.show_point.store(1, kRelaxed);
    thinking_display.point_x.store(cell_x(m), kRelaxed);
    thinking_display.point_y.store(cell_y(m), kRelaxed);
    request_repaint();
}

// Publishes the whole root list with its lost marks and the move about to be searched.
void publish_root(const AI& ai, const MoveList& list, int index) {
    ThinkingDisplay& d = thinking_display;
    d.root_index.store(index, kRelaxed);
    const int n = std::min<int>(static_cast<int>(list.entries.size()), kRootTableSize);
    for (int i = 0; i < n; ++i) {
        const uint16_t m = list.entries[i].move;
        d.root_table[i].cell.store(m, kRelaxed);
        d.root_table[i].lost.store(ai.point_records[m].root_mark, kRelaxed);
    }
    d.root_count.store(n, kRelaxed);
}

}  // namespace

const char* win_tag(int32_t v) {
    if (v >= kWinThreshold) return "[赢ing]";
    if (v <= kLossThreshold) return "[败ing]";
    return "";
}

uint16_t deepen(AI& ai, std::string& note) {
    const EngineBoard& b = *ai.engine_board;
    ai.last_shown = -1;
    uint16_t best_move = 0;
    int32_t best_value = kNoScore;
    ai.iteration_depth = 0;
    thinking_display.show_point.store(0, kRelaxed);
    ai.move_lists[0].reset_list();
    const int64_t budget = int64_t{think_budget()};

    // Iterations of rising nominal depth.
    int depth = 2;
    for (; depth <= ai.max_depth; ++depth) {
        if (depth > b.cell_count - b.move_count + 2) break;
        const int32_t iteration_start = clock_ms();
        ai.iteration_depth = depth;
        RootResult r = search_root(ai, depth, -kRootWindow, kRootWindow);
        if (!is_empty_cell(b, r.move)) {
            if (_5.debuginfo) log_message("mm:!isEmpty!\r\n");
            break;
        }
        if (r.value == kNoRootValue) r.value = best_value;
        best_move = r.move;
        best_value = r.value;

        // After 70 % of the budget another iteration starts only if the last one took
        // less than 2/9 of the budget.
        const int32_t now = clock_ms();
        const int64_t elapsed = now - ai.start_time;
        const bool out_of_time =
            elapsed > budget * 70 / 100 && int64_t{now - iteration_start} * 45 >= budget * 10;
        const bool finish = out_of_time || ai.stop || is_mate_score(best_value);
        log_message("mm:depth %d-%d best[%c%c] val %d%s node %d sec %2.1f\r\n", depth, ai.max_ply,
                    column_of(best_move), row_of(best_move), best_value, win_tag(best_value), ai.nodes,
                    think_seconds(ai));
        if (finish) {
            if (_5.debuginfo) {
                log_message("mm:fs break  %d %d %d\r\n", ai.stop ? 1 : 0, best_value, out_of_time ? 1 : 0);
            }
            break;
        }
    }

    // The engine always answers with a point while the board has a candidate cell.
    if (!is_empty_cell(b, best_move)) {
        best_move = best_line_point(ai);
        best_value = 0;
    }

    // The best line, as far as the table knows it.
    BestLine line;
    best_line(ai, line, best_move, depth);
    // Built in place: the think allocates nothing.
    char text[32 + 4 * std::size(line.moves)];
    int length = std::snprintf(text, sizeof text, "BESTLINE[%d]:", line.count);
    for (int i = 0; i < line.count; ++i) {
        const int x = cell_x(line.moves[i]);
        const int y = cell_y(line.moves[i]);
        if (static_cast<uint8_t>(x) > 14 || static_cast<uint8_t>(y) > 14) {
            F5_PRINT_P("BESTLINE:ERROR[%d- %d]\r\n", x, y);
            break;
        }
        length += std::snprintf(text + length, sizeof text - length, "[%c%c]", column_char(x), row_char(y));
    }
    log_message("%s\r\n", text);

    thinking_display.root_index.store(0, kRelaxed);
    thinking_display.root_count.store(0, kRelaxed);
    thinking_display.show_point.store(0, kRelaxed);
    note = "mm";
    return best_move;
}

RootResult search_root(AI& ai, int32_t depth, int32_t alpha, int32_t beta) {
    const EngineBoard& b = *ai.engine_board;
    ai.nodes += 1;
    uint16_t best_move = 0;
    int32_t best_value = kNoScore;
    bool pending_show = false;

    // Table.
    TtEntry* entry = nullptr;
    const uint32_t low = static_cast<uint32_t>(b.hash);
    const uint32_t key = static_cast<uint32_t>(b.hash >> 32);
    const bool hit = ai.tt->probe(low, key, entry);
    if (hit && entry_cuts(*entry, depth, alpha, beta, 0)) {
        show_cell(ai, entry->move);
        return {entry->move, entry_value(*entry, 0)};
    }

    // Root moves: a win in hand or a lost position needs no search.
    MoveList& list = ai.move_lists[0];
    list.hash_move = hit ? entry->move : 0;
    const int verdict = root_moves(ai, list);
    if (verdict == 1 || verdict == 2) return {list.entries[0].move, list.entries[0].key};
    if (list.entries.size() == 1) {
        if (_5.debuginfo) log_message("mm:terminate moveCount 1\r\n");
        ai.stop = 1;
        TtEntry* again = nullptr;
        const int32_t value = ai.tt->probe(low, key, again) ? entry_value(*again, 0) : evaluate(ai);
        return {list.entries[0].move, value};
    }

    ai.expanded += 1;
    const float child_depth = static_cast<float>(depth - depth_step(ai));
    int n_ok = 0;  // moves searched that do not lose
    uint8_t bound = kBoundUpper;
    ai.eval_at_ply[0] = raw_eval(ai);
    ai.root_depth = depth;
    int index = 0;

    for (ScoredMove& e : list.entries) {
        publish_root(ai, list, index);
        index += 1;
        request_repaint();
        PointRecord& rec = ai.point_records[e.move];
        if (rec.root_mark) continue;
        if (pending_show) {
            show_cell(ai, e.move);
            pending_show = false;
        }

        ai.make_move(e.move, MoveMode::full);
        int32_t v;
        if (bound == kBoundExact) {
            v = -alpha_beta(ai, child_depth, -alpha - 1, -alpha, false);
            if (alpha < v && v < beta) v = -alpha_beta(ai, child_depth, -beta, -alpha, true);
        } else {
            v = -alpha_beta(ai, child_depth, -beta, -alpha, true);
        }
        ai.unmake_move(MoveMode::full);

        if (ai.stop) {
            // Interrupted: keep the best non-losing move if one was completed; if only
            // losing moves were, take the interrupted one with the previous value.
            log_message("mm:depth %d-%d break at %d node %d sec %2.1f\r\n", depth, ai.max_ply, index - 1,
                        ai.nodes, think_seconds(ai));
            if (n_ok == 0) {
                if (best_value >= -30000) {
                    best_value = kNoRootValue;
                    best_move = e.move;
                } else {
                    best_move = 0;
                }
            }
            break;
        }

        // New keys for the next iteration's stable sort.
        if (v <= kLossThreshold) {
            rec.root_mark = 1;
            e.key = -v;
        } else {
            n_ok += 1;
            e.key -= 100;
        }
        if (v > best_value) {
            best_value = v;
            best_move = e.move;
            e.key = v + 1000;
            if (best_value > kLossThreshold) {
                if (e.move != ai.last_shown || v >= kWinThreshold) {
                    show_cell(ai, e.move);
                    log_message("mm:depth %d-%d best[%c%c-%d] val %d node %d sec %2.1f\r\n", depth,
                                ai.max_ply, column_of(e.move), row_of(e.move), index, best_value, ai.nodes,
                                think_seconds(ai));
                }
            } else {
                // Every move so far loses: show the next one searched instead.
                pending_show = true;
            }
            if (v > alpha) {
                bound = kBoundExact;
                alpha = v;
            }
            if (v >= kWinThreshold) break;
        }

        // Out of time less a margin: the next move not known to lose is searched along a
        // single line only, and its return ends the iteration above.
        if (n_ok > 0 && clock_ms() - ai.start_time > think_budget() - 200) {
            ai.stop = 1;
            if (_5.debuginfo) log_message("mm:terminate ta\r\n");
        }
    }

    if (!ai.stop) store_entry(*entry, b.hash, best_move, best_value, depth, bound, 0, ai.tt->generation);
    return {best_move, best_value};
}

void best_line(AI& ai, BestLine& line, uint16_t m, int n) {
    if (n <= 0 || !is_empty_cell(*ai.engine_board, m)) return;
    line.moves[line.count++] = m;
    ai.make_move(m, MoveMode::full);
    const EngineBoard& b = *ai.engine_board;
    TtEntry* entry = nullptr;
    if (ai.tt->probe(static_cast<uint32_t>(b.hash), static_cast<uint32_t>(b.hash >> 32), entry) &&
        is_empty_cell(b, entry->move)) {
        best_line(ai, line, entry->move, n - 1);
    }
    ai.unmake_move(MoveMode::full);
}

}  // namespace quorlan
