#pragma once
// The brain's game: the manager's commands applied to the program's own game record, and
// the brain's moves chosen by the same pipeline as the window's computer player (the
// centre and second-move rules, the sure-win book, the threat solver, the engine). The
// record announces every change, so the engine's board follows it move by move.
//
// Runs on one thread, the session thread, which alone touches the game record while the
// brain is up. Answers go out through the line writer given at construction, one line
// per call, without the line end.

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "brain/move_time.h"
#include "brain/protocol_reader.h"

namespace quorlan {

using BrainClock = std::chrono::steady_clock;

class BrainSession {
  public:
    using LineWriter = std::function<void(std::string_view line)>;

    explicit BrainSession(LineWriter write_line);
    BrainSession(const BrainSession&) = delete;
    BrainSession& operator=(const BrainSession&) = delete;

    // Carries out one event of the reader. received is when its line was read: the move's
    // time is counted from then. END never gets here; the reader ends the process.
    void handle(const ProtocolEvent& event, BrainClock::time_point received);

  private:
    void handle_command(const Command& c, BrainClock::time_point received);
    void start(int width, int height);
    void take_info(const Command& c);
    void resize_table(int bits);
    void turn(int x, int y, BrainClock::time_point received);
    void board(const Command& c, BrainClock::time_point received);
    void takeback(int x, int y);
    // Plays the brain's move for the side to move and answers it.
    void reply(BrainClock::time_point received);
    // The reason the brain cannot move now, or empty when it can.
    std::string move_refusal() const;
    void error(std::string_view text);

    LineWriter write_line_;
    bool started_ = false;
    int64_t rule_ = 0;
    TimeControl time_;
};

// The transposition table's size (log2 of its 32-byte buckets) for the manager's
// max_memory in bytes: the largest power of two that fits, at most the program's own
// 2^23 buckets (256 MiB) and at least 2^10, so a tiny limit still leaves a table.
constexpr int kMinTableBits = 10;
int table_bits_for_memory(int64_t max_memory);

// The brain's move for the side to move of the game record, and the note the record
// shows beside it. Always a free point of the board when one exists; (−1, −1) only on a
// full board. budget_ms is the time from received that the whole choice may take.
struct BrainMove {
    int x = -1;
    int y = -1;
    std::string note;
};
BrainMove choose_move(BrainClock::time_point received, int64_t budget_ms);

}  // namespace quorlan
