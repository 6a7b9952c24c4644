// quorlan-cli: the computer's whole move pipeline without a window. Reads one line at a
// time from standard input and prints every log line to standard output as it happens.
//
//   go            the computer moves for the side to move
//   new           a new game, the computer opening as black
//   new player    a new game, the player opening as black
//   selfplay      the engine plays the position against itself
//   stop          asks the running command to stop
//   back, forward take a move back, replay it
//   output        prints the record
//   move XY       the human's move at a point in move notation (H8), as a left click
//   quit          stops the running command, waits for it and exits
//   anything else a typed record or command, as the input dialog takes it
//
// Every line but stop and new first waits for the running command to end, so a script
// runs in order. End of input waits for the running command, then exits.

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <mutex>
#include <string>
#include <thread>

#include "book/tree_resource.h"
#include "engine/ai.h"
#include "game/board_input.h"
#include "game/command_worker.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"
#include "game/typed_input.h"
#include "solver/move_judgement.h"

namespace quorlan {
namespace {

// The pane is standard output; boxes are printed and closed at once.
class ConsoleView : public MessageView {
  public:
    void append_pane(std::string_view text) override {
        std::lock_guard lock(mutex_);
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fflush(stdout);
    }
    void set_info_line(std::string_view) override {}
    void show_box(std::string_view caption, std::string_view text) override {
        std::lock_guard lock(mutex_);
        std::printf("[%.*s] %.*s\n", static_cast<int>(caption.size()), caption.data(),
                    static_cast<int>(text.size()), text.data());
        std::fflush(stdout);
    }

  private:
    std::mutex mutex_;
};

// The window refuses or greys its commands while a command runs; a script wants them
// carried out in order instead, so they wait until the worker is idle.
void wait_until_idle() {
    while (game_state.workerRunning != 0 || game_state.busy != 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

void new_game(int who_first) {
    game_state.stopRequest = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    game_state.whoFirst = who_first;
    start_worker(kCmdNewGame);
}

void human_move(const std::string& point) {
    if (point.size() != 2) {
        std::printf("move: expected a point such as H8\n");
        return;
    }
    const int x = di_cover_char_1(point[0]);
    const int y = di_cover_char_2(point[1]);
    if (x < 0 || x >= kBoardSize || y < 0 || y >= kBoardSize) return;
    human_move_at(x, y);
}

void run_line(const std::string& line) {
    if (line == "stop") {
        game_state.stopRequest = 1;
        return;
    }
    if (line == "new" || line == "new player") {
        new_game(line == "new" ? 'C' : 'P');
        return;
    }
    // Everything else reads or changes the record, which the worker owns while it runs.
    wait_until_idle();
    if (line == "go") {
        game_state.changed = 1;
        start_worker(kCmdComputerGo);
    } else if (line == "selfplay") {
        start_worker(kCmdSelfPlay);
    } else if (line == "back") {
        go_back();
    } else if (line == "forward") {
        go_forward();
    } else if (line == "output") {
        output_list();
    } else if (line.rfind("move ", 0) == 0) {
        human_move(line.substr(5));
    } else if (!line.empty()) {
        inputText = line.substr(0, 1023);
        start_worker(kCmdInput);
    }
}

int run(int argc, char** argv) {
    ConsoleView view;
    set_message_view(&view);
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--max-sec") == 0 && i + 1 < argc) {
            const int seconds = std::atoi(argv[++i]);
            if (seconds > 0) _5.maxSec = seconds;
        } else {
            std::fprintf(stderr, "usage: quorlan-cli [--max-sec N] < commands\n");
            return 2;
        }
    }
    zero_game_state();
    init_exe_folder();
    register_solver_printout();
    create_engine();
    load_tree();
    game_state.whoFirst = 'C';
    reset_game();

    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "quit") {
            game_state.stopRequest = 1;
            break;
        }
        run_line(line);
    }
    wait_until_idle();
    free_engine();
    set_message_view(nullptr);
    return 0;
}

}  // namespace
}  // namespace quorlan

int main(int argc, char** argv) {
    return quorlan::run(argc, argv);
}
