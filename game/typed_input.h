#pragma once
// Typed records ("List H8 I8 I7 ...") and commands ("DEBUG ON", "DEBUG OFF",
// "TIME MAX"), carried out on the worker.

#include <chrono>
#include <string>

namespace quorlan {

// The text the input dialog opens with, every time.
constexpr const char* kDefaultInputText = "List H8 I8 I7 J6 G9 H7 H9 J9 G6 J8 Ja J5 J7 ";

// The text last confirmed in the dialog (UTF-8); kept for the run, not persisted.
extern std::string inputText;

// The pause after each point of a record, so the user sees the stones go down.
constexpr std::chrono::milliseconds kPointPause{100};

// Carries out inputText. Worker only: it plays stones and pauses kPointPause per point.
void run_input_text();
// The same with another pause per point (the fuzz target scans without sleeping).
void run_input_text(std::chrono::milliseconds point_pause);

}  // namespace quorlan
