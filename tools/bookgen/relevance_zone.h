#pragma once
// The relevance zone of black's threat: where black, given a free move, would win by
// the solver, the white replies that can stop it lie near the threat. White must put a
// stone on the lines black's winning move and black's last move build, or near them,
// or next to black's other stones, whose shape the solver's lines build on, or make a
// threat of its own (a four, a live three, or a sleeping three that can become a four)
// that takes black's time. Replies elsewhere are expected to lose to the solver; the
// builder leaves them to the checker.

#include <vector>

namespace quorlan {

// Empty cells (x * 15 + y): within two of threat, last or any black stone, on the four
// lines through threat or last within five cells, or where a white stone makes a four,
// a live three or a sleeping three;
// nearest to the threat first, where the replies that stop it mostly lie. threat and
// last are cells (x * 15 + y).
std::vector<int> relevance_zone(int threat, int last);

}  // namespace quorlan
