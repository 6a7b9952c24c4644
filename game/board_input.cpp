#include "game/board_input.h"

#include <cstdio>

#include "game/command_worker.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "solver/move_judgement.h"

namespace quorlan {
namespace {

void show_player_win() {
    const GameState& s = game_state;
    const char* format = s.humanColour != 2 ? "玩家执%s棋赢! \nplayer take %s win!\r\n"
                         : s.changed ? "玩家执%s棋赢，但是下棋过程中改动了计算机的落子!\nplayer take %s "
                                       "win,but player changed computer's stone!\r\n"
                                     : "【不可能吧?】\n玩家执%s棋赢!  \nplayer take %s win!\r\n";
    char text[256];
    std::snprintf(text, sizeof text, format, colour_name_cn(s.humanColour), colour_name_en(s.humanColour));
    log_message("%s", text);
    output_list();
    show_information_box(text);
}

// What both buttons check before a stone goes down, once the worker is known to be idle:
// the point becomes the last point; an occupied point ends the click silently, a
// finished game with the game-over box. True when the stone may be played.
bool stone_may_go(int x, int y) {
    GameState& s = game_state;
    s.lastX = x;
    s.lastY = y;
    if (s.board[x][y] != 0) return false;
    if (check_game_over()) {
        show_game_over_box();
        return false;
    }
    log_message("\r\n");
    return true;
}

}  // namespace

void human_move_at(int x, int y) {
    GameState& s = game_state;
    if (s.busy) {
        show_thinking_box();
        return;
    }
    if (!stone_may_go(x, y)) return;
    s.humanColour = s.sideToMove;
    s.computerColour = s.sideToMove == 1 ? 2 : 1;
    const int r = go(x, y, s.sideToMove, s.computerColour);
    play_move(s.sideToMove, x, y, "LeftDown");
    play_stone_sound(1);
    if (r == -1) return;
    if (r == 1) {
        show_player_win();
        return;
    }
    start_worker(kCmdComputerGo);
}

void lay_out_stone_at(int x, int y) {
    GameState& s = game_state;
    if (s.busy) {
        show_thinking_box();
        return;
    }
    s.changed = 1;
    if (stone_may_go(x, y)) play_move(s.sideToMove, x, y, "RightDown");
}

}  // namespace quorlan
