/*
 * Checks the path from raw input bytes to protocol events, one stage at a time, and then the time
 * allowed for a move. LineSplitter cuts chunks into lines, parse_command turns a single line into
 * a command, an error or an unknown, and ProtocolReader adds the state that spans lines, namely an
 * open BOARD block. Both the splitter and the reader hold unfinished input, so their finish calls
 * are part of what is tested. The move_budget cases are separate and need only a TimeControl.
 */
#include "brain/protocol_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brain/move_time.h"

namespace quorlan {
namespace {

using Kind = ProtocolEvent::Kind;

// One splitter takes all the chunks, so a line may begin in one and end in another. With finish
// false, the result shows only the lines whose terminator has been seen.
std::vector<InputLine> split(const std::vector<std::string>& chunks, bool finish = true) {
    LineSplitter s;
    std::vector<InputLine> lines;
    for (const std::string& c : chunks) s.feed(c, lines);
    if (finish) s.finish(lines);
    return lines;
}

std::vector<std::string> texts(const std::vector<InputLine>& lines) {
    std::vector<std::string> out;
    for (const InputLine& l : lines) out.push_back(l.text);
    return out;
}

TEST(LineSplitter, CutsAtCrLfCrOrLfAcrossChunksAndDropsEmptyLines) {
    // The first CR LF is split between two chunks; the LF then ends an empty line, which is
    // dropped, so no stray line appears. ABOUT has no terminator and comes out through finish.
    EXPECT_EQ(texts(split({"START 15\r", "\nBEGIN\n\n\rTURN 1,2\rABOUT"})),
              (std::vector<std::string>{"START 15", "BEGIN", "TURN 1,2", "ABOUT"}));
}

TEST(LineSplitter, KeepsTheHeadOfAnOverlongLineAndTheNextLineWhole) {
    const std::string huge(1 << 20, 'A');
    // The line spans three chunks and ends only at the LF in the last. Text past kMaxProtocolLine
    // is thrown away up to that LF, so none of it leaks into ABOUT.
    const std::vector<InputLine> lines =
        split({"TURN " + huge.substr(0, 1000), huge.substr(1000), "\nABOUT\n"});
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].too_long);
    EXPECT_EQ(lines[0].text.size(), kMaxProtocolLine);
    EXPECT_EQ(lines[0].text.substr(0, 5), "TURN ");
    EXPECT_FALSE(lines[1].too_long);
    EXPECT_EQ(lines[1].text, "ABOUT");
}

TEST(LineSplitter, HoldsAnUnterminatedLineUntilFinish) {
    EXPECT_TRUE(split({"BEGIN"}, false).empty());
    EXPECT_EQ(texts(split({"BEGIN"})), std::vector<std::string>{"BEGIN"});
}

// Rows that expect an Error or Unknown leave out the remaining fields, as the test stops before
// comparing them. For commands, a and b are compared only where the command carries numbers.
struct CommandCase {
    const char* line;
    Kind kind;
    CommandKind command = CommandKind::Begin;
    int a = 0;  // size, width or x
    int b = 0;  // height or y
};

class ParseCommand : public ::testing::TestWithParam<CommandCase> {};

TEST_P(ParseCommand, GivesTheCommandOrTheRightKindOfAnswer) {
    const CommandCase& c = GetParam();
    const ProtocolEvent e = parse_command(c.line);
    ASSERT_EQ(e.kind, c.kind) << c.line << " -> " << e.text;
    if (c.kind != Kind::Command) {
        // A refusal must carry text for the manager. Its command fields are not looked at.
        EXPECT_FALSE(e.text.empty());
        return;
    }
    EXPECT_EQ(e.command.kind, c.command);
    switch (c.command) {
        case CommandKind::Start:
            EXPECT_EQ(e.command.size, c.a);
            break;
        case CommandKind::RectStart:
            EXPECT_EQ(e.command.width, c.a);
            EXPECT_EQ(e.command.height, c.b);
            break;
        case CommandKind::Turn:
        case CommandKind::Takeback:
            EXPECT_EQ(e.command.x, c.a);
            EXPECT_EQ(e.command.y, c.b);
            break;
        default:
            break;
    }
}

// The parser judges form, not range: START 20 and TURN -1,4 are valid commands here, and refusing
// them is left to the session. Numbers must still fit an int, so 2147483648, one above the 32-bit
// maximum, is an error. Command words match whole and in either case: start works, while TURNX is
// unknown. DONE is a known word, so outside a block it is an Error rather than Unknown.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseCommand,
    ::testing::Values(CommandCase{"START 15", Kind::Command, CommandKind::Start, 15},
                      CommandCase{"start 20", Kind::Command, CommandKind::Start, 20},
                      CommandCase{"START", Kind::Error}, CommandCase{"START 15x", Kind::Error},
                      CommandCase{"START 99999999999", Kind::Error},
                      CommandCase{"RECTSTART 15,15", Kind::Command, CommandKind::RectStart, 15, 15},
                      CommandCase{"RECTSTART 15", Kind::Error},
                      CommandCase{"TURN 3,4", Kind::Command, CommandKind::Turn, 3, 4},
                      CommandCase{"  TURN\t 3 , 4 ", Kind::Command, CommandKind::Turn, 3, 4},
                      CommandCase{"TURN -1,4", Kind::Command, CommandKind::Turn, -1, 4},
                      CommandCase{"TURN 3,4,5", Kind::Error}, CommandCase{"TURN 3", Kind::Error},
                      CommandCase{"TURN ,4", Kind::Error}, CommandCase{"TURN 3,", Kind::Error},
                      CommandCase{"TURN", Kind::Error}, CommandCase{"TURN 2147483648,0", Kind::Error},
                      CommandCase{"TURN a,b", Kind::Error}, CommandCase{"TURN +-3,4", Kind::Error},
                      CommandCase{"TAKEBACK 7,8", Kind::Command, CommandKind::Takeback, 7, 8},
                      CommandCase{"TAKEBACK", Kind::Error},
                      CommandCase{"BEGIN", Kind::Command, CommandKind::Begin},
                      CommandCase{"BOARD", Kind::Command, CommandKind::Board},
                      CommandCase{"END", Kind::Command, CommandKind::End},
                      CommandCase{"ABOUT", Kind::Command, CommandKind::About},
                      CommandCase{"RESTART", Kind::Command, CommandKind::Restart},
                      CommandCase{"DONE", Kind::Error}, CommandCase{"SWAP2BOARD", Kind::Unknown},
                      CommandCase{"\x01\x7f\xff", Kind::Unknown}, CommandCase{"TURNX 1,2", Kind::Unknown}));

// The value is 64 bits wide because a memory limit can pass 32 bits: 4294967296 is 2^32.
struct InfoCase {
    const char* line;
    Kind kind;
    InfoKey key = InfoKey::Other;
    int64_t value = 0;
};

class ParseInfo : public ::testing::TestWithParam<InfoCase> {};

TEST_P(ParseInfo, ReadsTheKeysTheBrainUsesAndPassesOverTheRest) {
    const InfoCase& c = GetParam();
    const ProtocolEvent e = parse_command(c.line);
    ASSERT_EQ(e.kind, c.kind) << c.line;
    if (c.kind != Kind::Command) return;
    EXPECT_EQ(e.command.kind, CommandKind::Info);
    EXPECT_EQ(e.command.info_key, c.key);
    // For a key the brain does not use, only the fact that it was passed over matters, so the
    // value is not compared.
    if (c.key != InfoKey::Other) {
        EXPECT_EQ(e.command.value, c.value);
    }
}

// A key the brain uses needs a whole number that fits 64 bits, so 5s, a missing value and twenty
// nines are errors. Other keys may carry any text, such as a path with a space. Rule 1 parses as
// well; whether a rule can be played is decided later.
INSTANTIATE_TEST_SUITE_P(
    Lines, ParseInfo,
    ::testing::Values(
        InfoCase{"INFO timeout_turn 5000", Kind::Command, InfoKey::TimeoutTurn, 5000},
        InfoCase{"INFO TIMEOUT_TURN 7", Kind::Command, InfoKey::TimeoutTurn, 7},
        InfoCase{"INFO timeout_match 180000", Kind::Command, InfoKey::TimeoutMatch, 180000},
        InfoCase{"INFO time_left -25", Kind::Command, InfoKey::TimeLeft, -25},
        InfoCase{"INFO max_memory 4294967296", Kind::Command, InfoKey::MaxMemory, 4294967296},
        InfoCase{"INFO rule 1", Kind::Command, InfoKey::Rule, 1},
        InfoCase{"INFO game_type 2", Kind::Command, InfoKey::GameType, 2},
        InfoCase{"INFO folder /tmp/some folder", Kind::Command}, InfoCase{"INFO evaluate 3,4", Kind::Command},
        InfoCase{"INFO timeout_turn", Kind::Error}, InfoCase{"INFO timeout_turn 5s", Kind::Error},
        InfoCase{"INFO time_left 99999999999999999999", Kind::Error}, InfoCase{"INFO", Kind::Error}));

// Feeds lines to one reader and returns what came out, finish included.
std::vector<ProtocolEvent> read_lines(const std::vector<std::string>& lines) {
    ProtocolReader reader;
    std::vector<ProtocolEvent> out;
    for (const std::string& l : lines) reader.take_line({l, false}, out);
    // Finishing reports a block that is still open; after a closed block it adds nothing.
    reader.finish(out);
    return out;
}

TEST(ProtocolReader, CollectsABoardBlockInTheOrderGiven) {
    const auto out = read_lines({"BOARD", "7,7,2", " 8 , 8 , 1 ", "6,6,3", "DONE", "ABOUT"});
    ASSERT_EQ(out.size(), 2u);
    ASSERT_EQ(out[0].kind, Kind::Command);
    ASSERT_EQ(out[0].command.kind, CommandKind::Board);
    const auto& s = out[0].command.stones;
    ASSERT_EQ(s.size(), 3u);
    // Field 3 passes through the reader unchanged, so refusing such a stone is up to whoever
    // handles the board.
    EXPECT_EQ((std::vector<int>{s[0].x, s[0].y, s[0].field, s[1].x, s[1].y, s[1].field, s[2].field}),
              (std::vector<int>{7, 7, 2, 8, 8, 1, 3}));
    EXPECT_EQ(out[1].command.kind, CommandKind::About);
}

TEST(ProtocolReader, AnEmptyBoardBlockIsAnEmptyPosition) {
    const auto out = read_lines({"BOARD", "DONE"});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].command.kind, CommandKind::Board);
    EXPECT_TRUE(out[0].command.stones.empty());
}

TEST(ProtocolReader, ABadLineSpoilsTheBlockWithOneErrorAtDone) {
    // Each of these breaks the x,y,field form or has a field outside 1 to 3. FOO is no command
    // word, so unlike BEGIN it spoils the block without ending it: 2,2,2 is still swallowed, and
    // the one error waits for DONE.
    for (const char* bad : {"7,7", "7,7,0", "7,7,4", "x,y,1", "FOO", "7,7,1,1"}) {
        const auto out = read_lines({"BOARD", "1,1,1", bad, "2,2,2", "DONE", "BEGIN"});
        ASSERT_EQ(out.size(), 2u) << bad;
        EXPECT_EQ(out[0].kind, Kind::Error) << bad;
        EXPECT_EQ(out[1].command.kind, CommandKind::Begin) << bad;
    }
}

TEST(ProtocolReader, MoreThan225StonesIsAnError) {
    std::vector<std::string> lines{"BOARD"};
    for (int i = 0; i < 300; ++i)
        lines.push_back(std::to_string(i % 15) + "," + std::to_string(i / 15) + ",1");
    lines.push_back("DONE");
    const auto out = read_lines(lines);
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Error);
    // Index 0 is BOARD and 1 to 225 are stones, so erasing from 226 up to the final DONE leaves
    // exactly 15 * 15 = 225, the most a block may hold.
    lines.erase(lines.begin() + 226, lines.end() - 1);
    const auto fits = read_lines(lines);
    ASSERT_EQ(fits.size(), 1u);
    EXPECT_EQ(fits[0].command.stones.size(), 225u);
}

TEST(ProtocolReader, ACommandInsideABlockEndsItAndIsStillCarriedOut) {
    for (const char* line : {"END", "BEGIN", "TURN 1,2", "BOARD"}) {
        const auto out = read_lines({"BOARD", "1,1,1", line, "DONE"});
        // The count differs by line. After BEGIN the DONE is stray and adds an error of its own,
        // making three events; after the inner BOARD it closes the new, empty block, making two.
        ASSERT_GE(out.size(), 2u) << line;
        EXPECT_EQ(out[0].kind, Kind::Error) << line;
        EXPECT_EQ(out[1].kind, Kind::Command) << line;
    }
    // A new BOARD opens a new block, which the DONE closes.
    const auto again = read_lines({"BOARD", "1,1,1", "BOARD", "2,2,1", "2,3,2", "DONE"});
    ASSERT_EQ(again.size(), 2u);
    // Two stones, not three: 1,1,1 belonged to the abandoned block and must not carry over.
    EXPECT_EQ(again[1].command.stones.size(), 2u);
}

TEST(ProtocolReader, InputEndingInsideABlockIsAnError) {
    const auto out = read_lines({"BOARD", "1,1,1"});
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].kind, Kind::Error);
}

TEST(ProtocolReader, AnOverlongLineIsAnErrorInsideAndOutsideABlock) {
    ProtocolReader reader;
    std::vector<ProtocolEvent> out;
    reader.take_line({std::string(kMaxProtocolLine, '1'), true}, out);
    reader.take_line({"BOARD", false}, out);
    reader.take_line({std::string(kMaxProtocolLine, '1'), true}, out);
    reader.take_line({"DONE", false}, out);
    // Outside a block the long line gives its error at once. Inside, it only spoils the block, and
    // DONE reports that, so the two long lines give two errors and no board.
    ASSERT_EQ(out.size(), 2u);
    EXPECT_EQ(out[0].kind, Kind::Error);
    EXPECT_EQ(out[1].kind, Kind::Error);
}

// The time holds the turn limit, the match limit and the time left, in milliseconds. An empty time
// left means none was reported yet, which differs from 0, where nothing remains.
struct BudgetCase {
    TimeControl time;
    int64_t budget;
};

class MoveBudget : public ::testing::TestWithParam<BudgetCase> {};

TEST_P(MoveBudget, StaysInsideTheTurnAndTheMatch) {
    const BudgetCase& c = GetParam();
    const int64_t b = move_budget(c.time);
    EXPECT_EQ(b, c.budget);
    EXPECT_GE(b, 0);
    // The 150 ms reserve holds for every case; the max keeps the bound at 0 for turns shorter than
    // the reserve.
    EXPECT_LE(b, std::max<int64_t>(c.time.timeout_turn - 150, 0));
}

// Without a match limit the budget is the turn less 150 and less a twentieth: 10000 - 150 - 500 =
// 9350. For 100 that falls below zero and becomes 0. A match can lower it further: with 40000 left
// the result is 2000, a twentieth of the rest, instead of 4600.
INSTANTIATE_TEST_SUITE_P(Limits, MoveBudget,
                         ::testing::Values(BudgetCase{{10000, 0, {}}, 9350}, BudgetCase{{1000, 0, {}}, 800},
                                           BudgetCase{{200, 0, {}}, 40}, BudgetCase{{100, 0, {}}, 0},
                                           BudgetCase{{0, 0, {}}, 0},
                                           // Before time_left arrives, the whole match is left.
                                           BudgetCase{{5000, 180000, {}}, 4600},
                                           BudgetCase{{5000, 180000, 40000}, 2000},
                                           BudgetCase{{5000, 180000, 0}, 0}));

}  // namespace
}  // namespace quorlan
