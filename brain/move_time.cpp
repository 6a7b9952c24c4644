#include "brain/move_time.h"

#include <algorithm>

namespace quorlan {
namespace {

constexpr int64_t kFixedReserve = 150;  // ms
constexpr int64_t kReserveShare = 20;   // and a twentieth of the turn
constexpr int64_t kMatchShare = 20;     // the part of the match time left one move may use

}  // namespace

int64_t turn_reserve(int64_t timeout_turn) {
    return kFixedReserve + std::max<int64_t>(timeout_turn, 0) / kReserveShare;
}

int64_t move_budget(const TimeControl& time) {
    int64_t budget = time.timeout_turn - turn_reserve(time.timeout_turn);
    if (time.timeout_match > 0) {
        const int64_t left = time.time_left.value_or(time.timeout_match);
        budget = std::min(budget, left / kMatchShare);
    }
    return std::max<int64_t>(budget, 0);
}

}  // namespace quorlan
