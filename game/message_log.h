#pragma once
// The program's narration: the message pane, the info line, the log file
// "quorlixLog.txt" and the modal boxes. Every subsystem writes through log_message.
// Texts are UTF-8; formats are printf formats over UTF-8.

#include <array>
#include <cstdarg>
#include <cstddef>
#include <string>
#include <string_view>

namespace quorlan {

// What the window provides to the log. Each call may come from any thread and returns
// only when the window thread has carried it out (so the order of lines is kept and a
// box blocks its caller until closed). Tests use a recording implementation.
class MessageView {
  public:
    virtual ~MessageView() = default;
    // Appends text at the end of the pane, first dropping its oldest characters when
    // pane_trim_count says so.
    virtual void append_pane(std::string_view text) = 0;
    virtual void set_info_line(std::string_view text) = 0;
    // A modal box with the information icon and one OK button.
    virtual void show_box(std::string_view caption, std::string_view text) = 0;
};

// The view stays in place until replaced; nullptr makes the pane, the info line and
// the boxes silent.
void set_message_view(MessageView* view);

constexpr std::size_t kPaneLimit = 32767;    // the pane's text limit, in UTF-16 units
constexpr std::size_t kPaneMargin = 2000;    // room kept for the next message
constexpr std::size_t kFormatBuffer = 2048;  // a formatted message, terminator included

// How many of the oldest characters the pane drops before the next message, given its
// current length n (UTF-16 units): the first tenth once n + 2000 exceeds 32767, else 0.
std::size_t pane_trim_count(std::size_t n);

void log_message(const char* format, ...) __attribute__((format(printf, 1, 2)));
void append_log(std::string_view text);  // log file, then pane
void mlog(std::string_view text);        // one stamped message to the log file, if on
// Logs the formatted text as plain text, then shows it in the box "F5_PRINT_P" and waits.
void F5_PRINT_P(const char* format, ...) __attribute__((format(printf, 1, 2)));
void show_thinking_box();
void show_game_over_box();
// The game's information box (caption "information 提示") with the given text.
void show_information_box(std::string_view text);
void set_info_line(std::string_view text);

// The folder the log file goes to, with its trailing '/': the executable's folder, or
// the user's data folder ($XDG_DATA_HOME/quorlan/, else ~/.local/share/quorlan/) when
// the executable's folder is not writable.
void init_exe_folder();
const std::string& exe_folder();
// Tests point the log file elsewhere.
void set_exe_folder(std::string folder);

// Formats like log_message into out: at most 2047 characters (UTF-16 units), never split
// inside a character. The text returned lives in out.
using FormatBuffer = std::array<char, kFormatBuffer * 3>;
std::string_view format_message(FormatBuffer& out, const char* format, std::va_list args);

}  // namespace quorlan
