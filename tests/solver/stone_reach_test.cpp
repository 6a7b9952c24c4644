#include "solver/stone_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/coord.h"
#include "game/game_state.h"
#include "solver/move_judgement.h"

namespace quorlan {
namespace {

// Seeded boards from sparse to dense: each cell black, white or empty.
std::vector<Board> seeded_boards() {
    std::vector<Board> boards;
    uint32_t seed = 2026;
    for (const int stones_in_ten : {1, 2, 4, 7}) {
        for (int n = 0; n < 6; ++n) {
            Board board{};
            for (int x = 0; x < kBoardSize; ++x) {
                for (int y = 0; y < kBoardSize; ++y) {
                    seed = seed * 1103515245u + 12345u;
                    if (static_cast<int>((seed >> 16) % 10) >= stones_in_ten) continue;
                    board[x][y] = static_cast<uint8_t>(1 + (seed >> 24) % 2);
                }
            }
            boards.push_back(board);
        }
    }
    return boards;
}

// The most colour stones within four cells of (x, y) along one of its lines, counted cell
// by cell.
int most_on_a_line(const Board& board, int x, int y, int colour) {
    int most = 0;
    for (const auto [dx, dy] : kDirections) {
        int n = 0;
        for (int k = -4; k <= 4; ++k) {
            if (k != 0 && on_board(x + k * dx, y + k * dy) && board[x + k * dx][y + k * dy] == colour) ++n;
        }
        most = std::max(most, n);
    }
    return most;
}

void expect_counts_of(const StoneReach& reach, const Board& board) {
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            for (const int colour : {1, 2}) {
                const int most = most_on_a_line(board, x, y, colour);
                for (int others = 1; others <= 7; ++others) {
                    ASSERT_EQ(reach.has_line_of(x, y, colour, others), most >= others)
                        << column_char(x) << row_char(y) << " colour " << colour << " others " << others;
                }
            }
        }
    }
}

TEST(StoneReach, CountsTheStonesOnEachLineWithinFourCells) {
    for (const Board& board : seeded_boards()) {
        StoneReach reach;
        reach.count(board);
        expect_counts_of(reach, board);
    }
}

// Stones put down and lifted one by one, edge and corner cells among them, leave the
// counts of the board they make.
TEST(StoneReach, KeepsInStepWithStonesAddedAndRemoved) {
    const std::vector<Board> boards = seeded_boards();
    Board board = boards[0];
    StoneReach reach;
    reach.count(board);
    for (const Board& next : boards) {
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                if (board[x][y] == next[x][y]) continue;
                if (board[x][y] != 0) reach.remove(x, y, board[x][y]);
                if (next[x][y] != 0) reach.add(x, y, next[x][y]);
                board[x][y] = next[x][y];
            }
        }
        expect_counts_of(reach, board);
    }
}

// The threat search passes over points by these counts: a live three must have two more
// stones of its colour on a line, a four three and a five four, or the search would miss
// threats the judgement finds.
TEST(StoneReach, EveryThreatTheJudgementFindsHasTheStonesItNeeds) {
    for (const Board& board : seeded_boards()) {
        zero_game_state();
        game_state.board = board;
        StoneReach reach;
        reach.count(board);
        for (int x = 0; x < kBoardSize; ++x) {
            for (int y = 0; y < kBoardSize; ++y) {
                if (board[x][y] != 0) continue;
                for (const int colour : {1, 2}) {
                    const int cls = go(x, y, colour, other_colour(colour));
                    const int needed = cls == 1 ? 4 : cls >= 4 ? 3 : cls >= 2 ? 2 : 0;
                    if (needed == 0) continue;
                    EXPECT_TRUE(reach.has_line_of(x, y, colour, needed))
                        << column_char(x) << row_char(y) << " colour " << colour << " class " << cls;
                }
            }
        }
    }
}

}  // namespace
}  // namespace quorlan
