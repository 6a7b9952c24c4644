// pbrain-quorlan: the program's computer player as a tournament brain. Commands come on
// standard input, answers go to standard output, one line each.
//
// The main thread only reads: it cuts the input into lines, parses them and queues the
// events for the session thread, which plays the game and thinks. So END is seen at once
// even in the middle of a think, and ends the process without waiting for the search.
// End of input without END lets the queued commands finish, then exits.
//
//   pbrain-quorlan [--debug]
//     --debug  the program's log lines are sent as DEBUG lines (otherwise dropped)

#include <pthread.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "book/tree_resource.h"
#include "brain/brain_session.h"
#include "brain/protocol_reader.h"
#include "engine/ai.h"
#include "game/game_state.h"
#include "game/message_log.h"

namespace quorlan {
namespace {

// The search recurses deeply; the window's worker threads get the same stack.
constexpr std::size_t kSessionStack = 8u << 20;

// Standard output is the protocol stream: whole lines only, one writer at a time. Both
// threads write (the session its answers and DEBUG lines), and END must not cut a line.
std::timed_mutex output_mutex;

void write_all(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        // Nobody reads the answers any more: the manager has gone.
        if (n <= 0) std::_Exit(0);
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
}

void write_line(std::string_view line) {
    std::string out(line);
    out += '\n';
    std::lock_guard lock(output_mutex);
    write_all(out);
}

[[noreturn]] void exit_now() {
    // Wait briefly for a line being written to be complete; a manager that does not read
    // its pipe must not keep the brain alive.
    (void)output_mutex.try_lock_for(std::chrono::milliseconds(200));
    std::_Exit(0);
}

// The program's log as the brain shows it: each line of text becomes one DEBUG line, or
// everything is dropped. Boxes never wait here; nobody could close them.
class DebugLineView : public MessageView {
  public:
    explicit DebugLineView(bool forward) : forward_(forward) {}

    void append_pane(std::string_view text) override { forward(text); }
    void set_info_line(std::string_view) override {}
    void show_box(std::string_view caption, std::string_view text) override {
        forward(std::string(caption) + ": " + std::string(text));
    }

  private:
    void forward(std::string_view text) {
        if (!forward_) return;
        while (!text.empty()) {
            const std::size_t end = text.find_first_of("\r\n");
            const std::string_view piece = text.substr(0, end);
            if (!piece.empty()) write_line("DEBUG " + std::string(piece));
            if (end == std::string_view::npos) break;
            text.remove_prefix(end + 1);
        }
    }

    bool forward_;
};

struct QueuedEvent {
    ProtocolEvent event;
    BrainClock::time_point received;
};

// Events from the reader to the session thread, in order; closed at end of input.
class EventQueue {
  public:
    void push(QueuedEvent e) {
        {
            std::lock_guard lock(mutex_);
            events_.push_back(std::move(e));
        }
        ready_.notify_one();
    }
    void close() {
        {
            std::lock_guard lock(mutex_);
            closed_ = true;
        }
        ready_.notify_one();
    }
    // False once the queue is closed and empty.
    bool pop(QueuedEvent& out) {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return closed_ || !events_.empty(); });
        if (events_.empty()) return false;
        out = std::move(events_.front());
        events_.pop_front();
        return true;
    }

  private:
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<QueuedEvent> events_;
    bool closed_ = false;
};

EventQueue queue;

void* run_session(void*) {
    BrainSession session(write_line);
    QueuedEvent e;
    while (queue.pop(e)) session.handle(e.event, e.received);
    return nullptr;
}

bool is_end(const ProtocolEvent& e) {
    return e.kind == ProtocolEvent::Kind::Command && e.command.kind == CommandKind::End;
}

void pass_on(std::vector<ProtocolEvent>& events, BrainClock::time_point received) {
    for (ProtocolEvent& e : events) {
        if (is_end(e)) exit_now();
        queue.push({std::move(e), received});
    }
    events.clear();
}

int run(int argc, char** argv) {
    bool debug = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--debug") == 0) {
            debug = true;
        } else {
            std::fprintf(stderr, "usage: pbrain-quorlan [--debug]\n");
            return 2;
        }
    }
    // A closed output pipe is seen by write's result instead.
    std::signal(SIGPIPE, SIG_IGN);

    DebugLineView view(debug);
    set_message_view(&view);
    zero_game_state();
    create_engine();
    load_tree();

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kSessionStack);
    pthread_t session;
    if (pthread_create(&session, &attr, run_session, nullptr) != 0) {
        std::fprintf(stderr, "pbrain-quorlan: cannot start the session thread\n");
        return 1;
    }
    pthread_attr_destroy(&attr);

    LineSplitter splitter;
    ProtocolReader reader;
    std::vector<InputLine> lines;
    std::vector<ProtocolEvent> events;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        const BrainClock::time_point received = BrainClock::now();
        if (n <= 0) {
            splitter.finish(lines);
        } else {
            splitter.feed(std::string_view(buffer, static_cast<std::size_t>(n)), lines);
        }
        for (const InputLine& line : lines) reader.take_line(line, events);
        lines.clear();
        if (n <= 0) reader.finish(events);
        pass_on(events, received);
        if (n <= 0) break;
    }
    queue.close();
    pthread_join(session, nullptr);
    set_message_view(nullptr);
    free_engine();
    unload_tree();
    return 0;
}

}  // namespace
}  // namespace quorlan

int main(int argc, char** argv) {
    return quorlan::run(argc, argv);
}
