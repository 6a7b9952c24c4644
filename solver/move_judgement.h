#pragma once
// The judgement of single moves by the line patterns they form, the game-over check
// and the judgement's diagnostic printout. The judgement has no board of its own: it
// reads the game's board around the point, each direction's cells looked up in the line
// table (solver/line_table.h), which the scan of those cells built. Only against an
// opponent value that is not the other colour does it still scan, with a trial stone on
// the game's board that it takes off again before it returns.

#include <array>
#include <cstdint>

#include "game/game_state.h"

namespace quorlan {

// The judgement of one move, per direction 0..3 (kDirections) and in total.
// Invariants after classify_lines: code[i] is -1 or a pattern code; kind[i] is 3 for a
// live three, 4 a four, 5 a five, 6 an overline and 0 otherwise (a sleeping three
// included); points[0..Cn5-1] are distinct five points stored as x * 15 + y, Cn5 <= 3.
struct Glist {
    std::array<int8_t, 4> code{-1, -1, -1, -1};
    std::array<uint8_t, 4> kind{};
    // Cells from the judged point back to the matched pattern's first cell (negative
    // when the pattern starts beyond it); a pattern cell u lies at point - pos + u.
    std::array<int8_t, 4> pos{};
    // 6-cell windows that matched code 0 or 1 in the live-three scan: 2 means the three
    // is open on both sides.
    std::array<uint8_t, 4> link3_num{};
    uint8_t KS3 = 0;  // directions with a sleeping three
    int32_t K3 = 0;   // directions with a live three
    int32_t K4 = 0;   // Cn5 when some direction holds a four
    int32_t K6 = 0;   // overlines found
    int32_t Cn5 = 0;  // five points collected
    std::array<int32_t, 3> points{};
};

// The result of the latest go that judged a point; callers that need it later copy it.
extern Glist glist;

// The threat class of a colour stone at (x, y), filling glist:
//   -1 off the board or occupied (glist unchanged), 0 nothing below,
//    1 five or more in a row, 2 one live three, 3 two or more live threes,
//    4 one five point, 5 one five point and a live three, 6 two or more five points.
// board is unchanged afterwards.
int go(int x, int y, int colour, int opponent);

// Fills record for the colour stone that already stands at (x, y), as go does: from the
// line table against the other colour, by classify_lines_by_scan against any other
// opponent value.
void classify_lines(int x, int y, Glist& record, int colour, int opponent);

// The judgement by scanning the cells of board around the colour stone at (x, y), from
// which the line table is built: classify_direction_by_scan judges direction d alone,
// writing only that direction's fields and adding its five points to record as
// CollectC5 does; classify_lines_by_scan clears record and judges all four.
void classify_direction_by_scan(const Board& board, int x, int y, int d, Glist& record, int colour,
                                int opponent);
void classify_lines_by_scan(const Board& board, int x, int y, Glist& record, int colour, int opponent);

// Adds the five point of the four that record holds in direction to record.
void CollectC5(int x, int y, Glist& record, int direction);

// 1 when the game on the board is over (225 stones, or a line of five or more), else 0.
int check_game_over();

// The name of the direction's pattern code ("" for none).
const char* pattern_name(const Glist& record, int direction);

// Writes the judgement of a colour stone at (x, y) to the message log.
void GlistPrint(int x, int y, int colour, int opponent);

// Registers the solver's printout with the game record: before each move, while
// debugging is on, GlistPrint of the last point for the side to move. Start-up calls it
// once; returns the listener's id.
int register_solver_printout();

}  // namespace quorlan
