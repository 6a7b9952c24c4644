// The RIFF reader of the stone sound: the chunk walk, its end conditions and its bounds.

#include <QByteArray>
#include <QTest>
#include <cstdint>
#include <span>

#include "ui/wave_file.h"

// Both symbols are defined in another source file and linked in. The size comes as its own symbol
// because sizeof cannot measure an array declared without a bound.
extern const unsigned char quorlan_wave_150[];
extern const std::size_t quorlan_wave_150_size;

namespace quorlan {
namespace {

// Writes the low byte first on a host of either byte order, as RIFF fields need: u16(0x0102) gives
// the bytes 02 01.
QByteArray u16(uint16_t v) {
    QByteArray b;
    b.append(static_cast<char>(v & 0xff));
    b.append(static_cast<char>(v >> 8));
    return b;
}

// The low half goes first, so 22050 (0x5622) becomes 22 56 00 00 in hex.
QByteArray u32(uint32_t v) {
    return u16(v & 0xffff) + u16(v >> 16);
}

// A chunk with its true size unless a size is given; odd sizes get their pad byte.
QByteArray chunk(const char* id, const QByteArray& data, int64_t size = -1) {
    // Exactly four bytes are copied from id, so it needs at least four characters; "fmt " keeps
    // its trailing blank for that.
    QByteArray b(id, 4);
    // A given size changes the header field alone, while the data is still appended whole:
    // chunk("data", "abcd", 5) claims five bytes and holds four. The 64-bit parameter keeps
    // 0xfffffff8u positive and so apart from the default -1.
    b += u32(size < 0 ? static_cast<uint32_t>(data.size()) : static_cast<uint32_t>(size));
    b += data;
    // The pad byte is not counted in the size field: "123" is stored with size 3 but takes four
    // bytes after the header.
    if (data.size() % 2 != 0) b.append('\0');
    return b;
}

// 8-bit mono PCM at the given rate, cut to length bytes (16 is the full record).
QByteArray fmt_data(uint32_t rate, int length = 16) {
    // One channel of 8 bits makes one byte per sample, so the byte rate repeats the sample rate.
    // The fields take 2+2+4+4+2+2 bytes: a cut to 14 loses the bits, a cut to 12 the block
    // alignment too.
    QByteArray b = u16(1) + u16(1) + u32(rate) + u32(rate) + u16(1) + u16(8);
    return b.left(length);
}

// The RIFF size counts "WAVE" and the chunks but not the eight bytes before them, hence the + 4.
QByteArray riff(const QByteArray& chunks, int64_t riff_size = -1) {
    return "RIFF" +
           u32(riff_size < 0 ? static_cast<uint32_t>(chunks.size() + 4) : static_cast<uint32_t>(riff_size)) +
           "WAVE" + chunks;
}

// The span borrows the array's storage, and parsed samples point into it as well, so the array
// must outlive both.
std::span<const uint8_t> as_bytes(const QByteArray& b) {
    return {reinterpret_cast<const uint8_t*>(b.constData()), static_cast<std::size_t>(b.size())};
}

}  // namespace

class WaveFileTest : public QObject {
    Q_OBJECT
  private slots:
    void parses_the_stone_sound_without_reading_its_trailing_list();
    void walks_chunks_data();
    void walks_chunks();
    void samples_stay_inside_the_input();
};

void WaveFileTest::parses_the_stone_sound_without_reading_its_trailing_list() {
    QByteArray bytes(reinterpret_cast<const char*>(quorlan_wave_150),
                     static_cast<qsizetype>(quorlan_wave_150_size));
    const std::optional<WaveData> wave = parse_wave(as_bytes(bytes));
    QVERIFY(wave.has_value());
    QCOMPARE(int(wave->format.format_tag), 1);
    QCOMPARE(int(wave->format.channels), 1);
    QCOMPARE(wave->format.samples_per_sec, 22050u);
    QCOMPARE(wave->format.avg_bytes_per_sec, 22050u);
    QCOMPARE(int(wave->format.block_align), 1);
    QCOMPARE(int(wave->format.bits_per_sample), 8);
    // Between 60 and 90 ms of sound.
    QVERIFY(wave->samples.size() >= 22050 * 60 / 1000 && wave->samples.size() <= 22050 * 90 / 1000);

    // A "LIST" chunk whose size points past the end is never looked at.
    const qsizetype list = bytes.indexOf("LIST");
    QVERIFY(list > 0);
    // Four bytes replace four, so nothing else in the file moves. A reader that checked this
    // chunk's bounds would now fail, as it does for the oversized "junk" chunk in
    // walks_chunks_data.
    bytes.replace(list + 4, 4, u32(0x7fffffff));
    QVERIFY(parse_wave(as_bytes(bytes)).has_value());
}

void WaveFileTest::walks_chunks_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<uint>("rate");
    QTest::addColumn<int>("bits");
    QTest::addColumn<QByteArray>("samples");

    const QByteArray fmt = chunk("fmt ", fmt_data(22050));
    const QByteArray data = chunk("data", "abcd");
    QTest::newRow("fmt then data") << riff(fmt + data) << true << 22050u << 8 << QByteArray("abcd");
    QTest::newRow("data before fmt") << riff(data + fmt) << true << 22050u << 8 << QByteArray("abcd");
    // With fmt still missing, the walk has to go on past the first data chunk, and the last one
    // seen counts.
    QTest::newRow("a later data replaces an earlier one")
        << riff(data + chunk("data", "xyz") + fmt) << true << 22050u << 8 << QByteArray("xyz");
    QTest::newRow("a second fmt is skipped")
        << riff(fmt + chunk("fmt ", fmt_data(8000)) + data) << true << 22050u << 8 << QByteArray("abcd");
    // The chunk starts at offset 12, so the next header is at 12 + 8 + 3 + 1 = 24; without the pad
    // the reader would look at 23.
    QTest::newRow("odd chunk padded")
        << riff(chunk("junk", "123") + fmt + data) << true << 22050u << 8 << QByteArray("abcd");
    QTest::newRow("fmt of 14 bytes has no bits")
        << riff(chunk("fmt ", fmt_data(11025, 14)) + data) << true << 11025u << 0 << QByteArray("abcd");
    QTest::newRow("fmt of 12 bytes") << riff(chunk("fmt ", fmt_data(22050, 12)) + data) << false << 0u << 0
                                     << QByteArray();
    QTest::newRow("no data chunk") << riff(fmt + chunk("LIST", "info")) << false << 0u << 0 << QByteArray();
    // 4 + 24 ends the walk at offset 36, just where the data chunk begins, although its bytes are
    // present.
    QTest::newRow("RIFF size ends the walk before data")
        << riff(fmt + data, 4 + fmt.size()) << false << 0u << 0 << QByteArray();
    QTest::newRow("RIFF size past the end of the bytes")
        << riff(fmt, 4000) << false << 0u << 0 << QByteArray();
    QTest::newRow("chunk size past the end")
        << riff(fmt + chunk("data", "abcd", 5)) << false << 0u << 0 << QByteArray();
    QTest::newRow("skipped chunk size past the end")
        << riff(chunk("junk", "12", 100) + fmt + data) << false << 0u << 0 << QByteArray();
    // 0xfffffff8 plus the 8-byte header is 0 in 32 bits, so a wrapped offset would come back to
    // this same chunk. The huge RIFF size keeps the outer limit from ending the walk first.
    QTest::newRow("chunk size that would wrap around")
        << riff(chunk("junk", "12", 0xfffffff8u) + fmt + data, 0xfffffff0u) << false << 0u << 0
        << QByteArray();
    QTest::newRow("chunk header cut short")
        << riff(fmt + QByteArray("dat")) << false << 0u << 0 << QByteArray();
    QTest::newRow("not RIFF") << QByteArray("RIFX") + riff(fmt + data).mid(4) << false << 0u << 0
                              << QByteArray();
    QTest::newRow("not WAVE") << riff(fmt + data).replace(8, 4, "AVI ") << false << 0u << 0 << QByteArray();
    // The explicit length keeps the zero bytes, at which a plain C string would end. Eleven bytes
    // are one short of the 12-byte header.
    QTest::newRow("shorter than the header")
        << QByteArray("RIFF\x04\0\0\0WAV", 11) << false << 0u << 0 << QByteArray();
    QTest::newRow("empty") << QByteArray() << false << 0u << 0 << QByteArray();
}

void WaveFileTest::walks_chunks() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    const std::optional<WaveData> wave = parse_wave(as_bytes(bytes));
    QCOMPARE(wave.has_value(), ok);
    // The failing rows hold only filler in the remaining columns, and there is no value to compare
    // them with.
    if (!ok) return;
    QFETCH(uint, rate);
    QFETCH(int, bits);
    QFETCH(QByteArray, samples);
    QCOMPARE(wave->format.samples_per_sec, rate);
    QCOMPARE(int(wave->format.bits_per_sample), bits);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(wave->samples.data()),
                        static_cast<qsizetype>(wave->samples.size())),
             samples);
}

void WaveFileTest::samples_stay_inside_the_input() {
    // Every cut of a valid file either fails or gives samples inside the cut.
    const QByteArray whole = riff(chunk("fmt ", fmt_data(22050)) + chunk("data", "abcdefgh"));
    // The file is 12 + 24 + 16 = 52 bytes, and both the empty cut and the full length are tried.
    for (qsizetype n = 0; n <= whole.size(); ++n) {
        const QByteArray cut = whole.left(n);
        const std::optional<WaveData> wave = parse_wave(as_bytes(cut));
        if (!wave) continue;
        const auto* begin = reinterpret_cast<const uint8_t*>(cut.constData());
        QVERIFY(wave->samples.data() >= begin);
        QVERIFY(wave->samples.data() + wave->samples.size() <= begin + cut.size());
        // A data chunk that is cut short must be refused, not shortened, so a success has all
        // eight samples.
        QCOMPARE(wave->samples.size(), std::size_t{8});
    }
}

}  // namespace quorlan

QTEST_APPLESS_MAIN(quorlan::WaveFileTest)
#include "wave_file_test.moc"
