/*
 * Turns or mirrors points and the whole game record with one coordinate mapping, spin_point, on
 * which everything else here is built. spin_record applies it to the board and both move lists, so
 * the three stay in step. unspin_point runs it with the inverse of found_spin, so its result
 * depends on the last value stored there.
 */
#include "book/board_symmetry.h"

#include <cassert>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"

namespace quorlan {

// Starts as the identity, so unspin_point returns points unchanged until another type is stored.
int found_spin = 1;

namespace {

bool valid_type(int type) {
    return type >= 1 && type <= 8;
}

// Entries count from 1; slot 0 is left alone, which is why count must stay below kMaxMoves.
void spin_entries(std::array<MoveEntry, kMaxMoves>& entries, int count, int type) {
    assert(count >= 0 && count < kMaxMoves);
    for (int k = 1; k <= count; ++k) {
        int x = entries[k].x;
        int y = entries[k].y;
        spin_point(x, y, x, y, type);
        entries[k].x = static_cast<int8_t>(x);
        entries[k].y = static_cast<int8_t>(y);
    }
}

}  // namespace

// x and y are taken by value, so the outputs may be the same variables as the inputs, as
// spin_entries relies on.
void spin_point(int x, int y, int& x_out, int& y_out, int type) {
    constexpr int m = kBoardSize - 1;
    switch (type) {
        case 1:
            x_out = x, y_out = y;
            break;
        case 2:
            x_out = m - y, y_out = x;
            break;
        case 3:
            x_out = m - x, y_out = m - y;
            break;
        case 4:
            x_out = y, y_out = m - x;
            break;
        case 5:
            x_out = y, y_out = x;
            break;
        case 6:
            x_out = m - x, y_out = y;
            break;
        case 7:
            x_out = m - y, y_out = m - x;
            break;
        case 8:
            x_out = x, y_out = m - y;
            break;
        default:
            F5_PRINT_P("spin_point:%d", type);
            break;
    }
}

int get_spin_type_back(int type) {
    // Only the quarter turns swap: type 2 takes (3, 5) to (9, 3), and type 4 takes that back to
    // (3, 5). Index 0 is padding.
    static constexpr int kInverse[9] = {0, 1, 4, 3, 2, 5, 6, 7, 8};
    if (!valid_type(type)) {
        F5_PRINT_P(" get_spin_type_back: %d", type);
        return 1;
    }
    return kInverse[type];
}

void spin_record(int type) {
    if (!valid_type(type)) {
        // Reported once, as for a single point; the record stays as it is rather than
        // taking stones from cells nobody computed.
        int unused = 0;
        spin_point(0, 0, unused, unused, type);
        return;
    }
    // Reading from a copy is needed because targets overlap sources: under type 6, row x = 0 lands
    // on x = 14 before that row has been read.
    const Board copy = game_state.board;
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            int u = 0;
            int v = 0;
            spin_point(i, j, u, v, type);
            game_state.board[u][v] = copy[i][j];
        }
    }
    spin_entries(game_record.moves, game_record.moveCount, type);
    spin_entries(game_record.redoMoves, game_record.redoCount, type);
}

void unspin_point(int x, int y, int& x_out, int& y_out) {
    spin_point(x, y, x_out, y_out, get_spin_type_back(found_spin));
}

void spin_command(int type) {
    spin_record(type);
    refresh_board();
    log_message("Cmd:spin %d\r\n", type);
}

}  // namespace quorlan
