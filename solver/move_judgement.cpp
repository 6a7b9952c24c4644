#include "solver/move_judgement.h"

#include <algorithm>
#include <cassert>
#include <string>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"
#include "solver/line_patterns.h"
#include "solver/line_table.h"

namespace quorlan {

Glist glist;

namespace {

constexpr uint32_t kMask5 = 0x3FF;  // one 5-cell sub-window
constexpr uint32_t kMask6 = 0xFFF;  // one 6-cell sub-window

// One scan from the judged point along (dx, dy) over at most limit cells: adds the own
// stones it passes to count and returns how far the window reaches. Two empty cells
// followed by a cell that is not own end the window after the two; an opponent stone
// ends it on the stone.
int scan_extent(const Board& board, int x, int y, int dx, int dy, int limit, int colour, int opponent,
                int& count) {
    for (int j = 1; j <= limit; ++j) {
        const int c = board[x + j * dx][y + j * dy];
        if (c == 0 && j + 2 <= limit && board[x + (j + 1) * dx][y + (j + 1) * dy] == 0 &&
            board[x + (j + 2) * dx][y + (j + 2) * dy] != colour) {
            return j + 1;
        }
        if (c == opponent) return j;
        if (c == colour) ++count;
    }
    return limit;
}

// The checks of one direction, each a scan over the sub-windows of the packed window
// (cell 0 the backward end). back is the window's backward extent, so a sub-window that
// starts at s has pos = back - s.
struct LineWindow {
    uint32_t cells;
    int length;
    int back;
};

bool find_overline(const LineWindow& w, Glist& record, int d, int colour) {
    const uint32_t pattern = line_patterns[colour - 1][kOverlineCode];
    for (int s = 0; s + 6 <= w.length; ++s) {
        if (((w.cells >> (2 * s)) & kMask6) == pattern) {
            record.code[d] = kOverlineCode;
            record.kind[d] = 6;
            return true;
        }
    }
    return false;
}

bool find_five(const LineWindow& w, Glist& record, int d, int colour) {
    const uint32_t pattern = line_patterns[colour - 1][kFiveCode];
    for (int s = 0; s + 5 <= w.length; ++s) {
        if (((w.cells >> (2 * s)) & kMask5) == pattern) {
            record.code[d] = kFiveCode;
            record.kind[d] = 5;
            return true;
        }
    }
    return false;
}

// Every matching sub-window counts, so that each five point on the line is collected.
void find_four(int x, int y, const LineWindow& w, Glist& record, int d, int colour) {
    for (int s = 0; s + 5 <= w.length; ++s) {
        const int code = match_pattern((w.cells >> (2 * s)) & kMask5, kGroupFour, colour);
        if (code < 0) continue;
        record.code[d] = static_cast<int8_t>(code);
        record.kind[d] = 4;
        record.pos[d] = static_cast<int8_t>(w.back - s);
        CollectC5(x, y, record, d);
    }
}

// A three open on both sides matches code 1 and then code 0; the scan stops there.
void find_live_three(const LineWindow& w, Glist& record, int d, int colour) {
    int linked = 0;
    for (int s = 0; s + 6 <= w.length; ++s) {
        const int code = match_pattern((w.cells >> (2 * s)) & kMask6, kGroupLiveThree, colour);
        if (code < 0) continue;
        record.code[d] = static_cast<int8_t>(code);
        record.kind[d] = 3;
        record.pos[d] = static_cast<int8_t>(w.back - s);
        if (code >= 2) break;
        if (++linked == 2) break;
    }
    record.link3_num[d] = static_cast<uint8_t>(linked);
}

void find_sleeping_three(const LineWindow& w, Glist& record, int d, int colour) {
    for (int s = 0; s + 5 <= w.length; ++s) {
        const int code = match_pattern((w.cells >> (2 * s)) & kMask5, kGroupSleepingThree, colour);
        if (code >= 0) {
            record.code[d] = static_cast<int8_t>(code);
            return;
        }
    }
}

// Keeps a five point (x * 15 + y) unless record has it already or holds three.
void add_five_point(Glist& record, int value) {
    const auto stored = record.points.begin() + record.Cn5;
    if (record.Cn5 < 3 && std::find(record.points.begin(), stored, value) == stored) {
        record.points[record.Cn5++] = value;
    }
}

// Adds the five points of line, a direction's, to record as CollectC5 adds them. Out of
// line: fours are rare, and the common path stays short.
[[gnu::noinline]] void take_fives(Glist& record, const LineJudgement& line, int x, int y, int dx, int dy) {
    for (int i = 0; i < line.five_count; ++i) {
        const int k = line.fives[i];
        add_five_point(record, (x + k * dx) * kBoardSize + (y + k * dy));
    }
}

// Direction d's fields of record as the scan would leave them, and its five points added
// after those of the directions before it. Returns the code.
template <int d, bool inner>
int take_line(const LineTable& table, const Board& board, int x, int y, Glist& record, int colour) {
    const LineJudgement& line = table(colour, line_index<d, inner>(board, x, y));
    record.code[d] = line.code;
    record.kind[d] = line.kind;
    record.pos[d] = line.pos;
    record.link3_num[d] = line.link3_num;
    if (line.five_count != 0) take_fives(record, line, x, y, kDirections[d].dx, kDirections[d].dy);
    return line.code;
}

// Whether some direction holds a pattern: the codes, each -1 or a pattern code, are all
// -1 exactly when every bit of their and is set.
template <bool inner>
bool take_lines(const LineTable& table, const Board& board, int x, int y, Glist& record, int colour) {
    // One statement each: the five points go in in direction order.
    int codes = take_line<0, inner>(table, board, x, y, record, colour);
    codes &= take_line<1, inner>(table, board, x, y, record, colour);
    codes &= take_line<2, inner>(table, board, x, y, record, colour);
    codes &= take_line<3, inner>(table, board, x, y, record, colour);
    return codes != -1;
}

// classify_lines against the other colour, each direction read from the line table;
// returns whether some direction holds a pattern. The point itself is not read, so it
// may still be empty.
inline bool classify_by_table(const Board& board, int x, int y, Glist& record, int colour) {
    assert(on_board(x, y) && (colour == 1 || colour == 2));
    const LineTable& table = line_table();
    record = Glist{};
    if (inner_point(x, y)) return take_lines<true>(table, board, x, y, record, colour);
    return take_lines<false>(table, board, x, y, record, colour);
}

// The point's text form, "H8".
std::string point_text(int x, int y) {
    return {column_char(x), row_char(y), ' '};
}

}  // namespace

void classify_direction_by_scan(const Board& board, int x, int y, int d, Glist& record, int colour,
                                int opponent) {
    const auto [dx, dy] = kDirections[d];
    const int nb = std::min(4, steps_to_edge(x, y, -dx, -dy));
    const int nf = std::min(4, steps_to_edge(x, y, dx, dy));
    int count = 1;
    const int back = scan_extent(board, x, y, -dx, -dy, nb, colour, opponent, count);
    const int fwd = scan_extent(board, x, y, dx, dy, nf, colour, opponent, count);
    const int length = back + fwd + 1;
    if (length <= 4) return;

    uint32_t cells = 0;
    for (int i = 0; i < length; ++i) {
        const int k = i - back;
        cells |= static_cast<uint32_t>(board[x + k * dx][y + k * dy] & 3) << (2 * i);
    }
    const LineWindow w{cells, length, back};
    const auto open = [&] { return record.code[d] < 0; };
    // The window holds at most 9 cells, so count is at most 9.
    if (count >= 6 && find_overline(w, record, d, colour)) return;
    if (count >= 5 && find_five(w, record, d, colour)) return;
    if (count >= 4) find_four(x, y, w, record, d, colour);
    if (count >= 3 && open()) find_live_three(w, record, d, colour);
    if (count >= 3 && open()) find_sleeping_three(w, record, d, colour);
}

void classify_lines_by_scan(const Board& board, int x, int y, Glist& record, int colour, int opponent) {
    assert(on_board(x, y) && (colour == 1 || colour == 2));
    record = Glist{};
    for (int d = 0; d < 4; ++d) classify_direction_by_scan(board, x, y, d, record, colour, opponent);
}

void classify_lines(int x, int y, Glist& record, int colour, int opponent) {
    if (opponent != other_colour(colour)) {
        classify_lines_by_scan(game_state.board, x, y, record, colour, opponent);
        return;
    }
    classify_by_table(game_state.board, x, y, record, colour);
}

void CollectC5(int x, int y, Glist& record, int direction) {
    if (record.kind[direction] != 4) return;
    const int code = record.code[direction];
    if (code < 5 || code > 9) {
        F5_PRINT_P("CollectC5:(%c%c)error\r\n", column_char(x), row_char(y));
        return;
    }
    const auto [dx, dy] = kDirections[direction];
    const int start_x = x - record.pos[direction] * dx;
    const int start_y = y - record.pos[direction] * dy;
    for (uint32_t list = defence_offsets[code]; list != 0; list >>= 4) {
        const int u = static_cast<int>(list & 15) - 1;
        add_five_point(record, (start_x + u * dx) * kBoardSize + (start_y + u * dy));
    }
}

int go(int x, int y, int colour, int opponent) {
    if (colour != other_colour(opponent)) F5_PRINT_P("go:color1 color2 error\r\n");
    if (!on_board(x, y)) {
        F5_PRINT_P("go:x y  %d  %d error\r\n", x, y);
        return -1;
    }
    Board& board = game_state.board;
    if (board[x][y] != 0) return -1;
    // There are no patterns for any other colour, and no such stone may reach the board.
    if (colour != 1 && colour != 2) return -1;

    if (opponent == other_colour(colour)) {
        // No pattern in any direction, the commonest case, leaves nothing to count.
        if (!classify_by_table(board, x, y, glist, colour)) return 0;
    } else {
        // An opponent that is not the other colour (the same one, 0, ...) ends the scans
        // on other cells than the table was built for: judge by scanning.
        board[x][y] = static_cast<uint8_t>(colour);
        classify_lines_by_scan(board, x, y, glist, colour, opponent);
        board[x][y] = 0;
    }

    for (int d = 0; d < 4; ++d) {
        const int code = glist.code[d];
        if (code == kFiveCode) return 1;
        if (code == kOverlineCode) {
            ++glist.K6;
            return 1;
        }
        if (code >= 0 && code <= 3) {
            ++glist.K3;
        } else if (code >= 5 && code <= 9) {
            glist.K4 = glist.Cn5;
        } else if (code >= 11) {
            ++glist.KS3;
        }
    }
    if (glist.K4 > 1) return 6;
    if (glist.K4 == 1) return glist.K3 >= 1 ? 5 : 4;
    if (glist.K3 > 1) return 3;
    if (glist.K3 == 1) return 2;
    return 0;
}

int check_game_over() {
    if (game_record.moveCount >= kBoardSize * kBoardSize) return 1;
    Board& board = game_state.board;
    const int computer = game_state.computerColour;
    const int human = game_state.humanColour;
    for (int x = 0; x < kBoardSize; ++x) {
        for (int y = 0; y < kBoardSize; ++y) {
            const uint8_t stone = board[x][y];
            if (stone == 0) continue;
            board[x][y] = 0;
            int r = 0;
            if (stone == computer) {
                r = go(x, y, computer, human);
            } else if (stone == human) {
                r = go(x, y, human, computer);
            }
            board[x][y] = stone;
            if (r == 1) return 1;
        }
    }
    return 0;
}

const char* pattern_name(const Glist& record, int direction) {
    const int code = record.code[direction];
    if (code >= 0 && code <= 3) return record.link3_num[direction] == 2 ? "连活三" : "跳活三";
    if (code == kOverlineCode) return "长连";
    if (code >= 5 && code <= 9) return "冲四|活四";
    if (code == kFiveCode) return "成五";
    if (code >= 11 && code <= 20) return "眠三";
    return "";
}

void GlistPrint(int x, int y, int colour, int opponent) {
    log_message("GlistPrint:%s%d@%c%c\r\n", colour_name_cn(colour), game_record.moveCount, column_char(x),
                row_char(y));
    const int re = go(x, y, colour, opponent);
    // A point that was not judged has nothing to describe; glist still holds another one.
    const Glist record = re == -1 ? Glist{} : glist;

    for (int i = 0; i < 4; ++i) {
        const int code = record.code[i];
        if (code < 0) continue;
        std::string defence;
        if (code < kFiveCode) {
            const auto [dx, dy] = kDirections[i];
            const bool open_both = record.link3_num[i] == 2;
            for (uint32_t list = defence_offsets[code]; list != 0; list >>= 4) {
                const int u = static_cast<int>(list & 15) - 1;
                if (open_both && ((code == 0 && u == 5) || (code == 1 && u == 0))) continue;
                defence += point_text(x - record.pos[i] * dx + u * dx, y - record.pos[i] * dy + u * dy);
            }
        }
        log_message("方向:%d   棋型(%2d):%s  防守点:%s  link3_num %d \r\n", i, code, pattern_name(record, i),
                    defence.c_str(), record.link3_num[i]);
    }
    if (record.Cn5 > 0) {
        std::string fives;
        for (int k = 0; k < record.Cn5; ++k) {
            fives += point_text(record.points[k] / kBoardSize, record.points[k] % kBoardSize);
        }
        log_message("成五防守点:[%d]%s  \r\n", record.Cn5, fives.c_str());
    }
    log_message("位置:%c%c  总计: RE %d  KS3 %d   K3 %d  K4 %d  K6 %d \r\n", column_char(x), row_char(y), re,
                record.KS3, record.K3, record.K4, record.K6);
}

int register_solver_printout() {
    GameListener listener;
    listener.before_move = [](int, int, int) {
        if (_5.debuginfo.load(std::memory_order_relaxed) == 0) return;
        GlistPrint(game_state.lastX, game_state.lastY, game_state.sideToMove,
                   other_colour(game_state.sideToMove));
    };
    return add_listener(std::move(listener));
}

}  // namespace quorlan
