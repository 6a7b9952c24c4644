#pragma once
// The eight symmetries of the board, numbered 1..8, on single points and on the whole
// game record. The sure-win tree keeps each position in one orientation, so the lookup
// tries the game under every type and maps the book's answer back; the Set menu turns
// and mirrors the game with the same transforms.
//
//   type  (x, y) becomes      on the screen                          inverse
//   1     (x, y)              unchanged                              1
//   2     (14 − y, x)         quarter turn clockwise                 4
//   3     (14 − x, 14 − y)    half turn                              3
//   4     (y, 14 − x)         quarter turn counter-clockwise         2
//   5     (y, x)              mirror in the top-left diagonal        5
//   6     (14 − x, y)         mirror left to right                   6
//   7     (14 − y, 14 − x)    mirror in the top-right diagonal       7
//   8     (x, 14 − y)         mirror top to bottom                   8
// (y counts rows from the top of the drawn board.)

namespace quorlan {

// The type under which the last successful lookup matched (real board → book); written
// by find, read by unspin_point. Worker thread only.
extern int found_spin;

// Writes the image of (x, y) under type; a type outside 1..8 is reported through
// F5_PRINT_P and leaves the outputs unchanged.
void spin_point(int x, int y, int& x_out, int& y_out, int type);
// The inverse type; a type outside 1..8 is reported and gives 1.
int get_spin_type_back(int type);
// Transforms board, moves[1..moveCount] and redoMoves[1..redoCount] in place; nothing
// else (not the painted copy, not the engine's board). A type outside 1..8 is reported
// once and changes nothing.
void spin_record(int type);
// A point of the book back to the real board (book → board), undoing found_spin.
void unspin_point(int x, int y, int& x_out, int& y_out);

// The Set menu's transforms: the command number and its type.
inline constexpr int kCmdFlipTopBottom = 32818;  // type 8
inline constexpr int kCmdFlipLeftRight = 32817;  // type 6
inline constexpr int kCmdRotate90 = 32821;       // type 2

// The body of a transform command: spin_record(type), refresh_board(), then the line
// "Cmd:spin <type>". Window thread, with no worker running.
void spin_command(int type);

}  // namespace quorlan
