/*
 * Chooses and plays the computer's moves. cgo gives the computer the colour of the side to move,
 * reloads the working board, and then runs the self-play loop, places the opening stone or makes a
 * single reply. A reply comes from the first source that has one: the second-move rule, the tree,
 * the solver or the engine. The outcome value left by that choice selects the closing message.
 */
#include "game/move_driver.h"

#include <chrono>
#include <string>
#include <thread>

#include "book/tree_lookup.h"
#include "engine/ai.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "solver/move_judgement.h"
#include "solver/solver_search.h"

namespace quorlan {
namespace {

constexpr uint32_t kReplyPause = 350;  // ms: the computer never answers faster than this
constexpr uint32_t kMovePause = 50;    // ms: after every self-play move and every cgo

void sleep_ms(uint32_t ms) {
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// Where a move came from, and the point; x < 0 when no source had a move.
struct Choice {
    int x = -1;
    int y = -1;
    std::string note;
};

// One move of the self-play loop: second-move rule, the tree (black only), the solver,
// the engine. Sets outcome from the solver as the single-move path does.
Choice self_play_choice(int& outcome) {
    Choice c;
    if (game_record.moveCount == 1) {
        const MoveEntry& first = game_record.moves[1];
        step2_reply(first.x, first.y, c.x, c.y);
        c.note = "step2";
        return c;
    }
    // The tree is asked in white's turn too, but white never takes its move from it.
    if (find(c.x, c.y, 0) == 1 && game_state.sideToMove == 1) {
        outcome = 0;
        c.note = "find";
        return c;
    }
    outcome = Solver(game_state.computerColour, game_state.humanColour, 1, c.x, c.y);
    if (outcome > 0) {
        c.note = "solved";
        return c;
    }
    // Clears what the earlier lookups may have left in the point, so that a negative value
    // afterwards means mm supplied no move.
    c.x = c.y = -1;
    mm(c.x, c.y, c.note);
    return c;
}

}  // namespace

uint32_t tick_count() {
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

uint32_t remaining_pause(uint32_t start, uint32_t now, uint32_t want) {
    // Unsigned subtraction survives the wrap: start 4294967196 and now 100 give 200 elapsed, so a
    // want of 350 leaves 150.
    const uint32_t elapsed = now - start;
    return elapsed > want ? 0 : want - elapsed;
}

void step2_reply(int x1, int y1, int& x, int& y) {
    if (x1 == 7 && y1 == 7) {
        x = 8;
        y = 7;
        return;
    }
    // Moves a coordinate three sevenths of the way towards 7, truncating: 0 gives 3, 4 gives 5 and
    // 14 gives 11, while 5 to 9 stay put.
    const auto pull = [](int v) { return v + (3 * (7 - v)) / 7; };
    x = pull(x1);
    y = pull(y1);
    if (x != x1 || y != y1) return;
    // Inside the central 5 x 5 square the reply is a neighbour of the first stone.
    static constexpr char kReply[5][5][3] = {
        // y = 5..9 (rows "a".."6"), x = 5..9 (columns F..J)
        {"G9", "G9", "H9", "I9", "I9"}, {"G9", "H9", "H8", "H9", "I9"}, {"G8", "H8", "I8", "H8", "I8"},
        {"G7", "H7", "H8", "H7", "I7"}, {"G7", "G7", "H7", "I7", "I7"},
    };
    // Both coordinates are within 5 to 9 here, since pull would have shifted any other, so the
    // indices stay within 0 to 4. A first stone at (5, 5) reads "G9", which becomes (6, 6).
    const char* reply = kReply[y1 - 5][x1 - 5];
    x = reply[0] - 'A';
    y = 15 - (reply[1] - '0');
}

void cgo() {
    GameState& s = game_state;
    s.computerColour = s.sideToMove;
    s.humanColour = other_colour(s.sideToMove);
    s.thinkRepaintDone = 0;
    // The search starts from the last refreshed position, whatever the working board held before.
    reload_board();
    int outcome = 0;
    bool recordPrinted = false;

    if (s.selfPlay) {
        if (s.stopRequest) {
            log_message("终止对局\r\n");
            s.selfPlay = 0;
        } else {
            bool noMove = false;
            for (;;) {
                if (check_game_over() || noMove) {
                    output_list();
                    recordPrinted = true;
                    log_message("对局结束\r\n");
                    if (s.stopRequest) log_message("终止对局\r\n");
                    s.selfPlay = 0;
                    break;
                }
                // The roles swap on every pass, so the solver is always asked on behalf of the
                // side to move.
                s.computerColour = s.sideToMove;
                s.humanColour = other_colour(s.sideToMove);
                reload_board();
                // outcome outlives the loop: the value left by the last tree or solver answer
                // picks the closing message.
                const Choice c = self_play_choice(outcome);
                if (c.x < 0 || c.y < 0) {
                    // The next pass then ends the game through the same branch as a finished one,
                    // unless a stop request leaves the loop first.
                    noMove = true;
                } else {
                    play_move(s.sideToMove, c.x, c.y, c.note);
                    play_stone_sound(2);
                    sleep_ms(kMovePause);
                }
                // Tested after the stone is played, so a stop that arrives during a search takes
                // effect only once that move is on the board.
                if (s.stopRequest) {
                    log_message("终止对局\r\n");
                    s.selfPlay = 0;
                    break;
                }
            }
        }
    } else if (game_record.moveCount == 0) {
        play_move(1, 7, 7, "天元 first step");
        play_stone_sound(2);
    } else {
        const uint32_t t0 = tick_count();
        int x = -1;
        int y = -1;
        if (game_record.moveCount == 1) {
            step2_reply(game_record.moves[1].x, game_record.moves[1].y, x, y);
            sleep_ms(kReplyPause);
            play_move(2, x, y, "step2");
            play_stone_sound(2);
        } else if (find(x, y, 0) == 1) {
            outcome = 0;
            sleep_ms(kReplyPause);
            play_move(s.sideToMove, x, y, "find");
            play_stone_sound(2);
        } else if ((outcome = Solver(s.computerColour, s.humanColour, 1, x, y)) > 0) {
            log_message("cgo:Solver ok\r\n");
            // Search time counts towards the pause: after 120 ms of solving, 230 ms remain, and
            // after more than 350 ms there is no wait.
            sleep_ms(remaining_pause(t0, tick_count(), kReplyPause));
            play_move(s.sideToMove, x, y, "solved");
            play_stone_sound(2);
        } else {
            std::string note;
            x = y = -1;
            mm(x, y, note);
            if (x >= 0 && x < 15 && y >= 0 && y < 15) {
                sleep_ms(remaining_pause(t0, tick_count(), kReplyPause));
                play_move(s.sideToMove, x, y, note);
                play_stone_sound(2);
            } else {
                // No source gave a point on the board; this value brings up the game-over box
                // below.
                outcome = -2;
            }
        }
    }

    sleep_ms(kMovePause);
    // Once a stone is played, sideToMove names the opponent, while computerColour still names the
    // side the outcome belongs to.
    const int c = s.computerColour;
    if (outcome == 1) {
        log_message("%s棋必胜 ", colour_name_cn(c));
        log_message("%s will absolute win\r\n", colour_name_en(c));
    } else if (outcome == 5) {
        char text[160];
        std::snprintf(text, sizeof text, "计算机执%s棋赢! \ncomputer take %s win!\r\n", colour_name_cn(c),
                      colour_name_en(c));
        log_message("%s", text);
        // A self-play game that ran to its end has already printed its list in the loop.
        if (!recordPrinted) output_list();
        show_information_box(text);
    } else if (outcome == -2) {
        show_game_over_box();
    }
}

}  // namespace quorlan
