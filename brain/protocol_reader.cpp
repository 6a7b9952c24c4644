/*
 * Input bytes become protocol events here in two stages: LineSplitter cuts lines, and
 * ProtocolReader hands each to parse_command or, inside a BOARD block, reads it as a stone. The
 * helpers work on views into the caller's text and report failure by returning false, which the
 * command parsers turn into Error events. State lasts between calls in two places, the splitter's
 * unfinished line and the reader's open block. At end of input the splitter is finished first and
 * its last line taken before the reader is finished; otherwise a DONE without a line end would
 * count as a cut-off block.
 */
#include "brain/protocol_reader.h"

#include <array>
#include <charconv>
#include <utility>

namespace quorlan {
namespace {

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && is_blank(s.front())) s.remove_prefix(1);
    while (!s.empty() && is_blank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds ASCII letters only and ignores the locale; other bytes pass through unchanged.
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Commands arrive in upper case, but nothing is lost by accepting any case.
bool same_word(std::string_view word, std::string_view name) {
    if (word.size() != name.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i) {
        // Only word is folded, so name must be given in upper case.
        if (upper(word[i]) != name[i]) return false;
    }
    return true;
}

// The first word of the line and the trimmed rest.
std::pair<std::string_view, std::string_view> split_word(std::string_view line) {
    line = trim(line);
    std::size_t end = 0;
    while (end < line.size() && !is_blank(line[end])) ++end;
    // Both views point into the caller's text and are valid only as long as it is. " TURN  7, 8 "
    // gives "TURN" and "7, 8"; a blank line gives two empty views.
    return {line.substr(0, end), trim(line.substr(end))};
}

template <typename Int>
bool parse_number(std::string_view text, Int& out) {
    text = trim(text);
    // from_chars accepts a minus but no plus, so the plus is removed here, and only before a
    // digit: "+7" reads as 7, while "+-7" keeps its plus and fails.
    if (text.size() > 1 && text[0] == '+' && text[1] >= '0' && text[1] <= '9') text.remove_prefix(1);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    // Both tests are needed: ec catches a number too large for Int, and ptr catches trailing text,
    // since from_chars alone would read "15x" as 15.
    return ec == std::errc() && ptr == end;
}

// Splits text at its commas into exactly n numbers.
template <std::size_t N>
bool parse_numbers(std::string_view text, std::array<int, N>& out) {
    for (std::size_t i = 0; i < N; ++i) {
        // The last number takes all the remaining text. With N = 2, "7,8,9" leaves "8,9" for it,
        // which parse_number rejects, so an extra field fails just as a missing one does.
        const std::size_t comma = i + 1 < N ? text.find(',') : std::string_view::npos;
        if (i + 1 < N && comma == std::string_view::npos) return false;
        if (!parse_number(text.substr(0, comma), out[i])) return false;
        if (comma != std::string_view::npos) text.remove_prefix(comma + 1);
    }
    return true;
}

// Outside text echoed back in a reply: printable ASCII only, and short.
std::string printable(std::string_view text) {
    constexpr std::size_t kEchoLimit = 40;
    std::string out;
    // Bytes from 0x80 up become '?' whether char is signed (negative, below 0x20) or unsigned (not
    // below 0x7F).
    for (char c : text.substr(0, kEchoLimit)) out += c >= 0x20 && c < 0x7F ? c : '?';
    if (text.size() > kEchoLimit) out += "...";
    return out;
}

ProtocolEvent error(std::string text) {
    ProtocolEvent e;
    e.kind = ProtocolEvent::Kind::Error;
    e.text = std::move(text);
    return e;
}

ProtocolEvent command(Command c) {
    ProtocolEvent e;
    e.command = std::move(c);
    return e;
}

InfoKey info_key(std::string_view key) {
    struct Named {
        std::string_view name;
        InfoKey key;
    };
    static constexpr Named kKeys[] = {
        {"timeout_turn", InfoKey::TimeoutTurn},
        {"timeout_match", InfoKey::TimeoutMatch},
        {"time_left", InfoKey::TimeLeft},
        {"max_memory", InfoKey::MaxMemory},
        {"rule", InfoKey::Rule},
        {"game_type", InfoKey::GameType},
    };
    // The names in the table are lower case, so the key is folded before it is compared.
    std::string lowered;
    for (char c : key) lowered += lower(c);
    for (const Named& k : kKeys) {
        if (lowered == k.name) return k.key;
    }
    return InfoKey::Other;
}

ProtocolEvent parse_info(std::string_view rest) {
    const auto [key, value] = split_word(rest);
    if (key.empty()) return error("INFO needs a key");
    Command c;
    c.kind = CommandKind::Info;
    c.info_key = info_key(key);
    // The value of an unknown key is not parsed, so free text after it is no error. A known key
    // with no value fails, because parse_number rejects empty text.
    if (c.info_key != InfoKey::Other && !parse_number(value, c.value)) {
        return error("INFO " + printable(key) + " needs a whole number");
    }
    return command(c);
}

ProtocolEvent point_command(CommandKind kind, std::string_view name, std::string_view rest) {
    Command c;
    c.kind = kind;
    if (!parse_point(rest, c.x, c.y)) return error(std::string(name) + " expects X,Y");
    return command(c);
}

ProtocolEvent bare_command(CommandKind kind) {
    Command c;
    c.kind = kind;
    return command(c);
}

// One line of a BOARD block: "X,Y,F" with F 1, 2 or 3.
bool parse_board_stone(std::string_view line, BoardStone& stone) {
    std::array<int, 3> v{};
    if (!parse_numbers(line, v) || v[2] < 1 || v[2] > 3) return false;
    stone = {v[0], v[1], v[2]};
    return true;
}

}  // namespace

void LineSplitter::feed(std::string_view bytes, std::vector<InputLine>& out) {
    for (char c : bytes) {
        if (c == '\r' || c == '\n') {
            // In CR LF the CR ends the line and the LF then finds current_ empty, so nothing is
            // added. An unfinished line stays in current_ for the next chunk: "TU" followed by "RN
            // 7,7\n" gives one line.
            if (!current_.text.empty() || current_.too_long) out.push_back(std::move(current_));
            current_ = {};
        } else if (current_.text.size() < kMaxProtocolLine) {
            current_.text += c;
        } else {
            current_.too_long = true;
        }
    }
}

void LineSplitter::finish(std::vector<InputLine>& out) {
    // An added line end closes the last line by the same path as any other; with nothing pending
    // it adds nothing.
    feed("\n", out);
}

bool parse_point(std::string_view text, int& x, int& y) {
    // Parsed into a local array first, so x and y keep their values when the text is bad.
    std::array<int, 2> v{};
    if (!parse_numbers(text, v)) return false;
    x = v[0];
    y = v[1];
    return true;
}

ProtocolEvent parse_command(std::string_view line) {
    const auto [word, rest] = split_word(line);
    if (same_word(word, "START")) {
        Command c;
        c.kind = CommandKind::Start;
        if (!parse_number(rest, c.size)) return error("START expects a board size");
        return command(c);
    }
    if (same_word(word, "RECTSTART")) {
        Command c;
        c.kind = CommandKind::RectStart;
        if (!parse_point(rest, c.width, c.height)) return error("RECTSTART expects WIDTH,HEIGHT");
        return command(c);
    }
    if (same_word(word, "BEGIN")) return bare_command(CommandKind::Begin);
    if (same_word(word, "TURN")) return point_command(CommandKind::Turn, "TURN", rest);
    if (same_word(word, "BOARD")) return bare_command(CommandKind::Board);
    if (same_word(word, "INFO")) return parse_info(rest);
    if (same_word(word, "END")) return bare_command(CommandKind::End);
    if (same_word(word, "ABOUT")) return bare_command(CommandKind::About);
    if (same_word(word, "RESTART")) return bare_command(CommandKind::Restart);
    if (same_word(word, "TAKEBACK")) return point_command(CommandKind::Takeback, "TAKEBACK", rest);
    if (same_word(word, "DONE")) return error("DONE without BOARD");
    ProtocolEvent e = error("command " + printable(word));
    // The text is built as for an error; only the kind tells the session to answer differently.
    e.kind = ProtocolEvent::Kind::Unknown;
    return e;
}

void ProtocolReader::take_line(const InputLine& line, std::vector<ProtocolEvent>& out) {
    if (!in_board_) {
        if (line.too_long) {
            out.push_back(error("line too long"));
            return;
        }
        ProtocolEvent e = parse_command(line.text);
        if (e.kind == ProtocolEvent::Kind::Command && e.command.kind == CommandKind::Board) {
            in_board_ = true;
            // Keeps the Board kind along with the empty stone list, so DONE can send board_ as it
            // is.
            board_ = e.command;
            board_error_.clear();
            return;
        }
        out.push_back(std::move(e));
        return;
    }

    const std::string_view text = trim(line.text);
    BoardStone stone;
    if (line.too_long) {
        // A bad line does not end the block. Reading goes on to DONE, so the whole block gets one
        // answer, about its first bad line.
        if (board_error_.empty()) board_error_ = "BOARD line too long";
    } else if (same_word(text, "DONE")) {
        in_board_ = false;
        if (!board_error_.empty()) {
            out.push_back(error(board_error_));
        } else if (static_cast<int>(board_.stones.size()) > kMaxBoardStones) {
            out.push_back(error("BOARD holds more than 225 stones"));
        } else {
            out.push_back(command(std::move(board_)));
        }
        // Needed after the move above, which leaves the stone list in an unspecified state.
        board_ = {};
    } else if (parse_board_stone(text, stone)) {
        // One past the limit is kept, so DONE can tell that the limit was passed.
        if (static_cast<int>(board_.stones.size()) <= kMaxBoardStones) board_.stones.push_back(stone);
    } else if (parse_command(text).kind != ProtocolEvent::Kind::Unknown) {
        // A command where a stone or DONE belongs: the block was cut off.
        in_board_ = false;
        // A known command word with bad arguments, such as "TURN x", also gets here, because it
        // parses as Error and not as Unknown. The stones collected so far are dropped.
        board_ = {};
        out.push_back(error("BOARD ended without DONE"));
        // in_board_ must already be false here: the second call then takes the branch for lines
        // outside a block and goes no deeper. A BOARD line opens a fresh block this way.
        take_line(line, out);
    } else if (board_error_.empty()) {
        board_error_ = "BOARD expects X,Y,F lines, got " + printable(text);
    }
}

void ProtocolReader::finish(std::vector<ProtocolEvent>& out) {
    if (!in_board_) return;
    in_board_ = false;
    board_ = {};
    out.push_back(error("BOARD ended without DONE"));
}

}  // namespace quorlan
