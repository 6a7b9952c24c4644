#pragma once
// The manager's end of the pipes: starts pbrain-quorlan as a child process, writes
// command lines to its standard input and reads its answers from its standard output.
// Shared by the brain's tests and its timing figures.

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quorlan::testing {

class BrainProcess {
  public:
    using Clock = std::chrono::steady_clock;

    explicit BrainProcess(const std::string& path, const std::vector<std::string>& args = {}) {
        // Writing to a brain that has gone must fail, not kill the manager.
        ::signal(SIGPIPE, SIG_IGN);
        int in[2];
        int out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(in[0], STDIN_FILENO);
            ::dup2(out[1], STDOUT_FILENO);
            std::vector<char*> argv{const_cast<char*>(path.c_str())};
            for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
            argv.push_back(nullptr);
            ::execv(path.c_str(), argv.data());
            ::_exit(127);
        }
        ::close(in[0]);
        ::close(out[1]);
        to_brain_ = in[1];
        from_brain_ = out[0];
    }
    ~BrainProcess() {
        close_input();
        if (from_brain_ >= 0) ::close(from_brain_);
        if (pid_ > 0 && !exited_) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    BrainProcess(const BrainProcess&) = delete;
    BrainProcess& operator=(const BrainProcess&) = delete;

    bool running() const { return pid_ > 0 && !exited_; }

    // Writes bytes as they are; false when the brain no longer reads.
    bool send_raw(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t n = ::write(to_brain_, bytes.data(), bytes.size());
            if (n <= 0) return false;
            bytes.remove_prefix(static_cast<std::size_t>(n));
        }
        return true;
    }
    // One command line, with the protocol's CR LF.
    bool send(std::string_view line) { return send_raw(std::string(line) + "\r\n"); }
    void close_input() {
        if (to_brain_ >= 0) ::close(to_brain_);
        to_brain_ = -1;
    }

    // The next line that is an answer (DEBUG and MESSAGE lines are kept aside in
    // side_lines), or nothing when none came within timeout or the output ended.
    std::optional<std::string> answer(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const Clock::time_point deadline = Clock::now() + timeout;
        for (;;) {
            std::optional<std::string> line = next_line(deadline);
            if (!line) return line;
            if (line->rfind("DEBUG ", 0) == 0 || line->rfind("MESSAGE ", 0) == 0) {
                side_lines.push_back(*line);
                continue;
            }
            return line;
        }
    }

    // Waits for the process to end; true when it ended within timeout.
    bool wait_exit(std::chrono::milliseconds timeout) {
        const Clock::time_point deadline = Clock::now() + timeout;
        while (!exited_) {
            int status = 0;
            const pid_t r = ::waitpid(pid_, &status, WNOHANG);
            if (r == pid_) {
                exited_ = true;
                exit_status = status;
                break;
            }
            if (Clock::now() >= deadline) return false;
            ::usleep(2000);
        }
        return true;
    }

    std::vector<std::string> side_lines;
    int exit_status = -1;

  private:
    std::optional<std::string> next_line(Clock::time_point deadline) {
        for (;;) {
            const std::size_t end = buffer_.find('\n');
            if (end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                if (!line.empty() && line.back() == '\r') line.pop_back();
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            if (left.count() <= 0 || from_brain_ < 0) return std::nullopt;
            pollfd p{from_brain_, POLLIN, 0};
            if (::poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
            char chunk[4096];
            const ssize_t n = ::read(from_brain_, chunk, sizeof chunk);
            if (n <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<std::size_t>(n));
        }
    }

    pid_t pid_ = -1;
    int to_brain_ = -1;
    int from_brain_ = -1;
    bool exited_ = false;
    std::string buffer_;
};

}  // namespace quorlan::testing
