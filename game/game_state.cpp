/*
 * Keeps the game's record, working board and turn in step, and tells registered listeners about
 * moves, undos and resets. Playing, undoing and replaying edit the record and the board, announce
 * the change, and then call refresh_board, which copies both into the painted copy under
 * display_mutex and requests a repaint. display_copy hands that copy out under the same lock.
 * While move_applied or move_taken_back runs, the painted copy therefore still shows the position
 * before the change.
 */
#include "game/game_state.h"

#include <mutex>
#include <string>
#include <vector>

#include "game/coord.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

GameRecord game_record;
GameState game_state;

namespace {

struct Registered {
    int id;
    GameListener listener;
};
std::vector<Registered> listeners;
int next_listener_id = 1;

// Guards the painted copy, which the window thread reads while the worker plays.
std::mutex display_mutex;
DisplayCopy painted;

template <typename F>
void announce(F&& call) {
    // A listener must not add or remove listeners from inside its call, because changing the
    // vector would invalidate this loop.
    for (const Registered& r : listeners) call(r.listener);
}

}  // namespace

void zero_game_state() {
    game_record = GameRecord{};
    // GameState contains atomics and cannot be assigned as a whole, so its fields are cleared one
    // by one.
    GameState& s = game_state;
    s.board = {};
    s.sideToMove = s.computerColour = s.humanColour = s.whoFirst = 0;
    s.lastX = s.lastY = s.changed = s.selfPlay = 0;
    s.busy = s.stopRequest = s.workerRunning = s.exitAfterWorker = 0;
    s.currentCommand = s.thinkRepaintDone = 0;
    std::lock_guard lock(display_mutex);
    s.displayBoard = {};
    painted = DisplayCopy{};
}

const char* colour_name_cn(int colour) {
    return colour == 1 ? "黑" : colour == 2 ? "白" : " ";
}

const char* colour_name_en(int colour) {
    return colour == 1 ? "black" : colour == 2 ? "white" : " ";
}

void play_move(int colour, int x, int y, std::string_view note) {
    if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return;
    // A point is free only when both boards have it empty; a stone on just one of them also blocks
    // the move.
    if (game_state.displayBoard[x][y] != 0 || game_state.board[x][y] != 0) return;
    GameRecord& r = game_record;
    // The count rises before the announcement, so a before_move listener already sees the new move
    // number while the board still lacks the stone.
    r.moveCount += 1;
    announce([&](const GameListener& l) {
        if (l.before_move) l.before_move(colour, x, y);
    });
    if (note != "null") {
        const std::string text(note);
        log_message("%s%d@%c%c:%s\r\n", colour_name_cn(colour), r.moveCount, column_char(x), row_char(y),
                    text.c_str());
    }
    const MoveEntry entry{static_cast<int8_t>(x), static_cast<int8_t>(y), colour};
    r.moves[r.moveCount] = entry;
    if (!(r.redoMoves[r.moveCount] == entry)) {
        r.redoMoves[r.moveCount] = entry;
        r.redoCount = r.moveCount;
    }
    game_state.board[x][y] = static_cast<uint8_t>(colour);
    game_state.lastX = x;
    game_state.lastY = y;
    game_state.sideToMove = other_colour(colour);
    announce([&](const GameListener& l) {
        if (l.move_applied) l.move_applied(colour, x, y);
    });
    refresh_board();
}

bool go_back() {
    GameRecord& r = game_record;
    if (r.moveCount <= 0) return false;
    const MoveEntry& e = r.moves[r.moveCount];
    game_state.sideToMove = e.colour;
    game_state.board[e.x][e.y] = 0;
    // Only the count drops. The entry stays in moves, and redoMoves and redoCount are left alone,
    // which is what lets go_forward bring the stone back.
    r.moveCount -= 1;
    game_state.changed = 1;
    announce([](const GameListener& l) {
        if (l.move_taken_back) l.move_taken_back();
    });
    refresh_board();
    return true;
}

bool go_forward() {
    GameRecord& r = game_record;
    // With moveCount 3 and redoCount 5, entry 4 is replayed; with equal counts nothing lies ahead.
    if (r.redoCount <= r.moveCount) return false;
    r.moveCount += 1;
    const MoveEntry e = r.redoMoves[r.moveCount];
    game_state.sideToMove = other_colour(e.colour);
    game_state.board[e.x][e.y] = static_cast<uint8_t>(e.colour);
    r.moves[r.moveCount] = e;
    announce([&](const GameListener& l) {
        if (l.move_applied) l.move_applied(e.colour, e.x, e.y);
    });
    refresh_board();
    return true;
}

void reset_game() {
    // Listeners hear of the reset first, while the old record and board are still in place.
    announce([](const GameListener& l) {
        if (l.game_reset) l.game_reset();
    });
    GameState& s = game_state;
    s.changed = s.whoFirst == 'P' ? 1 : 0;
    s.selfPlay = 0;
    s.sideToMove = 1;
    // Black moves first, so whoever opens gets colour 1. Any other whoFirst value leaves both
    // colours as they were.
    if (s.whoFirst == 'P') {
        s.humanColour = 1;
        s.computerColour = 2;
    } else if (s.whoFirst == 'C') {
        s.humanColour = 2;
        s.computerColour = 1;
    }
    // This empties the redo line too, so go_forward returns false until new moves are made and
    // taken back.
    game_record = GameRecord{};
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) s.board[x][y] = 0;
    refresh_board();
}

void refresh_board() {
    {
        std::lock_guard lock(display_mutex);
        for (int x = 0; x < kBoardSize; ++x)
            for (int y = 0; y < kBoardSize; ++y) game_state.displayBoard[x][y] = game_state.board[x][y];
        painted.board = game_state.displayBoard;
        painted.moves = game_record.moves;
        painted.moveCount = game_record.moveCount;
        painted.sideToMove = game_state.sideToMove;
    }
    // Called after the lock is released: a repaint listener may call display_copy, which takes the
    // same non-recursive mutex and would otherwise deadlock.
    request_repaint();
}

void request_repaint() {
    announce([](const GameListener& l) {
        if (l.repaint_requested) l.repaint_requested();
    });
}

// Returns the working board to the last refreshed position, dropping stones placed on it since.
// The record and sideToMove are not touched.
void reload_board() {
    std::lock_guard lock(display_mutex);
    for (int x = 0; x < kBoardSize; ++x)
        for (int y = 0; y < kBoardSize; ++y) game_state.board[x][y] = game_state.displayBoard[x][y];
}

DisplayCopy display_copy() {
    std::lock_guard lock(display_mutex);
    return painted;
}

void output_list() {
    std::string text;
    for (int i = 1; i <= game_record.moveCount; ++i) {
        const MoveEntry& e = game_record.moves[i];
        text += column_char(e.x);
        text += row_char(e.y);
        text += ' ';
    }
    log_message("棋谱输出:%s\r\n", text.c_str());
}

void play_stone_sound(int channel) {
    if (!settings.bSound || (channel != 1 && channel != 2)) return;
    announce([&](const GameListener& l) {
        if (l.stone_sound) l.stone_sound(channel);
    });
}

int add_listener(GameListener listener) {
    // Ids count up from 1 and are not reused after a removal.
    listeners.push_back({next_listener_id, std::move(listener)});
    return next_listener_id++;
}

void remove_listener(int id) {
    std::erase_if(listeners, [id](const Registered& r) { return r.id == id; });
}

}  // namespace quorlan
