/*
 * Runs each command through run_command, either on a detached thread from start_worker or on the
 * caller's own thread through CmProc. Both entry points raise workerRunning first and run_command
 * lowers it near its end, so the count also covers commands still waiting for worker_mutex. While
 * holding the mutex a command sets busy, does its work and announces the start and end of long
 * work to the listeners; the exit announcement comes after the mutex is released.
 */
#include "game/command_worker.h"

#include <pthread.h>
#include <sched.h>

#include <cstdint>
#include <mutex>
#include <vector>

#include "book/demonstration.h"
#include "engine/thinking_display.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/move_driver.h"
#include "game/typed_input.h"
#include "solver/move_judgement.h"

namespace quorlan {
namespace {

constexpr std::size_t kWorkerStack = 8 * 1024 * 1024;

// One command at a time. The mutex is the process's own, so two running programs
// never share it.
std::mutex worker_mutex;

struct RegisteredWorkerListener {
    int id;
    WorkerListener listener;
};
std::vector<RegisteredWorkerListener> worker_listeners;
int next_worker_listener_id = 1;

void announce_command_state(int state) {
    // The loop walks the vector itself, so a listener must not add or remove listeners from inside
    // its callback. An empty callback is skipped.
    for (const auto& r : worker_listeners)
        if (r.listener.command_state) r.listener.command_state(state);
}

void announce_exit_requested() {
    for (const auto& r : worker_listeners)
        if (r.listener.exit_requested) r.listener.exit_requested();
}

int run_command(int command);

// The thread's body: start_worker has already counted it in workerRunning.
void* worker_body(void* arg) {
    // The command number travels inside the pointer value, so there is no argument object to keep
    // alive or free.
    run_command(static_cast<int>(reinterpret_cast<std::intptr_t>(arg)));
    return nullptr;
}

// Normal priority for the worker; false when reading it back gives anything else.
bool set_normal_priority() {
    sched_param param{};
    // SCHED_OTHER accepts only static priority 0 on Linux.
    param.sched_priority = 0;
    if (pthread_setschedparam(pthread_self(), SCHED_OTHER, &param) != 0) return false;
    int policy = -1;
    return pthread_getschedparam(pthread_self(), &policy, &param) == 0 && policy == SCHED_OTHER &&
           param.sched_priority == 0;
}

void computer_go() {
    log_message("CmProc:C_GO\r\n");
    // A finished game returns before the first announcement, so listeners hear neither state 2 nor
    // state 1.
    if (check_game_over()) {
        log_message("CmProc:Game Over!\r\n");
        show_game_over_box();
        return;
    }
    announce_command_state(2);
    cgo();
    announce_command_state(1);
}

// CmProc after its first step, which start_worker does before the thread exists.
int run_command(int command) {
    GameState& s = game_state;
    log_message("\r\n");
    {
        // A second command waits here until the first is done. The mutex is not recursive: code
        // called from the switch must not call CmProc on this thread, while start_worker only
        // leaves another thread waiting.
        std::lock_guard lock(worker_mutex);
        set_info_line("[info]computer is thinking");
        s.busy = 1;
        s.stopRequest = 0;
        reset_thinking_marker();
        s.currentCommand = command;
        if (!set_normal_priority()) log_message("PRIORITY fail\r\n");

        switch (command) {
            case kCmdComputerGo:
                computer_go();
                break;
            case kCmdNewGame:
                log_message("CmProc:NEW\r\n");
                reset_game();
                // The opening move belongs to the same command, under the lock already held, so no
                // other command can slip in between.
                if (s.whoFirst == 'C') computer_go();
                break;
            case kCmdSelfPlay:
                log_message("CmProc:PLAYSELF\r\n");
                s.selfPlay = 1;
                s.changed = 1;
                announce_command_state(2);
                cgo();
                announce_command_state(1);
                break;
            case kCmdDemo:
                reset_game();
                refresh_board();
                announce_command_state(2);
                demo_run();
                announce_command_state(1);
                break;
            case kCmdInput:
                log_message("CmProc:Input\r\n");
                announce_command_state(2);
                run_input_text();
                announce_command_state(1);
                break;
            default:
                break;
        }
        s.busy = 0;
        s.currentCommand = 0;
    }
    s.stopRequest = 0;
    // Lowered before the exit announcement, so a listener reading the count no longer finds this
    // command in it.
    s.workerRunning -= 1;
    if (s.exitAfterWorker) {
        log_message("SendMessage:\r\n");
        announce_exit_requested();
    }
    return 1;
}

}  // namespace

void start_worker(int command) {
    // Counted before the thread starts, so that an Exit or the end of a script that
    // comes right after cannot miss a worker that has not begun to run yet.
    game_state.workerRunning += 1;
    pthread_attr_t attr;
    bool started = pthread_attr_init(&attr) == 0;
    if (started) {
        pthread_attr_setstacksize(&attr, kWorkerStack);
        pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
        pthread_t thread;
        started = pthread_create(&thread, &attr, worker_body,
                                 reinterpret_cast<void*>(static_cast<std::intptr_t>(command))) == 0;
        pthread_attr_destroy(&attr);
    }
    // No thread will reach run_command to lower the count, so it is taken back here.
    if (!started) game_state.workerRunning -= 1;
}

int CmProc(int command) {
    game_state.workerRunning += 1;
    return run_command(command);
}

int add_worker_listener(WorkerListener listener) {
    worker_listeners.push_back({next_worker_listener_id, std::move(listener)});
    return next_worker_listener_id++;
}

void remove_worker_listener(int id) {
    std::erase_if(worker_listeners, [id](const RegisteredWorkerListener& r) { return r.id == id; });
}

}  // namespace quorlan
