#include "brain/bounded_solver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "game/game_state.h"
#include "game/message_log.h"
#include "solver/solver_search.h"

namespace quorlan {
namespace {

struct SolverAnswer {
    int result = 0;
    int x = -1;
    int y = -1;
};

// The copy's whole life: it must not write to the protocol stream, so the log is
// silenced first, and it leaves by _exit so that nothing of the parent's is flushed.
[[noreturn]] void run_child(int colour, int fd, pid_t parent) {
    // END ends the brain at once; the copy must not go on searching without it.
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(1);
    set_message_view(nullptr);
    SolverAnswer a;
    a.result = Solver(colour, other_colour(colour), 1, a.x, a.y);
    const ssize_t n = ::write(fd, &a, sizeof a);
    ::_exit(n == static_cast<ssize_t>(sizeof a) ? 0 : 1);
}

// Waits for the answer until deadline; false when none came in time.
bool read_answer(int fd, std::chrono::steady_clock::time_point deadline, SolverAnswer& a) {
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() < 0) return false;
        pollfd p{fd, POLLIN, 0};
        const int r = ::poll(&p, 1, static_cast<int>(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return false;
        return ::read(fd, &a, sizeof a) == static_cast<ssize_t>(sizeof a);
    }
}

}  // namespace

int bounded_solver(int colour, std::chrono::steady_clock::time_point deadline, int& x, int& y) {
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0) return kSolverNothing;
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        run_child(colour, fds[1], parent);
    }
    ::close(fds[1]);
    SolverAnswer a;
    const bool answered = child > 0 && read_answer(fds[0], deadline, a);
    ::close(fds[0]);
    if (child > 0) {
        if (!answered) ::kill(child, SIGKILL);
        while (::waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }
    if (!answered || a.result <= 0) return kSolverNothing;
    x = a.x;
    y = a.y;
    return a.result;
}

}  // namespace quorlan
