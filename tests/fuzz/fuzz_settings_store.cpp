// libFuzzer target for the settings read back from the store: any bytes as the store's
// file must read without a crash, and every setting must come out inside its range.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "game/settings.h"
#include "ui/settings_store.h"

namespace {

bool in(int value, int low, int high) {
    return value >= low && value <= high;
}

// The user's store in a folder of its own, and an empty system store beside it.
const QString& store_file() {
    static QTemporaryDir user;
    static QTemporaryDir system;
    static const QString path = [] {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());
        QSettings::setPath(QSettings::NativeFormat, QSettings::SystemScope, system.path());
        QDir(user.path()).mkpath(QStringLiteral("quorlix2.2"));
        return user.path() + QStringLiteral("/quorlix2.2/quorlix2.2.conf");
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    using namespace quorlan;
    QFile file(store_file());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    file.close();
    // QSettings parses its file again only when the size or time stamp changed, and
    // inputs of one size come faster than a millisecond apart: each gets its own stamp.
    static qint64 input_number = 0;
    if (!file.open(QIODevice::ReadWrite) ||
        !file.setFileTime(QDateTime::fromSecsSinceEpoch(++input_number),
                          QFileDevice::FileModificationTime))
        std::abort();
    file.close();
    read_settings();
    if (!in(settings.bgcolor, 0, kMaxColour) || !in(_5.maxSec, kMinStoredSec, kMaxStoredSec) ||
        !in(settings.mmShow, 0, 1) || !in(settings.log2fflag, 0, 1) || !in(settings.bSound, 0, 1) ||
        !in(settings.bSeq, 0, 1) || _5.debuginfo != 0)
        std::abort();
    return 0;
}
