#pragma once
// The one game of the process: the record of moves, the redo line, the board, whose turn
// it is, who plays which colour, and the worker flags. Every subsystem reads it; only the
// operations below, the board symmetry transform and the solver's and book's trial
// stones (always removed again) change it.
//
// Invariants between calls:
//   - board holds exactly the stones of moves[1..moveCount];
//   - redoMoves[1..moveCount] equal moves[1..moveCount], and redoCount >= moveCount
//     whenever a move was played since the last reset;
//   - sideToMove is set from the colour of the stone just added or removed.
// No lock guards the record: the window thread refuses board-changing input while the
// worker's busy flag is set. Only the painted copy (displayBoard and the moves beside it)
// is shared with the window thread, under a short lock (display_copy).

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <string_view>

namespace quorlan {

constexpr int kMaxMoves = 250;

struct MoveEntry {
    int8_t x = 0;
    int8_t y = 0;
    int32_t colour = 0;  // 1 black, 2 white
    friend bool operator==(const MoveEntry&, const MoveEntry&) = default;
};

// 16 x 16 cells indexed [x][y], of which 15 x 15 are used: 0 empty, 1 black, 2 white.
using Board = std::array<std::array<uint8_t, 16>, 16>;

struct GameRecord {
    std::array<MoveEntry, kMaxMoves> moves{};      // entry 0 never holds a move
    int32_t moveCount = 0;                         // stones on the board, 0..225
    std::array<MoveEntry, kMaxMoves> redoMoves{};  // the line go_forward can replay
    int32_t redoCount = 0;                         // last index of redoMoves go_forward may replay
};

struct GameState {
    Board board{};
    Board displayBoard{};  // the painted copy: refresh_board writes it, reload_board reads it
    int32_t sideToMove = 0;
    int32_t computerColour = 0;
    int32_t humanColour = 0;
    int32_t whoFirst = 0;  // 'C': the computer opens as black; 'P': the player does
    int32_t lastX = 0;
    int32_t lastY = 0;
    // Shown on the status line as "changed" / "normal"; the window thread reads it and sets
    // it for commands it starts, the worker sets it too.
    std::atomic<int32_t> changed{0};
    int32_t selfPlay = 0;

    // Worker flags: each is written by one thread and polled by the other.
    std::atomic<int32_t> busy{0};              // a worker holds the worker mutex and runs
    std::atomic<int32_t> stopRequest{0};       // the running command is asked to stop
    std::atomic<int32_t> workerRunning{0};     // worker threads started and not yet ended
    std::atomic<int32_t> exitAfterWorker{0};   // close the program when the worker ends
    std::atomic<int32_t> currentCommand{0};    // the command the worker runs, 0 when none
    std::atomic<int32_t> thinkRepaintDone{0};  // the status timer repainted once this move
};

extern GameRecord game_record;
extern GameState game_state;

// Everything zero, as at start-up (listeners stay registered).
void zero_game_state();

const char* colour_name_cn(int colour);  // "黑", "白", else " "
const char* colour_name_en(int colour);  // "black", "white", else " "
inline int other_colour(int colour) {
    return colour == 1 ? 2 : 1;
}

// Applies one stone; off-board or occupied points change nothing and write nothing. The
// note names where the move came from; "null" suppresses the move line.
void play_move(int colour, int x, int y, std::string_view note);
bool go_back();     // takes the last stone off; false on an empty record
bool go_forward();  // replays the next stone of redoMoves; false when there is none
void reset_game();
void refresh_board();    // board -> displayBoard, then request_repaint
void request_repaint();  // any thread
void reload_board();     // displayBoard -> board
void output_list();      // "棋谱输出:H8 I8 I7 " through log_message
void play_stone_sound(int channel);

// What the board view paints and the status line shows: displayBoard with the moves and
// the side to move as they stood at the last refresh_board, taken together under one
// short lock.
struct DisplayCopy {
    Board board{};
    std::array<MoveEntry, kMaxMoves> moves{};
    int32_t moveCount = 0;
    int32_t sideToMove = 0;
};
DisplayCopy display_copy();

// Receivers of the record's announcements, called synchronously on the announcing thread
// in the order of registration. An empty member is an announcement the listener ignores.
struct GameListener {
    std::function<void(int colour, int x, int y)> before_move;   // play_move, before the record changes
    std::function<void(int colour, int x, int y)> move_applied;  // play_move, go_forward
    std::function<void()> move_taken_back;                       // go_back
    std::function<void()> game_reset;                            // reset_game
    std::function<void()> repaint_requested;                     // request_repaint
    std::function<void(int channel)> stone_sound;                // play_stone_sound
};
// Registration happens at start-up, before any worker runs. Returns an id for removal.
int add_listener(GameListener listener);
void remove_listener(int id);

}  // namespace quorlan
