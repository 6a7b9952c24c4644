#include "solver/line_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "game/coord.h"
#include "solver/move_judgement.h"

namespace quorlan {
namespace {

// A point whose line in direction d has exactly back cells behind it and fwd ahead of it
// on the board within reach (4 meaning 4 or more), if the board has one.
std::optional<Coord> point_with_reach(int d, int back, int fwd) {
    const auto [dx, dy] = kDirections[d];
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (std::min(4, steps_to_edge(x, y, -dx, -dy)) == back &&
                std::min(4, steps_to_edge(x, y, dx, dy)) == fwd)
                return Coord{static_cast<int8_t>(x), static_cast<int8_t>(y)};
        }
    }
    return std::nullopt;
}

LineIndex index_of(int d, const Board& board, int x, int y) {
    switch (d) {
        case 0:
            return line_index<0>(board, x, y);
        case 1:
            return line_index<1>(board, x, y);
        case 2:
            return line_index<2>(board, x, y);
        default:
            return line_index<3>(board, x, y);
    }
}

// What the scan finds in direction d for a colour stone at (x, y), as the table holds it.
LineJudgement scanned(const Board& board, int x, int y, int d, int colour) {
    Board with_stone = board;
    with_stone[x][y] = static_cast<uint8_t>(colour);
    Glist record;
    classify_direction_by_scan(with_stone, x, y, d, record, colour, other_colour(colour));
    LineJudgement line;
    line.code = record.code[d];
    line.kind = record.kind[d];
    line.pos = record.pos[d];
    line.link3_num = record.link3_num[d];
    line.five_count = static_cast<uint8_t>(record.Cn5);
    const auto [dx, dy] = kDirections[d];
    for (int i = 0; i < record.Cn5; ++i) {
        const int px = record.points[i] / kBoardSize;
        const int py = record.points[i] % kBoardSize;
        line.fives[i] = static_cast<int8_t>(dx != 0 ? (px - x) / dx : (py - y) / dy);
    }
    return line;
}

std::string describe(const LineJudgement& line) {
    // Appended piece by piece, which GCC 12's restrict warning does not flag.
    std::string text = "code ";
    text += std::to_string(line.code);
    text += " kind ";
    text += std::to_string(line.kind);
    text += " pos ";
    text += std::to_string(line.pos);
    text += " link3 ";
    text += std::to_string(line.link3_num);
    text += " fives";
    for (int i = 0; i < line.five_count; ++i) {
        text += ' ';
        text += std::to_string(line.fives[i]);
    }
    return text;
}

// The index holds the board's values, the backward end lowest, the point left out, and
// 3 for every cell beyond an edge.
TEST(LineTable, IndexHoldsTheCellsAroundThePoint) {
    struct Case {
        const char* name;
        int d;
        Coord at;
        std::vector<Coord> black;
        std::vector<Coord> white;
        LineIndex index;
    };
    const Case cases[] = {
        {"empty line", 2, {7, 7}, {}, {}, 0x0000},
        {"far ends", 2, {7, 7}, {{3, 7}}, {{11, 7}}, 0x8001},
        {"next to the point", 0, {7, 7}, {{7, 6}}, {{7, 8}}, 0x0240},
        {"stones beyond reach are not read", 2, {7, 7}, {{2, 7}, {12, 7}}, {}, 0x0000},
        {"the point itself is not read", 1, {7, 7}, {{7, 7}}, {}, 0x0000},
        {"left edge", 2, {0, 7}, {{1, 7}}, {}, 0x01FF},
        {"one cell to the left edge", 2, {1, 7}, {{0, 7}}, {}, 0x007F},
        {"corner, the long diagonal", 1, {14, 14}, {{13, 13}}, {}, 0xFF40},
        {"corner, the diagonal of one point", 1, {14, 0}, {}, {}, 0xFFFF},
        {"two cells from the bottom edge", 0, {5, 2}, {{5, 0}}, {{5, 6}}, 0x801F},
    };
    for (const Case& c : cases) {
        Board board{};
        for (const Coord p : c.black) board[p.x][p.y] = 1;
        for (const Coord p : c.white) board[p.x][p.y] = 2;
        EXPECT_EQ(index_of(c.d, board, c.at.x, c.at.y), c.index) << c.name;
    }
}

// Lines written from 4 cells back to 4 ahead: 'X' the judged colour, 'O' the other, '.'
// empty, '#' off the board; the middle character is the judged point.
TEST(LineTable, HoldsTheScansJudgementOfKnownLines) {
    struct Case {
        const char* line;
        LineJudgement expected;
    };
    const Case cases[] = {
        {"....X....", {}},
        {"..XXX....", {0, 3, 3, 2, 0, {}}},       // open on both sides
        {".XXXX....", {9, 4, 3, 0, 2, {-4, 1}}},  // open four: both ends, the backward one first
        {"OXXXX....", {9, 4, 3, 0, 1, {1}}},      // blocked behind
        {"##XXX....", {11, 0, 0, 0, 0, {}}},      // against the edge: a sleeping three
        {"XXXXX....", {10, 5, 0, 0, 0, {}}},      // five
        {"XX.XX.X..", {7, 4, 4, 0, 1, {-2}}},
    };
    for (const Case& c : cases) {
        const std::string line = c.line;
        int back = 4;
        int fwd = 4;
        for (int k = 1; k <= 4; ++k) {
            if (line[4 - k] == '#' && back == 4) back = k - 1;
            if (line[4 + k] == '#' && fwd == 4) fwd = k - 1;
        }
        for (int d = 0; d < 4; ++d) {
            const std::optional<Coord> at = point_with_reach(d, back, fwd);
            if (!at) continue;
            for (const int colour : {1, 2}) {
                Board board{};
                const auto [dx, dy] = kDirections[d];
                for (int k = -4; k <= 4; ++k) {
                    const char cell = line[4 + k];
                    if (k == 0 || (cell != 'X' && cell != 'O')) continue;
                    board[at->x + k * dx][at->y + k * dy] =
                        static_cast<uint8_t>(cell == 'X' ? colour : other_colour(colour));
                }
                const LineJudgement& found = line_table()(colour, index_of(d, board, at->x, at->y));
                EXPECT_EQ(describe(found), describe(c.expected))
                    << c.line << " direction " << d << " colour " << colour;
            }
        }
    }
}

// Every line the board has, in every direction and for both colours: all contents of the
// cells within reach, for every pair of reaches some point of the board has.
TEST(LineTable, EveryLineOnTheBoardJudgesAsTheScanDoes) {
    const LineTable& table = line_table();
    EXPECT_EQ(table.judgement[0], LineJudgement{}) << "number 0 is no pattern";
    for (int d = 0; d < 4; ++d) {
        const auto [dx, dy] = kDirections[d];
        for (int back = 0; back <= 4; ++back) {
            for (int fwd = 0; fwd <= 4; ++fwd) {
                const std::optional<Coord> at = point_with_reach(d, back, fwd);
                if (!at) continue;
                const int cells = back + fwd;
                int contents = 1;
                for (int i = 0; i < cells; ++i) contents *= 3;
                for (int n = 0; n < contents; ++n) {
                    Board board{};
                    int rest = n;
                    for (int k = -back; k <= fwd; ++k) {
                        if (k == 0) continue;
                        board[at->x + k * dx][at->y + k * dy] = static_cast<uint8_t>(rest % 3);
                        rest /= 3;
                    }
                    const LineIndex index = index_of(d, board, at->x, at->y);
                    for (const int colour : {1, 2}) {
                        const LineJudgement& found = table(colour, index);
                        const LineJudgement expected = scanned(board, at->x, at->y, d, colour);
                        if (found != expected) {
                            FAIL() << "direction " << d << " at " << column_char(at->x) << row_char(at->y)
                                   << " contents " << n << " colour " << colour << ": table "
                                   << describe(found) << ", scan " << describe(expected);
                        }
                    }
                }
            }
        }
    }
}

// At an inner point both ways of reading a line give the same index.
TEST(LineTable, InnerReadingMatchesTheGeneralOne) {
    Board board{};
    uint32_t seed = 12345;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            seed = seed * 1103515245u + 12345u;
            board[x][y] = static_cast<uint8_t>((seed >> 16) % 3);
        }
    }
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            if (!inner_point(x, y)) continue;
            EXPECT_EQ((line_index<0, true>(board, x, y)), line_index<0>(board, x, y));
            EXPECT_EQ((line_index<1, true>(board, x, y)), line_index<1>(board, x, y));
            EXPECT_EQ((line_index<2, true>(board, x, y)), line_index<2>(board, x, y));
            EXPECT_EQ((line_index<3, true>(board, x, y)), line_index<3>(board, x, y));
        }
    }
}

}  // namespace
}  // namespace quorlan
