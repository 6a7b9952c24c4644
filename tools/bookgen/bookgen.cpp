// quorlan-bookgen: builds black's sure-win book by proof search.
//
//   quorlan-bookgen [--resume FILE] [--checkpoint FILE] [--tree OUT.txt] [--workers N]
//                   [--slice SECONDS] [--hours H] [--candidates K] [--repair FAILURES]
//                   [--partial PART.txt] [--from RECORD] [--proofs OUT.bin]
//
// Rounds: the parent writes the book from what the tables prove so far, which lists the
// positions still open (black to move, no leaf, no proven answer); worker processes
// search those positions for a time slice each, handing what they learn to the parent
// about every minute (between expansions), and the parent merges it and writes the
// checkpoint, at most every 20 seconds. The
// solver, the lookup and the game board are process-wide, hence one process per
// search. When nothing is open, the book is written to --tree for quorlan-bookpack:
//   quorlan-bookpack OUT.txt resources/book/sure_win_tree.lzma resources/book/sure_win_tree_size.h
// and must then pass quorlan-bookcheck --tree OUT.txt; its standard output, given to
// --repair, distrusts the leaves it refuted and withdraws the proofs above them.
// A proof whose answer leaves a reply open (made by an earlier build) takes another
// candidate that leaves none, where there is one.
// --partial writes the book as far as it is proven after every round, for checking
// proven parts early. --from RECORD (black to move) builds the book of that position
// alone, to be checked with quorlan-bookcheck --tree OUT.txt --from RECORD.
// The run can be stopped at any moment and resumed with --resume; a stopped worker
// loses at most its last minute. --proofs OUT.bin writes the checkpoint without the
// solver verdicts the book does not rest on (a cache) and stops: the form to commit.

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "game/game_state.h"
#include "tools/bookgen/answer_mend.h"
#include "tools/bookgen/checkpoint_file.h"
#include "tools/bookgen/leaf_memo.h"
#include "tools/bookgen/open_split.h"
#include "tools/bookgen/position_key.h"
#include "tools/bookgen/proof_search.h"
#include "tools/bookgen/repair_lines.h"
#include "tools/bookgen/tree_writer.h"

namespace {

using namespace quorlan;
using Clock = std::chrono::steady_clock;

struct Options {
    std::string resume;
    std::string checkpoint = "bookgen_checkpoint.bin";
    std::string tree;
    std::string repair;
    std::string partial;
    std::string proofs;
    std::vector<int> from;
    int workers = 12;
    double slice = 1200;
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
        } else if (a == "--repair") {
            o.repair = v;
        } else if (a == "--partial") {
            o.partial = v;
        } else if (a == "--proofs") {
            o.proofs = v;
        } else if (a == "--from") {
            if (!moves_from_text(v, o.from) || o.from.size() % 2 != 0) return false;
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

const char* result_name(SearchResult r) {
    switch (r) {
        case SearchResult::kProven:
            return "proven";
        case SearchResult::kDisproven:
            return "disproven";
        case SearchResult::kOpen:
            break;
    }
    return "open";
}

// A worker's hand-overs: the checkpoint's name, the worker's pid and a sequence number.
std::string delta_path(const std::string& checkpoint, pid_t pid, int seq) {
    return checkpoint + ".w" + std::to_string(pid) + "." + std::to_string(seq);
}

// The files in the checkpoint's folder named after it with tail after its name: a run's
// hand-overs and memos.
std::vector<std::filesystem::path> files_beside(const std::string& checkpoint, const std::string& tail) {
    namespace fs = std::filesystem;
    const fs::path base(checkpoint);
    const fs::path dir = base.has_parent_path() ? base.parent_path() : fs::path(".");
    const std::string prefix = base.filename().string() + tail;
    std::vector<fs::path> files;
    std::error_code error;
    for (const auto& f : fs::directory_iterator(dir, error)) {
        if (f.path().filename().string().rfind(prefix, 0) == 0) files.push_back(f.path());
    }
    return files;
}

void place_moves(const std::vector<int>& moves) {
    for (auto& column : game_state.board) column.fill(0);
    for (std::size_t i = 0; i < moves.size(); ++i) {
        game_state.board[moves[i] / 15][moves[i] % 15] = static_cast<uint8_t>(i % 2 == 0 ? 1 : 2);
    }
}

// A task's solver memo, named by the canonical key of its position (on the board).
std::string memo_path(const std::string& checkpoint) {
    char key[17];
    std::snprintf(key, sizeof key, "%016llx", static_cast<unsigned long long>(canonical_key().key));
    return checkpoint + ".memo." + key;
}

// Memos of positions no round searches any longer would only fill the disk; none is
// being written between rounds. A memo written in the last day is kept all the same: a
// run with --from on the same checkpoint would otherwise take the main run's memos.
void remove_stale_memos(const std::string& checkpoint, const std::vector<std::vector<int>>& tasks) {
    namespace fs = std::filesystem;
    std::unordered_set<std::string> kept;
    for (const auto& moves : tasks) {
        place_moves(moves);
        kept.insert(fs::path(memo_path(checkpoint)).filename().string());
    }
    place_moves({});
    const auto day_ago = fs::file_time_type::clock::now() - std::chrono::hours(24);
    std::error_code error;
    for (const fs::path& f : files_beside(checkpoint, ".memo.")) {
        if (kept.contains(f.filename().string())) continue;
        const auto written = fs::last_write_time(f, error);
        if (!error && written < day_ago) fs::remove(f, error);
    }
}

// The worker: searches one position for a slice and hands its new entries to the
// parent every minute, through files in the checkpoint format. Its solver memo starts
// from the one the last slice on the same position saved. Exit code 0, or 3 when a
// hand-over could not be written.
[[noreturn]] void run_worker(ProofTables& tables, const std::vector<int>& moves, const Options& o) {
    // The tables came with the fork and are still the parent's pages: entries of our own
    // go into a layer of our own.
    open_layers(tables);
    tables.journal.clear();
    place_moves(moves);
    const std::string memo = memo_path(o.checkpoint);
    if (::access(memo.c_str(), F_OK) == 0) {
        const MemoRead r = read_leaf_memo(memo, tables.leaf_memo);
        if (!r.ok)
            log_line("worker %s: starting without its memo (%s)", moves_text(moves).c_str(), r.error.c_str());
    }
    const pid_t self = getpid();
    int seq = 0;
    bool written = true;
    SearchStats stats;
    const auto start = Clock::now();
    auto spent = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    uint64_t handed_expansions = 0;
    double handed_seconds = 0;
    const auto hand_over = [&] {
        CheckpointData delta;
        delta.entries = tables.journal;
        delta.expansions = stats.expansions - handed_expansions;
        delta.seconds = static_cast<uint64_t>(spent() - handed_seconds + 0.5);
        handed_expansions = stats.expansions;
        handed_seconds += static_cast<double>(delta.seconds);
        written = write_checkpoint(delta_path(o.checkpoint, self, seq++), delta) && written;
        tables.journal.clear();
    };
    SearchLimits limits;
    limits.black_moves = o.candidates;
    limits.seconds = o.slice;
    limits.report = [&] {
        hand_over();
        log_line(
            "worker %s: running %.0f s, expansions %llu, proven %llu, depth %d, solver calls %llu (%.0f/s)",
            moves_text(moves).c_str(), spent(), static_cast<unsigned long long>(stats.expansions),
            static_cast<unsigned long long>(stats.proven), stats.depth,
            static_cast<unsigned long long>(stats.leaf.solver_calls), stats.leaf.solver_calls / spent());
    };
    const SearchResult r = prove_position(tables, limits, stats);
    hand_over();
    if (!write_leaf_memo(memo, tables.leaf_memo)) log_line("cannot write the memo %s", memo.c_str());
    log_line(
        "worker %s: %s in %.0f s, expansions %llu, proven %llu, depth %d, pn %u dn %u, transposition "
        "entries %llu, leaf tests %llu, solver calls %llu (%.0f/s, %.0f per proven position)",
        moves_text(moves).c_str(), result_name(r), spent(), static_cast<unsigned long long>(stats.expansions),
        static_cast<unsigned long long>(stats.proven), stats.depth, stats.root_pn, stats.root_dn,
        static_cast<unsigned long long>(stats.entries),
        static_cast<unsigned long long>(stats.leaf.leaf_tests),
        static_cast<unsigned long long>(stats.leaf.solver_calls), stats.leaf.solver_calls / spent(),
        static_cast<double>(stats.leaf.solver_calls) / std::max<uint64_t>(stats.proven, 1));
    std::_Exit(written ? 0 : 3);
}

// Hand-over files merged into the tables and not yet in a written checkpoint. They are
// removed only once one is written: the run is stopped by killing it, and a parent
// killed in between merges them again when resumed. A second merge adds nothing to the
// tables (an entry present keeps its value), only to the expansion and time totals.
using Unsaved = std::vector<std::string>;

// Merges one hand-over file; an unusable one is removed at once. False when there is no
// such file.
bool merge_delta(ProofTables& tables, const std::string& path, Unsaved& unsaved) {
    if (::access(path.c_str(), F_OK) != 0) return false;
    const CheckpointRead delta = read_checkpoint(path);
    if (!delta.ok) {
        std::remove(path.c_str());
        log_line("a worker's hand-over is unusable (%s)", delta.error.c_str());
        return true;
    }
    merge_checkpoint(tables, delta.data);
    unsaved.push_back(path);
    return true;
}

// Hand-overs a stopped run left behind: their entries are as good as any.
void merge_left_over(ProofTables& tables, const std::string& checkpoint, Unsaved& unsaved) {
    for (const std::filesystem::path& f : files_beside(checkpoint, ".w")) {
        const std::string name = f.filename().string();
        if (name.ends_with(".tmp")) continue;
        merge_delta(tables, f.string(), unsaved);
        log_line("merged the left-over hand-over %s", name.c_str());
    }
}

// Writes the checkpoint, then removes the hand-overs it now holds.
bool save_checkpoint(const std::string& path, ProofTables& tables, Unsaved& unsaved) {
    tables.journal.clear();
    if (!write_checkpoint(path, tables)) return false;
    for (const std::string& f : unsaved) std::remove(f.c_str());
    unsaved.clear();
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse_options(argc, argv, o)) {
        std::fprintf(
            stderr,
            "usage: quorlan-bookgen [--resume FILE] [--checkpoint FILE] [--tree OUT.txt] [--workers N]\n"
            "                       [--slice SECONDS] [--hours H] [--candidates K] [--repair FAILURES]\n"
            "                       [--partial PART.txt] [--from RECORD] [--proofs OUT.bin]\n");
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
        log_line(
            "resumed from %s: %zu leaf verdicts, %zu proven, %zu disproven, %zu distrusted, %llu expansions, "
            "%llu worker s",
            o.resume.c_str(), tables.leaf.size(), tables.proven.size(), tables.disproven.size(),
            tables.distrusted.size(), static_cast<unsigned long long>(tables.expansions),
            static_cast<unsigned long long>(tables.seconds));
    }
    Unsaved unsaved;
    merge_left_over(tables, o.checkpoint, unsaved);
    if (!o.repair.empty()) {
        const FailuresRead failures = read_failures(o.repair);
        if (!failures.ok) {
            std::fprintf(stderr, "quorlan-bookgen: %s\n", failures.error.c_str());
            return 1;
        }
        const RepairCounts c = repair_lines(tables, failures.lines);
        log_line("repair: %d failing lines, %d positions distrusted, %d proofs withdrawn", c.lines,
                 c.distrusted, c.withdrawn);
    }
    if (!save_checkpoint(o.checkpoint, tables, unsaved)) {
        std::fprintf(stderr, "quorlan-bookgen: cannot write %s\n", o.checkpoint.c_str());
        return 1;
    }
    if (!o.proofs.empty()) {
        // The verdicts the book rests on go with the proofs, so that a resumed run writes
        // its first book without asking the solver again.
        LeafStats stats;
        const BookText book = write_book_text(tables, stats, 0, o.from);
        const std::unordered_set<uint64_t> keep(book.leaves.begin(), book.leaves.end());
        if (!write_checkpoint(o.proofs, proofs_of(tables, keep))) {
            std::fprintf(stderr, "quorlan-bookgen: cannot write %s\n", o.proofs.c_str());
            return 1;
        }
        log_line("wrote %s: %zu proven, %zu disproven, %zu distrusted, %zu leaf verdicts of the book",
                 o.proofs.c_str(), tables.proven.size(), tables.disproven.size(), tables.distrusted.size(),
                 keep.size());
        return 0;
    }

    const auto start = Clock::now();
    const auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - start).count(); };
    const std::size_t proven_at_start = tables.proven.size();
    for (int round = 1; elapsed() < o.hours * 3600; ++round) {
        // No worker runs between rounds: the only moment the tables may be folded. The
        // round's merges go into a new layer, and the workers it starts share the rest.
        fold_layers(tables);
        open_layers(tables);
        LeafStats stats;
        const auto t0 = Clock::now();
        BookText book = write_book_text(tables, stats, o.workers * 2, o.from);
        if (const int mended = mend_holes(tables, stats, book.missing,
                                          std::max<std::size_t>(4, o.from.size() + 2), o.candidates)) {
            log_line("mended: %d proven positions take another answer that leaves nothing open", mended);
            book = write_book_text(tables, stats, o.workers * 2, o.from);
        }
        log_line(
            "round %d: book nodes %d depth %d, open %d, refuted %zu, leaf verdicts %zu, proven %zu, "
            "disproven %zu, distrusted %zu (written in %.1f s, %llu solver calls)",
            round, book.nodes, book.depth, book.open, book.refuted.size(), tables.leaf.size(),
            tables.proven.size(), tables.disproven.size(), tables.distrusted.size(),
            std::chrono::duration<double>(Clock::now() - t0).count(),
            static_cast<unsigned long long>(stats.solver_calls));
        save_checkpoint(o.checkpoint, tables, unsaved);
        for (const auto& line : book.refuted) log_line("refuted: %s", moves_text(line).c_str());
        if (!o.partial.empty()) {
            std::ofstream out(o.partial, std::ios::binary | std::ios::trunc);
            out << book.text;
            if (!out) log_line("cannot write %s", o.partial.c_str());
        }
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

        // Few open positions would leave workers idle while the hardest ones run out their
        // slices: positions below them follow in the list.
        std::vector<std::vector<int>> tasks = book.missing;
        const std::size_t wanted = static_cast<std::size_t>(o.workers) * 3;
        if (tasks.size() < wanted) {
            tasks = split_open(tables, stats, book.missing, wanted, o.candidates);
            log_line("split: %zu open positions, %zu tasks", book.missing.size(), tasks.size());
        }
        remove_stale_memos(o.checkpoint, tasks);

        // One slice for every task, o.workers at a time; hand-overs are merged as they come.
        struct Running {
            std::size_t task = 0;
            int seq = 0;
        };
        std::map<pid_t, Running> running;
        std::size_t next = 0;
        auto last_write = Clock::now();
        const auto merge_from = [&](pid_t pid, Running& r) {
            bool merged = false;
            while (merge_delta(tables, delta_path(o.checkpoint, pid, r.seq), unsaved)) {
                ++r.seq;
                merged = true;
            }
            return merged;
        };
        while (next < tasks.size() || !running.empty()) {
            while (next < tasks.size() && static_cast<int>(running.size()) < o.workers &&
                   elapsed() < o.hours * 3600) {
                std::fflush(stdout);
                const pid_t pid = fork();
                if (pid == 0) run_worker(tables, tasks[next], o);
                if (pid < 0) {
                    log_line("fork failed: %s", std::strerror(errno));
                    return 1;
                }
                running[pid] = {next++, 0};
            }
            if (running.empty()) break;
            bool merged = false;
            int status = 0;
            const pid_t done = waitpid(-1, &status, WNOHANG);
            for (auto& [pid, r] : running) merged = merge_from(pid, r) || merged;
            if (done > 0) {
                if (const auto it = running.find(done); it != running.end()) {
                    merged = merge_from(done, it->second) || merged;
                    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
                        log_line("worker %s failed (status %d)", moves_text(tasks[it->second.task]).c_str(),
                                 status);
                    }
                    running.erase(it);
                }
            } else {
                std::this_thread::sleep_for(std::chrono::seconds(2));
            }
            if (merged && Clock::now() - last_write > std::chrono::seconds(20)) {
                last_write = Clock::now();
                if (!save_checkpoint(o.checkpoint, tables, unsaved)) {
                    log_line("cannot write the checkpoint %s", o.checkpoint.c_str());
                }
                const double hours = elapsed() / 3600;
                log_line(
                    "merged: proven %zu (+%zu this run, %.0f/h), disproven %zu, leaf verdicts %zu, "
                    "expansions %llu, worker s %llu",
                    tables.proven.size(), tables.proven.size() - proven_at_start,
                    (tables.proven.size() - proven_at_start) / std::max(hours, 1e-6), tables.disproven.size(),
                    tables.leaf.size(), static_cast<unsigned long long>(tables.expansions),
                    static_cast<unsigned long long>(tables.seconds));
            }
        }
        save_checkpoint(o.checkpoint, tables, unsaved);
    }
    log_line("time limit reached; resume with --resume %s", o.checkpoint.c_str());
    return 0;
}
