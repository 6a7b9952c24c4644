#include "game/message_log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/settings.h"
#include "game/text_codec.h"

namespace quorlan {
namespace {

std::atomic<MessageView*> message_view{nullptr};
std::string log_folder;

constexpr const char* kLogFileName = "quorlixLog.txt";

// Byte length of the UTF-8 sequence that starts with lead, or 0 for a stray byte.
int sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

bool write_all(int fd, const std::string& bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

std::string utf16le_bytes(std::string_view utf8) {
    const std::u16string wide = utf8_to_utf16(utf8);
    std::string out;
    out.reserve(wide.size() * 2);
    for (char16_t c : wide) {
        out.push_back(static_cast<char>(c & 0xFF));
        out.push_back(static_cast<char>(c >> 8));
    }
    return out;
}

std::string time_stamp() {
    const std::time_t now = std::time(nullptr);
    std::tm t{};
    localtime_r(&now, &t);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "[%04d.%02d.%02d-%02d:%02d:%02d]:", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return stamp;
}

void show_box(std::string_view caption, std::string_view text) {
    if (MessageView* view = message_view.load()) view->show_box(caption, text);
}

}  // namespace

void set_message_view(MessageView* view) {
    message_view.store(view);
}

std::size_t pane_trim_count(std::size_t n) {
    return n + kPaneMargin > kPaneLimit ? n / 10 : 0;
}

std::string_view format_message(FormatBuffer& out, const char* format, std::va_list args) {
    // Room for 2047 characters of up to three UTF-8 bytes each.
    char raw[kFormatBuffer * 3 + 1];
    const int n = std::vsnprintf(raw, sizeof raw, format, args);
    if (n <= 0) return {};
    const std::size_t bytes = std::min<std::size_t>(static_cast<std::size_t>(n), sizeof raw - 1);

    // Keep whole characters only, at most 2047 UTF-16 units; a NUL from a "%c" would
    // end the text early, so it is dropped instead.
    std::size_t length = 0;
    std::size_t units = 0;
    for (std::size_t i = 0; i < bytes;) {
        const auto lead = static_cast<unsigned char>(raw[i]);
        int len = sequence_length(lead);
        if (len == 0 || i + len > bytes) len = 1;  // a stray byte stays one (replaced) character
        const std::size_t width = len == 4 ? 2 : 1;
        if (units + width > kFormatBuffer - 1) break;
        if (lead != 0) {
            std::copy_n(raw + i, len, out.data() + length);
            length += static_cast<std::size_t>(len);
            units += width;
        }
        i += static_cast<std::size_t>(len);
    }
    return {out.data(), length};
}

void log_message(const char* format, ...) {
    // Formatted on the stack: the engine logs from its search, which must not allocate.
    FormatBuffer buffer;
    std::va_list args;
    va_start(args, format);
    const std::string_view text = format_message(buffer, format, args);
    va_end(args);
    append_log(text);
}

void append_log(std::string_view text) {
    mlog(text);
    if (MessageView* view = message_view.load()) view->append_pane(text);
}

void mlog(std::string_view text) {
    if (settings.log2fflag == 0) return;
    const std::string path = log_folder + kLogFileName;
    // The lock on the file itself keeps threads and running instances apart: flock
    // locks belong to each open of the file, so two opens in one process exclude each
    // other as well. Deciding on the byte-order mark from the size under the lock
    // (instead of from who created the file) keeps it single when two start at once.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) return;
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0;
    std::string bytes;
    if (ok && st.st_size == 0) bytes = "\xFF\xFE";
    bytes += utf16le_bytes(time_stamp());
    bytes += utf16le_bytes(text);
    ok = ok && write_all(fd, bytes);
    ::close(fd);  // also releases the lock
    if (!ok) show_box("mlog", "stdFile异常\r\n");
}

void F5_PRINT_P(const char* format, ...) {
    FormatBuffer buffer;
    std::va_list args;
    va_start(args, format);
    const std::string_view text = format_message(buffer, format, args);
    va_end(args);
    append_log(text);
    show_box("F5_PRINT_P", text);
}

void show_information_box(std::string_view text) {
    show_box("information 提示", text);
}

void show_thinking_box() {
    show_information_box("计算机思考中，无法落子!\ncomputer is thinking!");
}

void show_game_over_box() {
    show_information_box("游戏已经结束!\r\nGame over!\r\n");
}

void set_info_line(std::string_view text) {
    if (MessageView* view = message_view.load()) view->set_info_line(text);
}

void init_exe_folder() {
    char path[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", path, sizeof path - 1);
    std::string folder;
    if (n > 0) {
        folder.assign(path, static_cast<std::size_t>(n));
        folder.erase(folder.rfind('/') + 1);
    }
    if (folder.empty() || ::access(folder.c_str(), W_OK) != 0) {
        // An installed program's folder is not the user's to write: keep the log with
        // the user's data instead.
        const char* data_home = std::getenv("XDG_DATA_HOME");
        const char* home = std::getenv("HOME");
        std::string base =
            data_home && *data_home ? data_home : std::string(home ? home : "/tmp") + "/.local/share";
        folder = base + "/quorlan/";
        for (std::size_t i = 1; i <= folder.size(); ++i)
            if (i == folder.size() || folder[i] == '/') ::mkdir(folder.substr(0, i).c_str(), 0755);
    }
    log_folder = folder;
}

const std::string& exe_folder() {
    return log_folder;
}

void set_exe_folder(std::string folder) {
    log_folder = std::move(folder);
}

}  // namespace quorlan
