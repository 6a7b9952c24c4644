/*
 * Reads the persisted settings into the program's globals and writes single ones back. Each stored
 * value passes through read_int, which checks type and range, so the globals receive either a
 * value within the limits or the default.
 */
#include "ui/settings_store.h"

#include <QSettings>
#include <QVariant>

#include "game/settings.h"

namespace quorlan {
namespace {

const QString kStoreName = QStringLiteral("quorlix2.2");
const QString kGroup = QStringLiteral("section");

// The stored value of key when it is an integer in [low, high], else fallback.
int read_int(QSettings& store, const QString& key, int fallback, int low, int high) {
    const QVariant value = store.value(key);
    if (!value.isValid()) return fallback;
    bool ok = false;
    // Parsed as 64 bits so the range test sees the full number: 4294967301 would become 5 if
    // narrowed to 32 bits first, but here it exceeds the limit and gives the fallback.
    const qlonglong n = value.toLongLong(&ok);
    if (!ok || n < low || n > high) return fallback;
    return static_cast<int>(n);
}

}  // namespace

void read_settings() {
    reset_settings();
    QSettings store(kStoreName, kStoreName);
    // The early return leaves the values from reset_settings in force.
    if (store.status() != QSettings::NoError) return;
    store.beginGroup(kGroup);
    settings.bgcolor = read_int(store, QStringLiteral("bgcolor"), 0x9e00, 0, kMaxColour);
    _5.maxSec = read_int(store, QStringLiteral("maxSec"), 10, kMinStoredSec, kMaxStoredSec);
    settings.mmShow = read_int(store, QStringLiteral("mmShow"), 1, 0, 1);
    settings.log2fflag = read_int(store, QStringLiteral("log2fflag"), 0, 0, 1);
    settings.bSound = read_int(store, QStringLiteral("bSound"), 1, 0, 1);
    settings.bSeq = read_int(store, QStringLiteral("bSeq"), 1, 0, 1);
    store.endGroup();
}

// No range check happens here: a value outside the limits is written as given and reads back as
// the default.
void store_setting(const QString& key, int value) {
    QSettings store(kStoreName, kStoreName);
    store.beginGroup(kGroup);
    store.setValue(key, value);
    store.endGroup();
}

}  // namespace quorlan
