#pragma once
// The search engine: one AI object over its own EngineBoard, created at start-up and kept
// for the life of the program, following the game record move by move. The rest of the
// system reaches it through create_engine, free_engine, AI::newGame and mm.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/engine_board.h"
#include "engine/move_list.h"
#include "engine/pattern_board.h"
#include "engine/transposition_table.h"

namespace quorlan {

// Plies the per-ply search state covers (move lists and parent values).
constexpr int kMaxPly = 150;
constexpr int kTableBits = 23;  // 2^23 buckets, 256 MiB

// The engine object: its position (the PatternBoard it extends), its transposition table,
// one move list per ply and the counters of the running think.
// Invariants: between thinks the board holds the game's moves (or is rebuilt from the
// record by mm); the search leaves board, ply_count and every list's storage as it found
// them; tt is never null in an engine that create_engine kept.
// The search itself is in free functions over the object (iterative_deepening.h,
// alpha_beta.h, threat_search.h), which read and write the members below.
class AI : public PatternBoard {
  public:
    // Builds the position over board (not owned), the move lists and a table of
    // 2^table_bits buckets; tt is null when the table's memory cannot be had.
    explicit AI(EngineBoard* board, int table_bits = kTableBits);
    ~AI();

    // Empties the position and the table.
    void newGame();
    // The engine's move for the position on its board as an engine cell index, 0 for
    // none; writes the note the record shows beside the move.
    uint16_t think(std::string& note);

    float inv_log20;  // 1 / ln 20 in single precision, the scale of depth_step
    int32_t iid_min_depth = 8;
    int32_t beta_margin_depth = 4;
    std::array<int32_t, 4> beta_margins = {100, 160, 200, 250};  // by whole depth 0..3
    int32_t alpha_margin_depth = 4;
    std::array<int32_t, 4> alpha_margins = {150, 200, 250, 300};  // by whole depth 0..3
    int32_t max_depth = 64;                                       // deepest nominal iteration
    int32_t vc_side = 0;                                          // attacker of the threat search
    std::unique_ptr<TranspositionTable> tt;
    std::array<MoveList, kMaxPly> move_lists;  // list 0 is the root's
    std::array<int32_t, kMaxPly> eval_at_ply{};
    int32_t root_depth = 0;       // nominal depth of the running iteration
    int32_t start_time = 0;       // clock_ms when the think began
    uint8_t stop = 0;             // the search must end; every level returns once it is set
    int32_t max_ply = 0;          // deepest ply at which a line ended in this think
    int32_t vc_limit = 0;         // deepest ply the threat search may work at
    int32_t nodes = 0;            // calls of search_root, alpha_beta and vc in this think
    int32_t expanded = 0;         // nodes that went on to generate moves in this think
    int32_t iteration_depth = 0;  // the iteration running; the stop request counts above 4
    int32_t last_shown = -1;      // the cell last put on the thinking marker
};

// Replaces the engine and its board by new ones and registers the engine with the game
// record (once per process). The table has 2^table_bits buckets of 32 bytes (the
// program's 256 MiB by default; a tournament brain may be given less memory). When the table cannot be
// allocated it says so in the log and leaves no engine, so mm answers as for a missing engine.
void create_engine(int table_bits = kTableBits);
// Frees the engine; its board stays until the next create_engine.
void free_engine();
// The engine create_engine made, or null.
AI* current_engine();

// The engine's move for the game record's position: (x_out, y_out) is the point, or
// (-1, -1) when there is none; note receives "mm", "mm(center)" or "mm(null)". It starts
// with reload_board() and rebuilds the engine board when it differs from the record.
// Always returns 0.
int mm(int& x_out, int& y_out, std::string& note);

}  // namespace quorlan
