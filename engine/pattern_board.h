#pragma once
// The engine's position: its board plus, for every empty playing cell, what a stone of
// either colour would make there, kept current move by move.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/engine_board.h"

namespace quorlan {

// full keeps every field current; quick skips combo_score and combo_total, for threat
// sequences that read only codes, types and line scores. A move is unmade in the mode
// that made it.
enum class MoveMode : uint8_t { full = 0, quick = 1 };

// What a stone of either colour would make on one cell. Only records of playing cells
// are filled. A record of an occupied cell is frozen at its values from when the cell
// was last empty; moves are undone in reverse order, so it is right again once the cell
// is emptied.
// Packed into 32 bytes, two records to a cache line, because a move reads and writes up
// to 32 of them:
//   bytes 0-7    masks         u8[4][2]
//   bytes 8-15   line_codes    u8[2][4]  one colour's four codes form one 32-bit word
//   bytes 16-19  line_score    i16[2]
//   bytes 20-23  combo_score   i16[2]
//   bytes 24-25  point_type    u8[2]
//   byte  26     near_count
//   byte  27     root_mark
//   bytes 28-31  padding, always 0
// Everything before near_count is what a move changes, and what unmake_move puts back.
struct alignas(32) PointRecord {
    // masks[d][c]: stones of colour c and walls among the eight window cells of
    // direction d (bit layout in pattern_tables.h).
    uint8_t masks[4][2];
    uint8_t line_codes[2][4];  // [colour][direction]: line_code(masks[d][c], masks[d][1 - c])
    int16_t line_score[2];     // per colour: class_line_score of the colour's class
    int16_t combo_score[2];    // per colour: class_combo_score of the colour's class
    uint8_t point_type[2];     // per colour: class_type_table of the colour's class, 0..11
    uint8_t near_count;        // stones on the 32 cells at near_offsets from the cell
    uint8_t root_mark;         // set by the root search; cleared only by reset and clear_root_marks
};
static_assert(sizeof(PointRecord) == 32);

// The pattern layer over one EngineBoard (not owned). The engine object extends it.
// Invariants, while no quick move is on the board:
// - every empty playing cell's masks hold exactly the stones and walls of its windows,
//   and its codes, scores and types are the table values for those masks;
// - combo_total[c] is the sum of combo_score[c] over the empty playing cells, and
//   type_count[c][t] the number of empty playing cells with point_type[c] == t;
// - near_count of every index is the number of stones at index + near_offsets.
// With quick moves on the board all of this holds except combo_score and combo_total,
// which still describe the position without the quick moves.
// The stones change only through make_move and unmake_move, the last move first; move n
// saved its touched records in saved_records_[saved_begin_[n], saved_begin_[n + 1]) (up
// to saved_top_ for the last move) and the counters before it in saved_counters_[n].
class PatternBoard {
  public:
    // Builds the line tables (and the score tables, once per process), then resets.
    explicit PatternBoard(EngineBoard* board);
    PatternBoard(const PatternBoard&) = delete;
    PatternBoard& operator=(const PatternBoard&) = delete;
    PatternBoard(PatternBoard&&) = delete;
    PatternBoard& operator=(PatternBoard&&) = delete;

    // Empties the board and recomputes every record from the walls alone.
    void reset();
    // A stone of the board's side_to_move on index, which must be an empty playing cell.
    void make_move(uint16_t index, MoveMode mode);
    // Takes back the board's last move; mode must be the one that made it, and the board
    // must hold at least one stone.
    void unmake_move(MoveMode mode);

    EngineBoard* engine_board;
    PointRecord point_records[kCellArea];
    int32_t combo_total[2];
    int32_t type_count[2][12];
    int32_t ply_count;  // stones placed through make_move since reset, not yet taken back

  private:
    template <bool kFull>
    void make_in(uint16_t index);

    // A move changes only the records of empty cells on its windows, and it is undone
    // before any earlier move, so unmake_move puts back what make_move saved instead of
    // recomputing it: the counters, and the derived part of each record the move touched
    // (each at most once per move). Storage for a full board is taken at construction.
    static constexpr std::size_t kSavedBytes = offsetof(PointRecord, near_count);
    struct SavedRecord {
        uint16_t index;
        uint8_t fields[kSavedBytes];
    };
    struct SavedCounters {
        int32_t combo_total[2];
        int32_t type_count[2][12];
    };
    std::vector<SavedRecord> saved_records_;     // room for 32 per move
    std::vector<uint32_t> saved_begin_;          // per move number: its first saved record
    std::vector<SavedCounters> saved_counters_;  // per move number
    uint32_t saved_top_ = 0;
};

}  // namespace quorlan
