// The console front end to end: lines in, log lines out.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Runs the built console program as a child process and checks the text it prints. run_cli feeds
// the input lines through a redirected script file, collects standard output until the program
// closes it, requires a zero exit status, and returns the whole output for the cases to search.
// Expected lines end in \r\n, as the program prints them.
std::string run_cli(const std::string& input) {
    // ctest runs the cases at once: each needs a script file of its own.
    const std::string script = ::testing::TempDir() + "quorlan-cli-" + std::to_string(::getpid()) + "-" +
                               ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".txt";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before the shell opens it.
    std::ofstream(script) << input;
    const std::string command = std::string(QUORLAN_CLI) + " --max-sec 1 < " + script;
    FILE* pipe = ::popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    std::string out;
    char buffer[4096];
    while (pipe && std::fgets(buffer, sizeof buffer, pipe)) out += buffer;
    if (pipe) {
        EXPECT_EQ(::pclose(pipe), 0);
    }
    std::remove(script.c_str());
    return out;
}

TEST(ConsoleFront, PlaysTheComputersOpeningAndAnswersAMove) {
    const std::string out = run_cli("new\nmove A1\noutput\n");
    EXPECT_NE(out.find("CmProc:NEW\r\nCmProc:C_GO\r\n黑1@H8:天元 first step\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("白2@A1:LeftDown\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("黑3@"), std::string::npos) << "the computer answers the human's move";
    EXPECT_NE(out.find("棋谱输出:H8 A1 "), std::string::npos) << out;
}

TEST(ConsoleFront, RunsTypedRecordsAndCommands) {
    const std::string out = run_cli("List H8 I8 I7\ntime max\nback\noutput\n");
    EXPECT_NE(out.find("List: H8 I8 I7\r\n"), std::string::npos) << out;
    // Hours are whole: 20000 s / 3600 is 5.55, printed as 5h.
    EXPECT_NE(out.find("INPUT:_5.maxSec=20000s=20000000ms=5h\r\n"), std::string::npos) << out;
    EXPECT_NE(out.find("棋谱输出:H8 I8 \r\n"), std::string::npos)
        << "back waits for the record, then takes I7";
}

}  // namespace
