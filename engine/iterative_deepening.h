#pragma once
// The top of the engine's search: the iterations of rising nominal depth with their time
// rule, the search of the root moves of one iteration, and the principal variation read
// back from the table. While they run they publish the thinking display.

#include <array>
#include <cstdint>
#include <string>

#include "engine/engine_board.h"

namespace quorlan {

class AI;

// search_root's window, and its value for "every move searched so far loses and the
// iteration was cut short".
constexpr int32_t kRootWindow = 2147483646;
constexpr int32_t kNoRootValue = -2147483646;

struct RootResult {
    uint16_t move;  // engine cell index, 0 when no root move was completed
    int32_t value;
};

// Runs the iterations and returns the chosen move's cell index; note receives "mm".
uint16_t deepen(AI& ai, std::string& note);

// Searches the root moves at nominal depth with the window (alpha, beta), at ply 0.
RootResult search_root(AI& ai, int32_t depth, int32_t alpha, int32_t beta);

// The principal variation. Every move of it stands on an empty cell when it is appended,
// so no line is longer than the board has cells.
struct BestLine {
    std::array<uint16_t, kMaxCells> moves{};
    int count = 0;
};

// Appends m and then the table's moves from the position after it, n moves at most.
// Ends early at the first position whose table move is missing or not an empty cell.
void best_line(AI& ai, BestLine& line, uint16_t m, int n);

// "[赢ing]" for a won value, "[败ing]" for a lost one, else "".
const char* win_tag(int32_t v);

}  // namespace quorlan
