#pragma once
// What a click on a board point does, apart from finding the point: a left click is the
// human's move (answered by the computer unless it wins), a right click lays out a stone
// of the side to move. Shared by the window's board view and the console front.

namespace quorlan {

// The human's move at (x, y). Refused with the thinking box while the worker is busy,
// with the game-over box on a finished game, silently on an occupied point.
void human_move_at(int x, int y);

// Lays out a stone of the side to move at (x, y), with no sound and no reply; marks the
// game as changed even when no stone follows.
void lay_out_stone_at(int x, int y);

}  // namespace quorlan
