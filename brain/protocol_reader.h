#pragma once
// The manager's side of the tournament protocol, as text: splitting the input stream into
// lines and turning each line into a command or an error. No game logic and no I/O here,
// so every byte sequence can be fed to it (the tests and the fuzz target do).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorlan {

// Longest line kept, CR/LF excluded. No command of the protocol comes near it; a longer
// line is reported and its rest skipped up to the next line end, so memory stays bounded
// whatever the manager sends.
constexpr std::size_t kMaxProtocolLine = 1024;

// A position on a 15 x 15 board cannot hold more stones than this.
constexpr int kMaxBoardStones = 225;

// One line of input. too_long: the line exceeded kMaxProtocolLine; text then holds its
// first kMaxProtocolLine bytes.
struct InputLine {
    std::string text;
    bool too_long = false;
};

// Cuts a byte stream into lines at CR, LF or CR LF. Empty lines are dropped (the protocol
// ignores them, and CR LF would otherwise give one). Bytes are fed in chunks of any size.
class LineSplitter {
  public:
    // Appends the complete lines that bytes finish to out.
    void feed(std::string_view bytes, std::vector<InputLine>& out);
    // End of input: the unterminated last line, if any.
    void finish(std::vector<InputLine>& out);

  private:
    InputLine current_;
};

enum class CommandKind { Start, RectStart, Begin, Turn, Board, Info, End, About, Restart, Takeback };

// One stone of a BOARD block: field 1 the brain's own stone, 2 the opponent's, 3 a stone
// of a continuous game.
struct BoardStone {
    int x = 0;
    int y = 0;
    int field = 0;
};

// The INFO keys the brain uses; every other key is Other and ignored.
enum class InfoKey { TimeoutTurn, TimeoutMatch, TimeLeft, MaxMemory, Rule, GameType, Other };

// A parsed command. Which fields count depends on kind:
//   Start: size; RectStart: width, height; Turn, Takeback: x, y;
//   Board: stones in the order given; Info: info_key and value (Other carries no value).
// Coordinates are only known to be numbers here; whether they lie on the board is the
// session's judgement.
struct Command {
    CommandKind kind = CommandKind::Begin;
    int size = 0;
    int width = 0;
    int height = 0;
    int x = 0;
    int y = 0;
    std::vector<BoardStone> stones;
    InfoKey info_key = InfoKey::Other;
    int64_t value = 0;
};

// What one line (or one BOARD block) amounts to: a command, or an answer for a line that
// is none. Unknown is a command word the brain does not know ("UNKNOWN text"); Error a
// known command with bad arguments, or a bad line ("ERROR text").
struct ProtocolEvent {
    enum class Kind { Command, Error, Unknown };
    Kind kind = Kind::Command;
    Command command;   // for Command
    std::string text;  // for Error and Unknown
};

// Parses one line outside a BOARD block. A line that opens a BOARD block gives a Board
// command with no stones; the ProtocolReader collects them.
ProtocolEvent parse_command(std::string_view line);

// Parses "X,Y" (spaces allowed around each number) into x and y; false when the text is
// anything else or a number does not fit an int.
bool parse_point(std::string_view text, int& x, int& y);

// Turns lines into events, collecting the lines of a BOARD block into one Board command.
// Inside a block, a line that is a command other than DONE aborts the block with an error
// and is then taken as that command, so END always ends and a lost DONE costs one answer.
class ProtocolReader {
  public:
    // Appends the events the line completes (none, one, or an error then a command).
    void take_line(const InputLine& line, std::vector<ProtocolEvent>& out);
    // End of input: an error when a BOARD block is still open.
    void finish(std::vector<ProtocolEvent>& out);

  private:
    bool in_board_ = false;
    Command board_;
    std::string board_error_;  // the first bad line of the block, reported at DONE
};

}  // namespace quorlan
