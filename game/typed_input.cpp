#include "game/typed_input.h"

#include <thread>

#include "game/coord.h"
#include "game/game_state.h"
#include "game/message_log.h"
#include "game/settings.h"

namespace quorlan {

std::string inputText;

namespace {

std::string upper(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

std::string lower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

bool contains(const std::string& s, const char* word) {
    return s.find(word) != std::string::npos;
}

// Lays out the points of a lower-cased record: every letter a..o starts a point whose
// row is the byte after it; everything else is skipped.
void lay_out_points(const std::string& bytes, std::chrono::milliseconds point_pause) {
    for (std::size_t i = 0; i < bytes.size();) {
        const char c = bytes[i];
        if (c < 'a' || c > 'o') {
            ++i;
            continue;
        }
        // A letter at the very end has only the terminator after it: the row decoder
        // reports that, and the scan ends there instead of stepping past the text.
        const bool last = i + 1 >= bytes.size();
        const int y = di_cover_char_2(last ? '\0' : bytes[i + 1]);
        const int x = di_cover_char_1(c);
        play_move(game_state.sideToMove, x, y, "null");
        play_stone_sound(2);
        std::this_thread::sleep_for(point_pause);
        if (last) break;
        i += 2;
    }
}

}  // namespace

void run_input_text() {
    run_input_text(kPointPause);
}

void run_input_text(std::chrono::milliseconds point_pause) {
    std::string s = upper(inputText);
    const std::size_t p = s.find("LIST");
    if (p != std::string::npos) {
        game_state.whoFirst = 'P';
        reset_game();
        const std::string rest = inputText.substr(p + 4);
        log_message("List:%s\r\n", rest.c_str());
        s = lower(rest);
        if (const auto bytes = to_ansi(s)) lay_out_points(*bytes, point_pause);
    }
    if (contains(s, "DEBUG") && contains(s, "ON")) {
        _5.debuginfo = 1;
        log_message("INPUT:_5.debuginfo=%d\r\n", 1);
    }
    if (contains(s, "DEBUG") && contains(s, "OFF")) {
        _5.debuginfo = 0;
        log_message("INPUT:_5.debuginfo=%d\r\n", 0);
    }
    if (contains(s, "TIME") && contains(s, "MAX")) {
        _5.maxSec = 20000;
        log_message("INPUT:_5.maxSec=%ds=%dms=%dh\r\n", 20000, 20000000, 5);
    }
}

}  // namespace quorlan
