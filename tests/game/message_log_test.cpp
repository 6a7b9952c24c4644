/*
 * Follows messages from formatting to where they end up: the pane, the optional log file, message
 * boxes and the info line. The fixture gives tests that write the file a folder of their own, and
 * reads the file back either as raw bytes, for the byte-order mark, or as UTF-8, for the text.
 * Logging to the file is off after reset_settings, so those tests switch it on through
 * settings.log2fflag. Text counts as UTF-16 units where the pane and the format buffer are
 * limited, which is why several checks use utf16_length and not the byte size.
 */
#include "game/message_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>

#include "game/settings.h"
#include "game/text_codec.h"
#include "support/recording_view.h"

namespace quorlan {
namespace {

namespace fs = std::filesystem;

class MessageLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        reset_settings();
        // The process id and the test's name keep runs that happen at the same time out of each
        // other's log file.
        folder_ =
            fs::temp_directory_path() / ("quorlan-log-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        set_exe_folder(folder_.string() + "/");
    }
    // Resetting the settings first turns file logging off again before the folder disappears.
    void TearDown() override {
        reset_settings();
        fs::remove_all(folder_);
    }
    fs::path log_path() const { return folder_ / "quorlixLog.txt"; }
    // Binary mode keeps the bytes as written. A missing file reads as an empty string.
    std::string file_bytes() const {
        std::ifstream in(log_path(), std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // The file's text after its byte-order mark, back in UTF-8.
    std::string file_text() const {
        const std::string bytes = file_bytes();
        std::u16string wide;
        // Starts after the two-byte mark and joins each pair low byte first: D1 9E becomes 0x9ED1,
        // the character 黑. The unsigned casts stop a high byte from being sign-extended over the
        // other half. Testing i + 1 also copes with an empty file or an odd last byte.
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                 static_cast<unsigned char>(bytes[i + 1]) << 8));
        return utf16_to_utf8(wide);
    }

    testing::RecordingView view;
    fs::path folder_;
};

TEST_F(MessageLogTest, NoFileWhileLoggingIsOff) {
    log_message("Cmd:stop\r\n");
    EXPECT_FALSE(fs::exists(log_path()));
    EXPECT_EQ(view.pane(), "Cmd:stop\r\n");
}

TEST_F(MessageLogTest, FileIsUtf16WithOneMarkAndAStampBeforeEveryMessage) {
    // Sent while logging is off, so it must not turn up in the file later.
    log_message("before\r\n");
    settings.log2fflag = 1;
    log_message("黑1@H8:%s\r\n", "天元 first step");
    log_message("黑棋必胜 ");
    log_message("black will absolute win\r\n");
    const std::string bytes = file_bytes();
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes.find("\xFF\xFE", 2), std::string::npos);
    // The literal is split because \0 followed directly by 2 would be read as one octal escape.
    // The length of 4 is given because of the embedded zeros.
    EXPECT_EQ(bytes.substr(2, 4), std::string("[\0"
                                              "2\0",
                                              4))
        << "little-endian UTF-16";
    // The stamp belongs to the call and not to the line: the second message has no line end, so
    // the third one's stamp follows it on the same line.
    const std::regex expected(R"(\[\d{4}\.\d{2}\.\d{2}-\d{2}:\d{2}:\d{2}\]:黑1@H8:天元 first step\r\n)"
                              R"(\[\d{4}\.\d{2}\.\d{2}-\d{2}:\d{2}:\d{2}\]:黑棋必胜 )"
                              R"(\[\d{4}\.\d{2}\.\d{2}-\d{2}:\d{2}:\d{2}\]:black will absolute win\r\n)");
    EXPECT_TRUE(std::regex_match(file_text(), expected)) << file_text();
}

TEST_F(MessageLogTest, AnExistingFileGetsNoSecondMark) {
    settings.log2fflag = 1;
    log_message("one\r\n");
    const std::size_t first = file_bytes().size();
    log_message("two\r\n");
    const std::string bytes = file_bytes();
    EXPECT_GT(bytes.size(), first);
    EXPECT_EQ(bytes.find("\xFF\xFE", 2), std::string::npos);
}

TEST_F(MessageLogTest, UnopenableFileIsSkippedSilently) {
    settings.log2fflag = 1;
    // A directory cannot be opened for writing, so this fails at the open, where no box is
    // expected. A failure at the write does show one.
    fs::create_directory(log_path());  // a folder where the file should be
    log_message("still shown\r\n");
    EXPECT_EQ(view.pane(), "still shown\r\n");
    EXPECT_TRUE(view.boxes().empty());
}

TEST_F(MessageLogTest, FailedWriteShowsTheMlogBoxOncePerMessage) {
    settings.log2fflag = 1;
    // On Linux /dev/full opens normally and fails every write with "no space left", which gets
    // past the open and reaches the write error.
    fs::create_symlink("/dev/full", log_path());
    log_message("a\r\n");
    log_message("b\r\n");
    const auto boxes = view.boxes();
    // The second box shows that a failed write does not switch logging off.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "mlog");
    EXPECT_EQ(boxes[0].text, "stdFile异常\r\n");
    EXPECT_EQ(view.pane(), "a\r\nb\r\n");
}

TEST_F(MessageLogTest, TwoProcessesAppendWithoutLosingOrInterleavingMessages) {
    settings.log2fflag = 1;
    constexpr int kMessages = 300;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        ASSERT_GE(children[c], 0);
        // The child ends with _exit, so it never falls back into the test body and on to TearDown,
        // which would delete the folder under the other processes, and it does not flush buffers
        // copied from the parent.
        if (children[c] == 0) {
            set_message_view(nullptr);
            for (int i = 0; i < kMessages; ++i) log_message("process %d message %03d 黑白\r\n", c, i);
            ::_exit(0);
        }
    }
    for (pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        // Both children must have finished before the file is read, or its tail could be missing.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const std::string bytes = file_bytes();
    EXPECT_EQ(bytes.substr(0, 2), "\xFF\xFE");
    EXPECT_EQ(bytes.find("\xFF\xFE", 2), std::string::npos);
    const std::string text = file_text();
    const std::regex line(R"(\[[^\]]+\]:process (\d) message (\d{3}) 黑白\r\n)");
    int next[2] = {0, 0};
    std::size_t consumed = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), line); it != std::sregex_iterator(); ++it) {
        // The regex iterator silently skips text that does not match, so each match has to start
        // exactly where the previous one ended. The size check after the loop covers the tail.
        ASSERT_EQ(static_cast<std::size_t>(it->position()), consumed) << "garbage between messages";
        const int c = std::stoi((*it)[1]);
        // Numbers must run 0, 1, 2 and so on within a process, so a lost, repeated or reordered
        // message fails. How the two processes alternate is left open.
        EXPECT_EQ(std::stoi((*it)[2]), next[c]++) << "each process's messages stay in order";
        consumed += static_cast<std::size_t>(it->length());
    }
    EXPECT_EQ(consumed, text.size());
    EXPECT_EQ(next[0], kMessages);
    EXPECT_EQ(next[1], kMessages);
}

TEST(PaneTrim, DropsTheOldestTenthOnlyWhenTheNextMessageMightNotFit) {
    struct Case {
        std::size_t length;
        std::size_t dropped;
    };
    // Trimming starts at 30768 characters and drops a tenth, rounded down: 30768 / 10 = 3076 and
    // 32767 / 10 = 3276. One character fewer drops nothing.
    for (const Case c : {Case{0, 0}, Case{30767, 0}, Case{30768, 3076}, Case{31000, 3100}, Case{32767, 3276}})
        EXPECT_EQ(pane_trim_count(c.length), c.dropped) << c.length;
}

TEST(PaneTrim, APaneOf31000CharactersLosesItsFirst3100BeforeTheNextLine) {
    testing::RecordingView view;
    // The a's are exactly the tenth to be dropped, so a trim that is one short leaves an 'a' in
    // front; one too many shows in the size, which should be 27900 + 5.
    std::u16string pane(3100, u'a');
    pane += std::u16string(31000 - 3100, u'b');
    view.set_pane_utf16(pane);
    log_message("new\r\n");
    const std::u16string after = view.pane_utf16();
    EXPECT_EQ(after.size(), 31000u - 3100u + 5u);
    EXPECT_EQ(after.front(), u'b');
    EXPECT_EQ(after.substr(after.size() - 5), u"new\r\n");
}

TEST(Formatting, APercentInADiagnosticIsShownAndLoggedAsIs) {
    testing::RecordingView view;
    // After formatting, the text itself contains a percent sign. Passing it on as a format string
    // again would garble it.
    F5_PRINT_P("di_cover_char_2:[%c][%d]", '%', '%');
    ASSERT_EQ(view.boxes().size(), 1u);
    EXPECT_EQ(view.boxes()[0].text, "di_cover_char_2:[%][37]");
    EXPECT_EQ(view.pane(), "di_cover_char_2:[%][37]");
}

TEST(Formatting, LongMessagesAreCutToTheBufferWithoutSplittingACharacter) {
    testing::RecordingView view;
    log_message("%s", std::string(5000, 'x').c_str());
    EXPECT_EQ(utf16_length(view.pane()), kFormatBuffer - 1);
    view.clear();
    std::string wide;
    // Each 黑 is three bytes but one UTF-16 unit, so a cut by bytes could end inside a character.
    // The last three bytes must form a whole one.
    for (int i = 0; i < 3000; ++i) wide += "黑";
    log_message("x%s", wide.c_str());
    const std::string pane = view.pane();
    EXPECT_EQ(utf16_length(pane), kFormatBuffer - 1);
    EXPECT_EQ(pane.substr(pane.size() - 3), "黑");
}

TEST(Formatting, ATerminatorCharacterDoesNotCutTheMessage) {
    testing::RecordingView view;
    // Handled as a C string, the text would end after the opening bracket. The zero character is
    // left out and the rest is kept.
    F5_PRINT_P("di_cover_char_2:[%c][%d]", '\0', 0);
    EXPECT_EQ(view.boxes().at(0).text, "di_cover_char_2:[][0]");
}

TEST(Boxes, ThinkingAndGameOverTexts) {
    testing::RecordingView view;
    show_thinking_box();
    show_game_over_box();
    set_info_line("[info]turn to player ..");
    const auto boxes = view.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].caption, "information 提示");
    EXPECT_EQ(boxes[0].text, "计算机思考中，无法落子!\ncomputer is thinking!");
    EXPECT_EQ(boxes[1].text, "游戏已经结束!\r\nGame over!\r\n");
    EXPECT_EQ(view.info(), "[info]turn to player ..");
}

TEST(ExeFolder, IsTheExecutablesFolderOrTheUsersDataFolder) {
    init_exe_folder();
    const std::string folder = exe_folder();
    ASSERT_FALSE(folder.empty());
    // The log file's name is appended straight to this folder, so it must end with a slash.
    EXPECT_EQ(folder.back(), '/');
    EXPECT_EQ(::access(folder.c_str(), W_OK), 0);
}

}  // namespace
}  // namespace quorlan
