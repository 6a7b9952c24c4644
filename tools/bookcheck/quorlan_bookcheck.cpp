// quorlan-bookcheck: proves that the computer playing black from the start wins against
// every defence with the shipped book (or a book file), by walking black's play against
// every white reply. Runs on all cores in worker processes, prints progress to standard
// error, checkpoints so that a run can stop and resume, and ends with "failures N".
//
//   quorlan-bookcheck [--tree FILE] [--from RECORD] [--jobs N] [--checkpoint FILE]
//                     [--sample [--lines N] [--seed S] | --frontier [--carry FILE --carry-tree FILE]]
//                     [--plain]
//
// --tree FILE      a book as bracket text instead of the embedded one
// --from RECORD    start from this record ("H8 I8 ..."), not from the empty board
// --sample         the bounded check: black's answers to every white reply at the first
//                  two white turns, and N seeded random lines to the end (default 3000)
// --frontier       every white reply at every position of the book, and black's answer
//                  to it; the walk stops where black's move comes from outside the book
// --carry FILE     with --frontier from the empty board and a new --checkpoint: take over
//                  the finished tasks of FILE, a frontier check of the book --carry-tree
//                  names, that no change between the two books can reach (book_changes.h)
// --plain          ask the book and the solver at every position, without the book index
//                  and the five-point shortcuts (the same results, for comparison)

#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "book/tree_encoder.h"
#include "book/tree_resource.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "tools/bookcheck/book_changes.h"
#include "tools/bookcheck/book_index.h"
#include "tools/bookcheck/book_walk.h"
#include "tools/bookcheck/check_tasks.h"
#include "tools/bookcheck/checkpoint_file.h"

namespace quorlan {
namespace {

using Clock = std::chrono::steady_clock;

// Log lines are dropped; a box (a diagnostic of the book's loader or lookup) is an
// error the user must see.
class CheckerView : public MessageView {
  public:
    void append_pane(std::string_view) override {}
    void set_info_line(std::string_view) override {}
    void show_box(std::string_view caption, std::string_view text) override {
        std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                     static_cast<int>(text.size()), text.data());
        ++boxes;
    }
    int boxes = 0;
};

struct Options {
    std::string tree_file;
    std::string checkpoint;
    std::string carry;
    std::string carry_tree;
    CheckPlan plan;
    int jobs = 0;
    WalkMode mode = WalkMode::kShortcuts;
};

bool parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool has_value = i + 1 < argc;
        if (a == "--tree" && has_value) {
            o.tree_file = argv[++i];
        } else if (a == "--from" && has_value) {
            o.plan.start = argv[++i];
        } else if (a == "--jobs" && has_value) {
            o.jobs = std::atoi(argv[++i]);
        } else if (a == "--checkpoint" && has_value) {
            o.checkpoint = argv[++i];
        } else if (a == "--carry" && has_value) {
            o.carry = argv[++i];
        } else if (a == "--carry-tree" && has_value) {
            o.carry_tree = argv[++i];
        } else if (a == "--sample") {
            o.plan.sample = true;
            if (o.plan.random_lines == 0) o.plan.random_lines = 3000;
        } else if (a == "--lines" && has_value) {
            o.plan.random_lines = std::max(0, std::atoi(argv[++i]));
        } else if (a == "--seed" && has_value) {
            o.plan.seed = std::strtoull(argv[++i], nullptr, 10);
        } else if (a == "--frontier") {
            o.plan.frontier = true;
        } else if (a == "--plain") {
            o.mode = WalkMode::kPlain;
        } else {
            return false;
        }
    }
    if (!o.plan.sample) o.plan.random_lines = 0;
    if (o.plan.sample && o.plan.frontier) return false;
    if (o.carry.empty() != o.carry_tree.empty()) return false;
    if (o.jobs <= 0) o.jobs = std::max(1L, sysconf(_SC_NPROCESSORS_ONLN) - 1);
    return true;
}

uint64_t book_hash(const TreeNode* root) {
    uint64_t h = 1469598103934665603ull;
    for (uint8_t b : tree_bytes(root)) h = (h ^ b) * 1099511628211ull;
    return h;
}

// A book as bracket text; null, with the reason on standard error, unless it loads cleanly.
TreePtr read_tree_file(const std::string& path, CheckerView& view) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "cannot open %s\n", path.c_str());
        return nullptr;
    }
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    const int boxes = view.boxes;
    TreePtr tree(parse_tree_text(text));
    if (view.boxes > boxes || !tree) {
        std::fprintf(stderr, "%s does not load cleanly\n", path.c_str());
        return nullptr;
    }
    return tree;
}

bool load_book(const Options& o, CheckerView& view) {
    if (o.tree_file.empty()) {
        load_tree();
    } else {
        TreePtr tree = read_tree_file(o.tree_file, view);
        if (!tree) return false;
        unload_tree();
        SureWinTree = tree.release();
    }
    if (view.boxes > 0 || !SureWinTree) {
        std::fprintf(stderr, "the book does not load cleanly\n");
        return false;
    }
    return true;
}

// Takes over from the frontier check in o.carry, made with the book in o.carry_tree, the
// tasks whose walk the new book (SureWinTree) leaves as it was.
bool carry_tasks(const Options& o, CheckerView& view, Checkpoint& state) {
    if (!o.plan.frontier || !o.plan.start.empty()) {
        std::fprintf(stderr, "--carry takes over a frontier check from the empty board only\n");
        return false;
    }
    const TreePtr old_book = read_tree_file(o.carry_tree, view);
    if (!old_book) return false;
    if (book_order_conflicts(old_book.get()) != 0) {
        std::fprintf(stderr, "%s has answers that depend on the move order\n", o.carry_tree.c_str());
        return false;
    }
    std::string error;
    const auto old = read_checkpoint(o.carry, error);
    if (!old) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return false;
    }
    if (old->plan != checkpoint_plan(book_hash(old_book.get()), 2, 0, o.plan.seed, "")) {
        std::fprintf(stderr, "%s is not a frontier check of %s\n", o.carry.c_str(), o.carry_tree.c_str());
        return false;
    }
    const std::array<bool, 225> anew = first_replies_walked_anew(old_book.get(), SureWinTree);
    for (const auto& [task, totals] : old->done) {
        // A task's failing lines may have been reported under another task (the walk's
        // memo spans a worker's tasks), so a task with failures is walked again.
        if (totals.failures == 0 && !anew[static_cast<std::size_t>(first_reply_of(task))])
            state.done[task] = totals;
    }
    std::string points;
    for (int cell = 0; cell < 225; ++cell) {
        if (!anew[static_cast<std::size_t>(cell)]) continue;
        points += ' ';
        points += column_char(cell / 15);
        points += row_char(cell % 15);
    }
    std::fprintf(stderr, "carried %zu of %zu finished tasks from %s; first replies walked anew:%s\n",
                 state.done.size(), old->done.size(), o.carry.c_str(),
                 points.empty() ? " none" : points.c_str());
    return true;
}

void write_line(int fd, const std::string& line) {
    const std::string text = line + "\n";
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

// A worker process: takes tasks from the shared counter until none are left, and
// sends "R task positions failures longest" and "F line" to the parent. It adds the
// positions it walks to its progress counter as it goes, and ends with the parent.
[[noreturn]] void worker(const Options& o, const BookIndex& index, pid_t parent, std::atomic<int64_t>* next,
                         std::atomic<int64_t>* progress, const int64_t* tasks, int64_t count, int fd) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(4);
    std::string why;
    if (!set_up_start(o.plan, why)) ::_exit(3);
    BookWalk walk([fd](const std::string& line) { write_line(fd, "F " + line); }, index, o.mode);
    walk.set_progress(progress);
    walk.set_frontier(o.plan.frontier);
    for (;;) {
        const int64_t i = next->fetch_add(1);
        if (i >= count) break;
        const WalkTotals t = run_task(o.plan, tasks[i], walk);
        write_line(fd, "R " + std::to_string(tasks[i]) + ' ' + std::to_string(t.positions) + ' ' +
                           std::to_string(t.failures) + ' ' + std::to_string(t.longest));
    }
    ::close(fd);
    ::_exit(0);
}

int run(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: quorlan-bookcheck [--tree FILE] [--from RECORD] [--jobs N] [--checkpoint FILE] "
                     "[--sample [--lines N] [--seed S] | --frontier [--carry FILE --carry-tree FILE]] "
                     "[--plain]\n");
        return 2;
    }
    CheckerView view;
    set_message_view(&view);
    zero_game_state();
    if (!load_book(o, view)) return 1;
    if (const int conflicts = book_order_conflicts(SureWinTree)) {
        std::printf("book: %d stone sets have answers that depend on the move order\nfailures %d\n",
                    conflicts, conflicts);
        return 1;
    }
    // Built before the workers start, so they share its pages.
    const BookIndex index(SureWinTree);
    if (o.mode == WalkMode::kPlain)
        std::fprintf(stderr, "plain walk: the book and the solver at every position\n");
    else if (!index.usable())
        std::fprintf(stderr,
                     "book index: the book has a path with a cell twice or a bad node, so every "
                     "position asks the book\n");
    else
        std::fprintf(stderr, "book index: %zu stone sets\n", index.size());
    std::string why;
    if (!set_up_start(o.plan, why)) {
        std::printf("start: %s\nfailures 1\n", why.c_str());
        return 1;
    }

    Checkpoint state;
    state.plan = checkpoint_plan(book_hash(SureWinTree),
                                 o.plan.frontier ? 2
                                 : o.plan.sample ? 1
                                                 : 0,
                                 o.plan.random_lines, o.plan.seed, o.plan.start);
    if (!o.checkpoint.empty() && ::access(o.checkpoint.c_str(), F_OK) == 0) {
        std::string error;
        auto read = read_checkpoint(o.checkpoint, error);
        if (!read) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        if (read->plan != state.plan) {
            std::fprintf(stderr, "%s belongs to another book or check\n", o.checkpoint.c_str());
            return 1;
        }
        state = std::move(*read);
        for (const std::string& line : state.failures) std::printf("failure %s\n", line.c_str());
    } else if (!o.carry.empty() && !carry_tasks(o, view, state)) {
        return 1;
    }
    std::vector<int64_t> pending;
    for (int64_t t : all_tasks(o.plan))
        if (!state.done.count(t)) pending.push_back(t);

    // The task list, the counter and the workers' progress counters live in memory shared
    // with the workers: the counter in the first 64 bytes, then one 64-byte line per
    // worker, then the tasks.
    constexpr std::size_t kLine = 64;
    const auto jobs = static_cast<std::size_t>(o.jobs);
    const std::size_t tasks_offset = kLine * (1 + jobs);
    const std::size_t bytes = tasks_offset + pending.size() * sizeof(int64_t);
    void* shared = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (shared == MAP_FAILED) {
        std::fprintf(stderr, "no shared memory for the task list\n");
        return 1;
    }
    auto* next = new (shared) std::atomic<int64_t>(0);
    std::vector<std::atomic<int64_t>*> progress;
    for (std::size_t j = 0; j < jobs; ++j)
        progress.push_back(new (static_cast<char*>(shared) + kLine * (1 + j)) std::atomic<int64_t>(0));
    auto* tasks = reinterpret_cast<int64_t*>(static_cast<char*>(shared) + tasks_offset);
    std::copy(pending.begin(), pending.end(), tasks);
    const auto count = static_cast<int64_t>(pending.size());

    std::fflush(stdout);
    std::fflush(stderr);
    const pid_t parent = ::getpid();
    std::vector<pid_t> children;
    std::vector<pollfd> pipes;
    std::vector<std::string> partial;
    for (int j = 0; j < o.jobs; ++j) {
        int fds[2];
        if (::pipe(fds) != 0) break;
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(fds[0]);
            for (const pollfd& p : pipes) ::close(p.fd);
            worker(o, index, parent, next, progress[static_cast<std::size_t>(j)], tasks, count, fds[1]);
        }
        ::close(fds[1]);
        if (pid < 0) {
            ::close(fds[0]);
            break;
        }
        children.push_back(pid);
        pipes.push_back({fds[0], POLLIN, 0});
        partial.emplace_back();
    }
    if (children.empty()) {
        std::fprintf(stderr, "no worker process could be started\n");
        return 1;
    }

    const auto start = Clock::now();
    auto last_progress = start;
    auto last_checkpoint = start;
    // Positions walked in this run so far, finished tasks or not.
    const auto walked = [&] {
        int64_t sum = 0;
        for (const auto* p : progress) sum += p->load(std::memory_order_relaxed);
        return sum;
    };
    std::size_t open = pipes.size();
    while (open > 0) {
        ::poll(pipes.data(), pipes.size(), 1000);
        for (std::size_t k = 0; k < pipes.size(); ++k) {
            if (pipes[k].fd < 0 || !(pipes[k].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buffer[65536];
            const ssize_t n = ::read(pipes[k].fd, buffer, sizeof buffer);
            if (n <= 0) {
                ::close(pipes[k].fd);
                pipes[k].fd = -1;
                --open;
                continue;
            }
            partial[k].append(buffer, static_cast<std::size_t>(n));
            std::size_t eol;
            while ((eol = partial[k].find('\n')) != std::string::npos) {
                const std::string line = partial[k].substr(0, eol);
                partial[k].erase(0, eol + 1);
                if (line.rfind("F ", 0) == 0) {
                    state.failures.push_back(line.substr(2));
                    std::printf("failure %s\n", line.c_str() + 2);
                    std::fflush(stdout);
                } else if (line.rfind("R ", 0) == 0) {
                    std::istringstream fields(line.substr(2));
                    int64_t task = 0;
                    WalkTotals t;
                    fields >> task >> t.positions >> t.failures >> t.longest;
                    state.done[task] = t;
                }
            }
        }
        const auto now = Clock::now();
        const double seconds = std::chrono::duration<double>(now - start).count();
        if (now - last_progress > std::chrono::seconds(10)) {
            last_progress = now;
            const int64_t n = walked();
            std::fprintf(stderr, "tasks %zu/%zu, positions %lld (%.0f/s), failures %zu, %.0f s\n",
                         state.done.size(), all_tasks(o.plan).size(), static_cast<long long>(n),
                         n / std::max(seconds, 1e-3), state.failures.size(), seconds);
        }
        if (!o.checkpoint.empty() && now - last_checkpoint > std::chrono::seconds(30)) {
            last_checkpoint = now;
            write_checkpoint(o.checkpoint, state);
        }
    }
    bool workers_ok = true;
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        workers_ok = workers_ok && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    if (!o.checkpoint.empty()) write_checkpoint(o.checkpoint, state);

    WalkTotals total;
    for (const auto& [task, t] : state.done) total.add(t);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    const int64_t walked_now = walked();
    std::fprintf(stderr, "walked %lld positions in %.1f s (%.0f/s)\n", static_cast<long long>(walked_now),
                 seconds, walked_now / std::max(seconds, 1e-3));
    const bool complete =
        static_cast<int64_t>(state.done.size()) == static_cast<int64_t>(all_tasks(o.plan).size());
    std::printf("tasks %zu of %zu\n", state.done.size(), all_tasks(o.plan).size());
    std::printf("positions %lld\n", static_cast<long long>(total.positions));
    std::printf("longest %d\n", total.longest);
    std::printf("seconds %.1f\n", seconds);
    const auto failures = static_cast<long long>(state.failures.size());
    std::printf("failures %lld\n", failures);
    if (!workers_ok || !complete) {
        std::fprintf(stderr, "the check did not finish: a worker process failed\n");
        return 1;
    }
    return failures == 0 ? 0 : 1;
}

}  // namespace
}  // namespace quorlan

int main(int argc, char** argv) {
    return quorlan::run(argc, argv);
}
