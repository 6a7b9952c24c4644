// quorlan-bookgen: builds black's sure-win book by proof search.
//
//   quorlan-bookgen [--resume FILE] [--checkpoint FILE] [--tree OUT.txt] [--workers N]
//                   [--slice SECONDS] [--hours H] [--candidates K]
//
// Rounds: the parent writes the book from what the tables prove so far, which lists the
// positions still open (black to move, the solver alone not shown to win, no proven
// answer); worker processes search those positions for a time slice each, and the
// parent merges what they learnt into its tables and writes the checkpoint after
// every worker. The solver, the lookup and the game board are process-wide, hence one
// process per search. When nothing is open, the book is written to --tree for
// quorlan-bookpack:
//   quorlan-bookpack OUT.txt resources/book/sure_win_tree.lzma resources/book/sure_win_tree_size.h
// The run can be stopped at any moment and resumed with --resume; a worker stopped with
// it loses only its current slice.

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "game/game_state.h"
#include "tools/bookgen/checkpoint_file.h"
#include "tools/bookgen/proof_search.h"
#include "tools/bookgen/tree_writer.h"

namespace {

using namespace quorlan;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string resume;
    std::string checkpoint = "bookgen_checkpoint.bin";
    std::string tree;
    int workers = 12;
    double slice = 300;
    double hours = 1000;
    int candidates = 8;
};

bool parse_options(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) return false;
        const char* v = argv[++i];
        if (a == "--resume") {
            o.resume = v;
            o.checkpoint = v;
        } else if (a == "--checkpoint") {
            o.checkpoint = v;
        } else if (a == "--tree") {
            o.tree = v;
        } else if (a == "--workers") {
            o.workers = std::atoi(v);
        } else if (a == "--slice") {
            o.slice = std::atof(v);
        } else if (a == "--hours") {
            o.hours = std::atof(v);
        } else if (a == "--candidates") {
            o.candidates = std::atoi(v);
        } else {
            return false;
        }
    }
    return o.workers > 0 && o.slice > 0 && o.candidates > 0;
}

void log_line(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log_line(const char* format, ...) {
    const std::time_t now = std::time(nullptr);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%H:%M:%S", std::localtime(&now));
    std::printf("%s ", stamp);
    va_list args;
    va_start(args, format);
    std::vprintf(format, args);
    va_end(args);
    std::printf("\n");
    std::fflush(stdout);
}

const char* result_name(int code) {
    switch (code) {
        case 0:
            return "proven";
        case 1:
            return "disproven";
        case 2:
            return "open";
        default:
            return "failed";
    }
}

// The worker: searches one position for a slice and hands its new entries to the
// parent through a file in the checkpoint format. Exit code: 0 proven, 1 disproven,
// 2 open, 3 the file could not be written.
[[noreturn]] void run_worker(ProofTables& tables, const std::vector<int>& moves, const Options& o,
                             const std::string& out) {
    tables.journal.clear();
    for (auto& column : game_state.board) column.fill(0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        game_state.board[moves[i] / 15][moves[i] % 15] = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    }
    SearchLimits limits;
    limits.black_moves = o.candidates;
    limits.seconds = o.slice;
    SearchStats stats;
    const auto start = Clock::now();
    const SearchResult r = prove_position(tables, limits, stats);
    const double spent = std::chrono::duration<double>(Clock::now() - start).count();
    CheckpointData delta;
    delta.entries = tables.journal;
    delta.expansions = stats.expansions;
    delta.seconds = static_cast<uint64_t>(spent + 0.5);
    const int code = r == SearchResult::kProven ? 0 : r == SearchResult::kDisproven ? 1 : 2;
    log_line(
        "worker %s: %s in %.0f s, expansions %llu, tree nodes %llu, pn %u dn %u, leaf tests %llu "
        "(%.1f/s), solver calls %llu (%.0f/s), new entries %zu",
        moves_text(moves).c_str(), result_name(code), spent,
        static_cast<unsigned long long>(stats.expansions), static_cast<unsigned long long>(stats.nodes),
        stats.root_pn, stats.root_dn, static_cast<unsigned long long>(stats.walk.leaf_tests),
        stats.walk.leaf_tests / std::max(spent, 1e-3),
        static_cast<unsigned long long>(stats.walk.solver_calls),
        stats.walk.solver_calls / std::max(spent, 1e-3), delta.entries.size());
    std::_Exit(write_checkpoint(out, delta) ? code : 3);
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: quorlan-bookgen [--resume FILE] [--checkpoint FILE] [--tree OUT.txt] [--workers N]\n"
            "                       [--slice SECONDS] [--hours H] [--candidates K]\n");
        return 2;
    }
    ProofTables tables;
    if (!o.resume.empty()) {
        const CheckpointRead r = read_checkpoint(o.resume);
        if (!r.ok) {
            std::fprintf(stderr, "quorlan-bookgen: %s\n", r.error.c_str());
            return 1;
        }
        merge_checkpoint(tables, r.data);
        tables.journal.clear();
        log_line(
            "resumed from %s: %zu leaf verdicts, %zu proven, %zu disproven, %llu expansions, %llu worker s",
            o.resume.c_str(), tables.leaf.size(), tables.proven.size(), tables.disproven.size(),
            static_cast<unsigned long long>(tables.expansions),
            static_cast<unsigned long long>(tables.seconds));
    }

    const auto start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    WalkLimits walk;
    for (int round = 1; elapsed() < o.hours * 3600; ++round) {
        WalkStats stats;
        const auto t0 = Clock::now();
        const BookText book = write_book_text(tables, walk, stats, o.workers * 3);
        log_line(
            "round %d: book nodes %d depth %d, open %d, refuted %zu, leaf verdicts %zu, proven %zu, "
            "disproven %zu (written in %.1f s)",
            round, book.nodes, book.depth, book.open, book.refuted.size(), tables.leaf.size(),
            tables.proven.size(), tables.disproven.size(),
            std::chrono::duration<double>(Clock::now() - t0).count());
        write_checkpoint(o.checkpoint, checkpoint_of(tables));
        tables.journal.clear();
        for (const auto& line : book.refuted) log_line("refuted: %s", moves_text(line).c_str());
        if (book.missing.empty()) {
            if (!book.refuted.empty()) {
                log_line("stopped: refuted positions remain and nothing is open");
                return 1;
            }
            if (!o.tree.empty()) {
                std::ofstream out(o.tree, std::ios::binary | std::ios::trunc);
                out << book.text;
                if (!out) {
                    std::fprintf(stderr, "quorlan-bookgen: cannot write %s\n", o.tree.c_str());
                    return 1;
                }
            }
            log_line("complete: %d nodes, depth %d, %.0f s", book.nodes, book.depth, elapsed());
            return 0;
        }

        // One slice for every open position listed, o.workers at a time.
        std::map<pid_t, std::size_t> running;
        std::size_t next = 0;
        while (next < book.missing.size() || !running.empty()) {
            while (next < book.missing.size() && static_cast<int>(running.size()) < o.workers) {
                const std::string out = o.checkpoint + ".w" + std::to_string(next);
                std::fflush(stdout);
                const pid_t pid = fork();
                if (pid == 0) run_worker(tables, book.missing[next], o, out);
                if (pid < 0) {
                    log_line("fork failed: %s", std::strerror(errno));
                    return 1;
                }
                running[pid] = next++;
            }
            int status = 0;
            const pid_t done = wait(&status);
            if (done < 0) break;
            const auto it = running.find(done);
            if (it == running.end()) continue;
            const std::size_t task = it->second;
            running.erase(it);
            const std::string out = o.checkpoint + ".w" + std::to_string(task);
            const CheckpointRead delta = read_checkpoint(out);
            std::remove(out.c_str());
            if (!delta.ok) {
                log_line("worker %s gave no result (%s)", moves_text(book.missing[task]).c_str(),
                         delta.error.c_str());
                continue;
            }
            merge_checkpoint(tables, delta.data);
            tables.journal.clear();
            if (!write_checkpoint(o.checkpoint, checkpoint_of(tables))) {
                log_line("cannot write the checkpoint %s", o.checkpoint.c_str());
            }
            log_line("merged: leaf verdicts %zu, proven %zu, disproven %zu, expansions %llu, worker s %llu",
                     tables.leaf.size(), tables.proven.size(), tables.disproven.size(),
                     static_cast<unsigned long long>(tables.expansions),
                     static_cast<unsigned long long>(tables.seconds));
        }
    }
    log_line("time limit reached; resume with --resume %s", o.checkpoint.c_str());
    return 0;
}
