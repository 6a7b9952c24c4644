#pragma once
// Typed records ("List H8 I8 I7 ...") and commands ("DEBUG ON", "DEBUG OFF",
// "TIME MAX"), carried out on the worker.

#include <string>

namespace quorlan {

// The text the input dialog opens with, every time.
constexpr const char* kDefaultInputText = "List H8 I8 I7 J6 G9 H7 H9 J9 G6 J8 Ja J5 J7 ";

// The text last confirmed in the dialog (UTF-8); kept for the run, not persisted.
extern std::string inputText;

// Carries out inputText. Worker only: it plays stones and pauses 100 ms per point.
void run_input_text();

}  // namespace quorlan
