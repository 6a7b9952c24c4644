#include "brain/brain_session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "book/tree_lookup.h"
#include "brain/bounded_solver.h"
#include "engine/ai.h"
#include "engine/search_primitives.h"
#include "game/coord.h"
#include "game/game_state.h"
#include "game/move_driver.h"

namespace quorlan {
namespace {

constexpr int kCells = kBoardSize * kBoardSize;
// The solver may use up to a third of the move's time; the engine, which also finds
// forced wins by its threat search, gets the rest and whatever the solver left.
constexpr int64_t kSolverShare = 3;

bool on_board(int x, int y) {
    return x >= 0 && x < kBoardSize && y >= 0 && y < kBoardSize;
}

bool is_free(int x, int y) {
    return on_board(x, y) && game_state.board[x][y] == 0;
}

std::string point_text(int x, int y) {
    char text[32];
    std::snprintf(text, sizeof text, "%d,%d", x, y);
    return text;
}

// The free point nearest the centre, first in column order on ties: the answer when no
// source of the pipeline has a move (no engine, say), so the brain still plays legally.
void nearest_free_point(int& x, int& y) {
    int best = std::numeric_limits<int>::max();
    x = y = -1;
    for (int i = 0; i < kBoardSize; ++i) {
        for (int j = 0; j < kBoardSize; ++j) {
            const int d = std::max(std::abs(i - 7), std::abs(j - 7));
            if (is_free(i, j) && d < best) {
                best = d;
                x = i;
                y = j;
            }
        }
    }
}

// A new empty game in which the brain plays colour.
void new_game(int colour) {
    game_state.whoFirst = colour == 1 ? 'C' : 'P';
    reset_game();
}

}  // namespace

BrainMove choose_move(BrainClock::time_point received, int64_t budget_ms) {
    GameState& s = game_state;
    const int side = s.sideToMove;
    s.computerColour = side;
    s.humanColour = other_colour(side);
    reload_board();

    BrainMove m;
    if (game_record.moveCount == 0) {
        m = {7, 7, "天元 first step"};
    } else if (game_record.moveCount == 1) {
        step2_reply(game_record.moves[1].x, game_record.moves[1].y, m.x, m.y);
        m.note = "step2";
    } else if (find(m.x, m.y, 0) == 1 && is_free(m.x, m.y)) {
        m.note = "find";
    } else if (bounded_solver(side, received + std::chrono::milliseconds(budget_ms / kSolverShare), m.x,
                              m.y) > 0 &&
               is_free(m.x, m.y)) {
        m.note = "solved";
    } else {
        // The engine gets what the earlier sources left of the budget, never less than
        // a millisecond (0 would mean the window's whole-second setting).
        const auto used = std::chrono::duration_cast<std::chrono::milliseconds>(BrainClock::now() - received);
        const int64_t left =
            std::clamp<int64_t>(budget_ms - used.count(), 1, std::numeric_limits<int32_t>::max());
        think_budget_ms.store(static_cast<int32_t>(left));
        m.x = m.y = -1;
        mm(m.x, m.y, m.note);
    }
    if (!is_free(m.x, m.y)) {
        nearest_free_point(m.x, m.y);
        m.note = "nearest free point";
    }
    return m;
}

BrainSession::BrainSession(LineWriter write_line) : write_line_(std::move(write_line)) {}

void BrainSession::handle(const ProtocolEvent& event, BrainClock::time_point received) {
    switch (event.kind) {
        case ProtocolEvent::Kind::Error:
            write_line_("ERROR " + event.text);
            return;
        case ProtocolEvent::Kind::Unknown:
            write_line_("UNKNOWN " + event.text);
            return;
        case ProtocolEvent::Kind::Command:
            handle_command(event.command, received);
            return;
    }
}

void BrainSession::error(std::string_view text) {
    write_line_("ERROR " + std::string(text));
}

void BrainSession::handle_command(const Command& c, BrainClock::time_point received) {
    switch (c.kind) {
        case CommandKind::Start:
            start(c.size, c.size);
            return;
        case CommandKind::RectStart:
            start(c.width, c.height);
            return;
        case CommandKind::Info:
            take_info(c);
            return;
        case CommandKind::About:
            write_line_("name=\"Quorlan\", version=\"" QUORLAN_VERSION
                        "\", author=\"The Quorlan developers\", country=\"-\"");
            return;
        case CommandKind::End:
            return;  // the reader ends the process itself
        default:
            break;
    }
    if (!started_) {
        error("no game: START 15 first");
        return;
    }
    switch (c.kind) {
        case CommandKind::Restart:
            new_game(1);
            write_line_("OK");
            return;
        case CommandKind::Begin:
            new_game(1);
            reply(received);
            return;
        case CommandKind::Turn:
            turn(c.x, c.y, received);
            return;
        case CommandKind::Board:
            board(c, received);
            return;
        case CommandKind::Takeback:
            takeback(c.x, c.y);
            return;
        default:
            return;
    }
}

void BrainSession::start(int width, int height) {
    if (width != kBoardSize || height != kBoardSize) {
        error("only the 15x15 board is supported");
        return;
    }
    started_ = true;
    new_game(1);
    write_line_("OK");
}

int table_bits_for_memory(int64_t max_memory) {
    // The largest power of two of 32-byte buckets that fits, below the program's own
    // 256 MiB; no limit (0) or a larger one keeps the full table.
    constexpr int64_t kBucketBytes = 32;
    if (max_memory <= 0 || max_memory >= (kBucketBytes << kTableBits)) return kTableBits;
    int bits = 0;
    while (bits < kTableBits && (kBucketBytes << (bits + 1)) <= max_memory) ++bits;
    return std::max(bits, kMinTableBits);
}

void BrainSession::resize_table(int bits) {
    const AI* engine = current_engine();
    if (engine && engine->tt && engine->tt->bucket_count == (1u << bits)) return;
    // The new engine starts empty; its first think rebuilds its board from the record.
    create_engine(bits);
}

void BrainSession::take_info(const Command& c) {
    const int64_t v = std::max<int64_t>(c.value, 0);
    switch (c.info_key) {
        case InfoKey::TimeoutTurn:
            time_.timeout_turn = v;
            break;
        case InfoKey::TimeoutMatch:
            time_.timeout_match = v;
            break;
        case InfoKey::TimeLeft:
            time_.time_left = v;
            break;
        case InfoKey::Rule:
            rule_ = c.value;
            if (rule_ != 0)
                error("rule " + std::to_string(rule_) + " is not supported: free-style (rule 0) only");
            break;
        case InfoKey::MaxMemory:
            resize_table(table_bits_for_memory(v));
            break;
        // The game type changes nothing.
        case InfoKey::GameType:
        case InfoKey::Other:
            break;
    }
}

std::string BrainSession::move_refusal() const {
    if (rule_ != 0) return "rule " + std::to_string(rule_) + " is not supported: free-style (rule 0) only";
    if (game_record.moveCount >= kCells) return "the board is full";
    return {};
}

void BrainSession::turn(int x, int y, BrainClock::time_point received) {
    if (!on_board(x, y)) {
        error("TURN " + point_text(x, y) + " is off the board");
        return;
    }
    if (game_state.board[x][y] != 0) {
        error("TURN " + point_text(x, y) + " is taken");
        return;
    }
    play_move(game_state.sideToMove, x, y, "TURN");
    reply(received);
}

void BrainSession::board(const Command& c, BrainClock::time_point received) {
    // Check the whole block before the game changes, so a bad block leaves the game
    // as it was.
    std::array<std::array<bool, kBoardSize>, kBoardSize> taken{};
    int own = 0;
    int theirs = 0;
    for (const BoardStone& st : c.stones) {
        if (!on_board(st.x, st.y)) {
            error("BOARD " + point_text(st.x, st.y) + " is off the board");
            return;
        }
        if (taken[st.x][st.y]) {
            error("BOARD " + point_text(st.x, st.y) + " appears twice");
            return;
        }
        if (st.field == 3) {
            error("BOARD: continuous games are not supported");
            return;
        }
        taken[st.x][st.y] = true;
        (st.field == 1 ? own : theirs) += 1;
    }
    // Black moves first and the brain is to move: as black it has as many stones as
    // white, as white one fewer.
    int colour = 0;
    if (own == theirs) {
        colour = 1;
    } else if (theirs == own + 1) {
        colour = 2;
    } else {
        error("BOARD: " + std::to_string(own) + " own and " + std::to_string(theirs) +
              " opponent stones cannot both have been played in turn");
        return;
    }

    // The engine's board gives its stones colours by move parity, so the record must
    // alternate. Blocks that do not are replayed black, white, black, ... with each
    // colour's stones in the order given; the position is the same.
    std::vector<BoardStone> black;
    std::vector<BoardStone> white;
    for (const BoardStone& st : c.stones) {
        ((st.field == 1) == (colour == 1) ? black : white).push_back(st);
    }
    new_game(colour);
    for (std::size_t i = 0; i < black.size() || i < white.size(); ++i) {
        if (i < black.size()) play_move(1, black[i].x, black[i].y, "BOARD");
        if (i < white.size()) play_move(2, white[i].x, white[i].y, "BOARD");
    }
    reply(received);
}

void BrainSession::takeback(int x, int y) {
    const int n = game_record.moveCount;
    if (n == 0 || game_record.moves[n].x != x || game_record.moves[n].y != y) {
        error("TAKEBACK " + point_text(x, y) + " is not the last stone");
        return;
    }
    go_back();
    write_line_("OK");
}

void BrainSession::reply(BrainClock::time_point received) {
    if (const std::string why = move_refusal(); !why.empty()) {
        error(why);
        return;
    }
    const BrainMove m = choose_move(received, move_budget(time_));
    play_move(game_state.sideToMove, m.x, m.y, m.note);
    write_line_(point_text(m.x, m.y));
}

}  // namespace quorlan
