/*
 * Saves the checker's progress as lines of text and reads it back strictly. The writer closes the
 * file with an end line, and the reader refuses a file without one, so a partial file is not taken
 * for a complete one. The plan is kept as one string, which the caller compares whole to tell
 * whether the totals belong to its check.
 */
#include "tools/bookcheck/checkpoint_file.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace quorlan {

std::string checkpoint_plan(uint64_t book_hash, int kind, int random_lines, uint64_t seed,
                            const std::string& start) {
    std::ostringstream out;
    // Only the hash is in hex. The start record goes last since it may contain spaces; an empty
    // one leaves a trailing space, as in "ff 2 0 1 " for hash 255.
    out << std::hex << book_hash << std::dec << ' ' << kind << ' ' << random_lines << ' ' << seed << ' '
        << start;
    return out.str();
}

bool write_checkpoint(const std::string& path, const Checkpoint& c) {
    const std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << "quorlan-bookcheck checkpoint 1\nplan " << c.plan << '\n';
        for (const auto& [task, t] : c.done)
            out << "done " << task << ' ' << t.positions << ' ' << t.failures << ' ' << t.longest << '\n';
        for (const std::string& line : c.failures) out << "failure " << line << '\n';
        out << "end\n";
        out.flush();
        // Checked after the flush, so that a failed write returns before the rename and the
        // earlier checkpoint stays in place.
        if (!out) return false;
    }
    return std::rename(temporary.c_str(), path.c_str()) == 0;
}

std::optional<Checkpoint> read_checkpoint(const std::string& path, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot open " + path;
        return std::nullopt;
    }
    Checkpoint c;
    std::string line;
    if (!std::getline(in, line) || line != "quorlan-bookcheck checkpoint 1") {
        error = path + " is not a checkpoint of this checker";
        return std::nullopt;
    }
    if (!std::getline(in, line) || line.rfind("plan ", 0) != 0) {
        error = path + ": the plan line is missing";
        return std::nullopt;
    }
    c.plan = line.substr(5);
    int number = 2;
    bool ended = false;
    while (std::getline(in, line)) {
        ++number;
        if (ended) {
            error = path + ": text after the end line";
            return std::nullopt;
        }
        if (line == "end") {
            ended = true;
        } else if (line.rfind("failure ", 0) == 0) {
            c.failures.push_back(line.substr(8));
        } else if (line.rfind("done ", 0) == 0) {
            std::istringstream fields(line.substr(5));
            int64_t task = -1;
            WalkTotals t;
            std::string rest;
            // Reading rest must fail, or the line has a field too many. The emplace comes last, so
            // only a line that passed the other tests is stored, and a repeated task is an error.
            if (!(fields >> task >> t.positions >> t.failures >> t.longest) || (fields >> rest) || task < 0 ||
                t.positions < 0 || t.failures < 0 || t.longest < 0 || !c.done.emplace(task, t).second) {
                error = path + ": bad task line " + std::to_string(number);
                return std::nullopt;
            }
        } else {
            error = path + ": unknown line " + std::to_string(number);
            return std::nullopt;
        }
    }
    // A cut can leave a line that still parses: "done 7 120 0 41" may end as "done 7 120 0 4".
    // Only the missing end line shows it.
    if (!ended) {
        error = path + " is truncated (no end line)";
        return std::nullopt;
    }
    return c;
}

}  // namespace quorlan
