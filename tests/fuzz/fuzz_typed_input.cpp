// libFuzzer target for the typed records and commands: any text, carried out from a new
// game without the pause per point, must leave a consistent record and never read past
// the text.

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/game_state.h"
#include "game/settings.h"
#include "game/typed_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    zero_game_state();
    reset_settings();
    inputText.assign(reinterpret_cast<const char*>(data), size);
    run_input_text(std::chrono::milliseconds(0));
    // Every stone the record holds is on the board, and the board holds no other.
    int stones = 0;
    for (int x = 0; x < 16; ++x)
        for (int y = 0; y < 16; ++y) stones += game_state.board[x][y] != 0;
    if (game_record.moveCount < 0 || game_record.moveCount > 225 || stones != game_record.moveCount)
        std::abort();
    for (int i = 1; i <= game_record.moveCount; ++i) {
        const MoveEntry& e = game_record.moves[i];
        if (e.x < 0 || e.x >= 15 || e.y < 0 || e.y >= 15 || game_state.board[e.x][e.y] != e.colour)
            std::abort();
    }
    return 0;
}
