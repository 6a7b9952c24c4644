/*
 * Owns the one engine and its board, keeps them in step with the game record, and answers requests
 * for a move. Record changes reach the engine through a listener as they happen; mm then compares
 * the two once more and replays the record if they differ, before AI::think picks the move.
 * create_engine comes first: without an engine the listener does nothing and mm answers (−1, −1).
 */
#include "engine/ai.h"

#include <algorithm>
#include <cmath>

#include "engine/iterative_deepening.h"
#include "engine/pattern_tables.h"
#include "engine/point_queries.h"
#include "engine/search_primitives.h"
#include "engine/thinking_display.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

namespace {

std::unique_ptr<EngineBoard> engine_board_instance;
std::unique_ptr<AI> engine_instance;
bool listening = false;

// The engine follows the record through this listener, whichever engine is current.
void register_with_record() {
    // Registered once for the life of the process. The callbacks look up engine_instance on each
    // call, so they serve a replaced engine and skip a freed one.
    if (listening) return;
    listening = true;
    GameListener l;
    // A point the engine board already holds, or a take-back from an empty engine board,
    // means the two have drifted apart; the move is left out and mm rebuilds the board.
    l.move_applied = [](int, int x, int y) {
        if (!engine_instance) return;
        const uint16_t cell = cell_index(x, y);
        if (is_empty_cell(*engine_instance->engine_board, cell))
            engine_instance->make_move(cell, MoveMode::full);
    };
    l.move_taken_back = [] {
        if (engine_instance && engine_instance->engine_board->move_count > 0) {
            engine_instance->unmake_move(MoveMode::full);
        }
    };
    l.game_reset = [] {
        if (!engine_instance) return;
        engine_instance->newGame();
        reset_thinking_marker();
    };
    add_listener(std::move(l));
}

// Rebuilds the engine board from the record when the two differ.
void catch_up_with_record(AI& ai) {
    const EngineBoard& b = *ai.engine_board;
    const GameRecord& r = game_record;
    // moves[] ends at kMaxMoves - 1; a count beyond it is not read past.
    const int count = std::min(r.moveCount, kMaxMoves - 1);
    bool differs = false;
    if (b.move_count != r.moveCount) {
        log_message("mm:step dif %d %d\r\n", b.move_count, r.moveCount);
        differs = true;
    } else {
        for (int i = 1; i <= count; ++i) {
            // The record counts its moves from 1, the engine's stack from 0.
            if (b.move_stack[i - 1] != cell_index(r.moves[i].x, r.moves[i].y)) {
                log_message("mm:list dif\r\n");
                differs = true;
                break;
            }
        }
    }
    if (!differs) return;
    // Clears the engine's board and its hash table, so the replay below starts from an empty
    // position.
    ai.newGame();
    for (int i = 1; i <= count; ++i) {
        const uint16_t cell = cell_index(r.moves[i].x, r.moves[i].y);
        // A point taken twice in the record is passed over.
        if (is_empty_cell(b, cell)) ai.make_move(cell, MoveMode::full);
    }
}

}  // namespace

// The board is borrowed and must outlive the engine. tt may come back null when there is no
// memory, which create_engine checks.
AI::AI(EngineBoard* board, int table_bits)
    : PatternBoard(board),
      inv_log20(static_cast<float>(1.0 / std::log(20.0))),
      tt(TranspositionTable::create(table_bits)) {}

AI::~AI() = default;

void AI::newGame() {
    if (_5.debuginfo) log_message("AI::newGame\r\n");
    reset();
    tt->clear();
}

uint16_t AI::think(std::string& note) {
    start_time = clock_ms();
    stop = 0;
    const EngineBoard& b = *engine_board;
    // An empty board is answered at once with the centre, without a search.
    if (b.move_count == 0) {
        note = "mm(center)";
        return static_cast<uint16_t>((b.centre + 4) * 33);
    }
    // On a full board 0 stands for no move, and mm turns it into (−1, −1).
    if (b.cell_count == b.move_count) {
        note = "mm(null)";
        return 0;
    }
    expanded = 0;
    nodes = 0;
    ply_count = 0;
    max_ply = 0;
    clear_root_marks(*this);
    // The cast lets the counter wrap: 252 + 4 becomes 0.
    tt->generation = static_cast<uint8_t>(tt->generation + 4);
    const uint16_t m = deepen(*this, note);
    if (_5.debuginfo) {
        const int32_t t = clock_ms() - start_time;
        // Nodes per millisecond are thousands per second, hence the K: 50000 nodes in 99 ms show
        // as 500K. The + 1 avoids dividing by zero in a search under a millisecond.
        log_message("mm:节点数 %d NPS %dK  \r\n", nodes, nodes / (t + 1));
        log_message("mm:节点展开数 %d NPS %dK  \r\n", expanded, expanded / (t + 1));
        log_message("mm:平均分支 %2.1f  \r\n", expanded == 0 ? 0.0 : static_cast<double>(nodes) / expanded);
    }
    return m;
}

void create_engine(int table_bits) {
    // The engine goes before the board it points to.
    engine_instance.reset();
    engine_board_instance.reset();
    engine_board_instance = std::make_unique<EngineBoard>(15);
    engine_instance = std::make_unique<AI>(engine_board_instance.get(), table_bits);
    build_score_tables();
    if (!engine_instance->tt) {
        log_message("mm:置换表内存不足 no memory for the hash table\r\n");
        // An engine without its table is dropped, so later calls find none instead of meeting a
        // null tt.
        engine_instance.reset();
    }
    register_with_record();
}

void free_engine() {
    engine_instance.reset();
}

AI* current_engine() {
    return engine_instance.get();
}

// The result is 0 on every path; a caller learns that there is no move from the coordinates (−1,
// −1).
int mm(int& x_out, int& y_out, std::string& note) {
    note = "mm";
    log_message("mm:deep...\r\n");
    reload_board();
    if (!engine_instance) {
        x_out = -1;
        y_out = -1;
        log_message("mm:没有初始化\r\n");
        return 0;
    }
    AI& ai = *engine_instance;
    // Must come before think, which searches the engine's own board and does not look at the
    // record.
    catch_up_with_record(ai);
    const uint16_t m = ai.think(note);
    if (m != 0) {
        x_out = cell_x(m);
        y_out = cell_y(m);
    } else {
        log_message("mm:pos null\r\n");
        x_out = -1;
        y_out = -1;
    }
    return 0;
}

}  // namespace quorlan
