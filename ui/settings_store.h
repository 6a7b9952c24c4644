#pragma once
// The six persisted settings in the user's profile store: QSettings of organisation and
// application "quorlix2.2", group "section", every value an integer. The store is
// outside input: a missing or unreadable store, a key that is not an integer, or a value
// outside its range reads as the key's default. Writes go one key at a time, at the
// moments the user changes a setting; a failed write is not reported.

#include <QString>

namespace quorlan {

// The ranges a stored value must lie in to be taken.
constexpr int kMinStoredSec = 1;
constexpr int kMaxStoredSec = 20000;  // the most TIME MAX sets, which the engine dialog may store
constexpr int kMaxColour = 0xFFFFFF;  // 0x00BBGGRR

// Sets the defaults (bgcolor 0x9e00, maxSec 10, mmShow 1, log2fflag 0, bSound 1, bSeq 1,
// debuginfo 0), then reads the six keys over them into settings and _5.
void read_settings();

// Writes one key ("bgcolor", "maxSec", "mmShow", "log2fflag", "bSound" or "bSeq").
void store_setting(const QString& key, int value);

}  // namespace quorlan
