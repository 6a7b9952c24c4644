#pragma once
// The command worker: everything that may take long runs on a thread of its own, one
// command at a time under the worker mutex, so the window keeps painting and can ask
// for a stop.

#include <cstdint>
#include <functional>

namespace quorlan {

// Worker commands (the menu's command numbers, except 1026).
constexpr int kCmdComputerGo = 1026;
constexpr int kCmdNewGame = 32771;
constexpr int kCmdSelfPlay = 32812;
constexpr int kCmdDemo = 32814;
constexpr int kCmdInput = 32816;

// Starts a detached thread with an 8 MiB stack running CmProc(command). Does not wait;
// reports nothing if the thread cannot be created.
void start_worker(int command);
// The worker's body; returns 1.
int CmProc(int command);

// The worker's announcements, called synchronously on the worker thread in the order
// of registration.
struct WorkerListener {
    std::function<void(int state)> command_state;  // 2 when a long command starts, 1 when it ends
    std::function<void()> exit_requested;          // the worker ended and exitAfterWorker was set
};
int add_worker_listener(WorkerListener listener);
void remove_worker_listener(int id);

}  // namespace quorlan
