#pragma once
// Process-wide settings. Written on the window thread, read on the worker and the
// window thread, so every field is an atomic.

#include <atomic>
#include <cstdint>

namespace quorlan {

// The persisted settings other than maxSec (which lives in _5, the engine's record).
struct Settings {
    std::atomic<int32_t> bgcolor{0x9e00};  // board background, 0x00BBGGRR
    std::atomic<int32_t> mmShow{1};        // draw the engine's root moves while it thinks
    std::atomic<int32_t> log2fflag{0};     // also write every message to the log file
    std::atomic<int32_t> bSound{1};        // stone sound on
    std::atomic<int32_t> bSeq{1};          // move numbers on the stones, else a last-move mark
};
extern Settings settings;

// The engine's settings record. maxSec is the thinking time per move in seconds (the
// typed command TIME MAX raises it to 20000 for the rest of the run); debuginfo switches
// the diagnostic lines and marks; ReservedFlag is the solver's reservation switch.
struct EngineSettings {
    std::atomic<int32_t> maxSec{10};
    std::atomic<int32_t> debuginfo{0};
    std::atomic<int32_t> ReservedFlag{0};
};
extern EngineSettings _5;

// Back to the defaults above (start-up, and tests).
void reset_settings();

}  // namespace quorlan
