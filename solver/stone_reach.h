#pragma once
// How many stones of each colour lie within four cells of each point along each of its
// lines: the cells the judgement of a stone there reads. A live three needs two more of
// the stone's colour on one of its lines, a four three and a five four, so these counts
// tell the threat search which points cannot make the threat it looks for, without
// judging them. The search keeps them in step with its trial stones.

#include <array>
#include <cstdint>

#include "game/game_state.h"
#include "solver/line_patterns.h"

namespace quorlan {

class StoneReach {
  public:
    // Counts the stones of board afresh.
    void count(const Board& board) {
        for (auto& counts : counts_) counts.fill(0);
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                if (board[x][y] == 1 || board[x][y] == 2) add(x, y, board[x][y]);
            }
        }
    }

    // A colour stone (1 or 2) put at (x, y), or taken off it.
    void add(int x, int y, int colour) { change(x, y, colour, +1); }
    void remove(int x, int y, int colour) { change(x, y, colour, -1); }

    // Whether some line through (x, y) holds at least `others` (1..7) stones of colour
    // besides the point itself within four cells.
    bool has_line_of(int x, int y, int colour, int others) const {
        // A direction's count, at most 8, has a nibble; adding 8 - others to it sets the
        // nibble's top bit exactly when it reaches others, and never carries out of it.
        const unsigned bias = (8u - static_cast<unsigned>(others)) * 0x1111u;
        return ((counts_[colour - 1][cell(x, y)] + bias) & 0x8888u) != 0;
    }

  private:
    // The board with a margin of four cells all round, so that no step leaves the array.
    static constexpr int kMargin = 4;
    static constexpr int kWidth = kBoardSize + 2 * kMargin;
    static constexpr int cell(int x, int y) { return (x + kMargin) * kWidth + y + kMargin; }

    void change(int x, int y, int colour, int sign) {
        auto& counts = counts_[colour - 1];
        for (int d = 0; d < 4; ++d) {
            const int step = kDirections[d].dx * kWidth + kDirections[d].dy;
            const auto one = static_cast<uint16_t>(sign * (1 << (4 * d)));
            for (int k = 1; k <= 4; ++k) {
                counts[cell(x, y) + k * step] = static_cast<uint16_t>(counts[cell(x, y) + k * step] + one);
                counts[cell(x, y) - k * step] = static_cast<uint16_t>(counts[cell(x, y) - k * step] + one);
            }
        }
    }

    // [colour - 1][cell]: nibble d holds the count along kDirections[d].
    std::array<std::array<uint16_t, kWidth * kWidth>, 2> counts_{};
};

}  // namespace quorlan
