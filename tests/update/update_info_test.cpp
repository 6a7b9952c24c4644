// The update file's text rules: decoding the body, the tag values, and which pages
// are kept.

#include "update/update_info.h"

#include <QTest>

namespace quorlan {

// Feeds tables of update-file text to the decoder, the tag reader and the page filter, and pins
// down what is accepted, cut or dropped. A slot ending in _data fills rows with an input and its
// expected result, and Qt Test runs the slot of the same name once per row. The checks follow the
// text from raw bytes to a decoded string, then to a single tag value, then to a filled
// UpdateInfo. The class has no fields, so no test depends on another having run.
class UpdateInfoTest : public QObject {
    Q_OBJECT
  private slots:
    void decode_accepts_only_a_terminated_utf8_root_text_data();
    void decode_accepts_only_a_terminated_utf8_root_text();
    void decode_limits_the_text_in_utf16_units_data();
    void decode_limits_the_text_in_utf16_units();
    void tag_value_is_between_first_opening_and_first_closing_tag_data();
    void tag_value_is_between_first_opening_and_first_closing_tag();
    void tag_value_is_cut_to_its_capacity_at_a_character_boundary();
    void pages_that_are_not_web_or_mail_addresses_are_dropped_data();
    void pages_that_are_not_web_or_mail_addresses_are_dropped();
    void only_web_addresses_are_fetchable();
};

void UpdateInfoTest::decode_accepts_only_a_terminated_utf8_root_text_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QByteArray>("text");
    QTest::newRow("plain") << QByteArray("<ROOT><version>3.0</version>") << true
                           << QByteArray("<ROOT><version>3.0</version>");
    QTest::newRow("chinese") << QByteArray("<ROOT>升级") << true << QByteArray("<ROOT>升级");
    QTest::newRow("empty") << QByteArray() << false << QByteArray();
    // The root tag is matched by case: the same text with <ROOT> is accepted in the first row.
    QTest::newRow("no root") << QByteArray("<root><version>3.0</version>") << false << QByteArray();
    // The explicit length keeps the bytes after the nul in the body: 6 for <ROOT>, 1 for a, 1 for
    // the nul and 22 for the version element make 30. Without it the array would end at the nul
    // and the row would test nothing special.
    QTest::newRow("text ends at a nul")
        << QByteArray("<ROOT>a\0<version>3.0</version>", 30) << true << QByteArray("<ROOT>a");
    // The text ends at the nul before the root is looked for, so what is left here is "a", which
    // has no root.
    QTest::newRow("root after a nul") << QByteArray("a\0<ROOT>", 8) << false << QByteArray();
    QTest::newRow("stray byte") << QByteArray("<ROOT>\xff") << false << QByteArray();
    QTest::newRow("lone continuation") << QByteArray("<ROOT>\x80") << false << QByteArray();
    // C0 AF spells U+002F in two bytes although one is enough; the next row does the same in
    // three. Both must fail, because UTF-8 allows only the shortest form.
    QTest::newRow("overlong slash") << QByteArray("<ROOT>\xc0\xaf") << false << QByteArray();
    QTest::newRow("overlong three bytes") << QByteArray("<ROOT>\xe0\x80\xaf") << false << QByteArray();
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 may not encode.
    QTest::newRow("surrogate") << QByteArray("<ROOT>\xed\xa0\x80") << false << QByteArray();
    // F4 90 80 80 would decode to U+110000, one past the last code point.
    QTest::newRow("above U+10FFFF") << QByteArray("<ROOT>\xf4\x90\x80\x80") << false << QByteArray();
    QTest::newRow("cut sequence at the end") << QByteArray("<ROOT>\xe5\x8d") << false << QByteArray();
}

void UpdateInfoTest::decode_accepts_only_a_terminated_utf8_root_text() {
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QFETCH(QByteArray, text);
    // The view is built with the size, since one made from the pointer alone would stop at the
    // first nul and hide the bytes behind it from the decoder.
    const auto decoded = decode_update_body(std::string_view(body.constData(), body.size()));
    QCOMPARE(decoded.has_value(), ok);
    // A rejected body has no text to compare; dereferencing the empty optional would be undefined.
    if (ok) QCOMPARE(QByteArray::fromStdString(*decoded), text);
}

void UpdateInfoTest::decode_limits_the_text_in_utf16_units_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("ok");
    const QByteArray root = "<ROOT>";
    const int room = int(kTextCapacity) - 1;  // the terminator takes one unit
    // The root takes 6 units, so room - 6 letters fill the text to exactly room units, and the
    // next row goes one past it.
    QTest::newRow("ascii that just fits") << root + QByteArray(room - 6, 'a') << true;
    QTest::newRow("ascii one unit over") << root + QByteArray(room - 5, 'a') << false;
    // U+1F600 is one 4-byte sequence and two UTF-16 units.
    QByteArray pairs = root;
    // Counts units and not bytes: a face takes 4 bytes but 2 units. The rows below rely on room
    // being odd: the halving then rounds down and leaves one unit free, which "a" fills and "ab"
    // exceeds. A change of kTextCapacity to an odd number would need a new sum here.
    for (int i = 0; i < (room - 6) / 2; ++i) pairs += "\xf0\x9f\x98\x80";
    QTest::newRow("surrogate pairs that just fit") << pairs + "a" << true;
    QTest::newRow("surrogate pairs one unit over") << pairs + "ab" << false;
}

void UpdateInfoTest::decode_limits_the_text_in_utf16_units() {
    QFETCH(QByteArray, body);
    QFETCH(bool, ok);
    QCOMPARE(decode_update_body(std::string_view(body.constData(), body.size())).has_value(), ok);
}

void UpdateInfoTest::tag_value_is_between_first_opening_and_first_closing_tag_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QByteArray>("value");
    QTest::newRow("simple") << QByteArray("<ROOT><version>3.0</version></ROOT>") << QByteArray("3.0");
    QTest::newRow("first opening tag")
        << QByteArray("<version>2.3</version><version>9.9</version>") << QByteArray("2.3");
    // The value ends at the first closing tag even when another opening tag comes before it, so
    // nesting is not followed and the inner tag stays in the value as text.
    QTest::newRow("first closing tag")
        << QByteArray("<version>a<version>b</version>c</version>") << QByteArray("a<version>b");
    QTest::newRow("no trimming") << QByteArray("<version> 3.0\r\n</version>") << QByteArray(" 3.0\r\n");
    QTest::newRow("empty value") << QByteArray("<version></version>") << QByteArray("");
    QTest::newRow("entities kept") << QByteArray("<version>&lt;3&amp;</version>") << QByteArray("&lt;3&amp;");
    QTest::newRow("missing tag") << QByteArray("<ROOT><message>x</message>") << QByteArray("old");
    QTest::newRow("unclosed") << QByteArray("<ROOT><version>3.0") << QByteArray("old");
    QTest::newRow("only closed") << QByteArray("<ROOT>3.0</version>") << QByteArray("old");
    // A closing tag ahead of the opening one cannot end the value, so this counts as unclosed.
    QTest::newRow("closing before opening") << QByteArray("</version><version>3.0") << QByteArray("old");
    QTest::newRow("attributes are not read")
        << QByteArray("<version a=\"1\">3.0</version>") << QByteArray("old");
    QTest::newRow("case matters") << QByteArray("<VERSION>3.0</VERSION>") << QByteArray("old");
}

void UpdateInfoTest::tag_value_is_between_first_opening_and_first_closing_tag() {
    QFETCH(QByteArray, text);
    QFETCH(QByteArray, value);
    // The preset tells "not found" from "found but empty": a missing or unclosed tag must leave
    // "old" in place, while <version></version> must replace it with an empty string.
    std::string target = "old";
    xml_tag_value(text.toStdString(), "version", target, kVersionCapacity);
    QCOMPARE(QByteArray::fromStdString(target), value);
}

void UpdateInfoTest::tag_value_is_cut_to_its_capacity_at_a_character_boundary() {
    // A version of 384 characters keeps 383: the capacity counts the terminator.
    std::string target;
    xml_tag_value("<version>" + std::string(400, '9') + "</version>", "version", target, kVersionCapacity);
    QCOMPARE(target, std::string(kVersionCapacity - 1, '9'));

    // Chinese characters are one unit each, so 383 of them survive.
    std::string chinese;
    for (int i = 0; i < 400; ++i) chinese += "版";
    xml_tag_value("<version>" + chinese + "</version>", "version", target, kVersionCapacity);
    // substr counts bytes and this character takes 3 in UTF-8, so 383 characters are 1149 bytes. A
    // cut made by bytes would keep far fewer.
    QCOMPARE(target, chinese.substr(0, 3 * (kVersionCapacity - 1)));

    // A surrogate pair that would straddle the cut is dropped whole.
    const std::string face = "\xf0\x9f\x98\x80";
    // With 382 letters before it, the face would need units 383 and 384, but only 383 are
    // available. Keeping half of it would leave a broken character, so 382 letters remain.
    const std::string text = "<version>" + std::string(kVersionCapacity - 2, 'a') + face + "</version>";
    xml_tag_value(text, "version", target, kVersionCapacity);
    QCOMPARE(target, std::string(kVersionCapacity - 2, 'a'));
}

void UpdateInfoTest::pages_that_are_not_web_or_mail_addresses_are_dropped_data() {
    QTest::addColumn<QByteArray>("page");
    QTest::addColumn<bool>("kept");
    QTest::newRow("http") << QByteArray("http://example.org/ad") << true;
    QTest::newRow("https") << QByteArray("https://example.org/ad") << true;
    // The scheme is compared without regard to case, but the page is kept as written, not lowered.
    QTest::newRow("upper case scheme") << QByteArray("HTTPS://example.org/ad") << true;
    QTest::newRow("mail") << QByteArray("mailto:someone@example.org") << true;
    QTest::newRow("local file") << QByteArray("file:///etc/passwd") << false;
    QTest::newRow("bare path") << QByteArray("/usr/bin/xterm") << false;
    QTest::newRow("script") << QByteArray("javascript:alert(1)") << false;
    QTest::newRow("other scheme") << QByteArray("ftp://example.org/") << false;
    // The scheme must start at the first character; nothing is trimmed first.
    QTest::newRow("leading space") << QByteArray(" http://example.org/") << false;
    QTest::newRow("scheme only in the middle") << QByteArray("x http://example.org/") << false;
}

void UpdateInfoTest::pages_that_are_not_web_or_mail_addresses_are_dropped() {
    QFETCH(QByteArray, page);
    QFETCH(bool, kept);
    const std::string p = page.toStdString();
    const UpdateInfo info =
        parse_update_info("<ROOT><version>3.0</version><message>" + p + "</message><adpage>" + p +
                          "</adpage><softpage>" + p + "</softpage><homepage>" + p + "</homepage>");
    const std::string expected = kept ? p : "";
    QCOMPARE(info.adPage, expected);
    QCOMPARE(info.softPage, expected);
    QCOMPARE(info.homePage, expected);
    QCOMPARE(info.messageText, p);  // the message is text, not an address
    QCOMPARE(info.versionText, std::string("3.0"));
}

// This rule is narrower than the one for pages: a mail address may be kept as a page, yet it
// cannot be fetched.
void UpdateInfoTest::only_web_addresses_are_fetchable() {
    QVERIFY(is_web_address("http://127.0.0.1/u.xml"));
    QVERIFY(is_web_address("HTTPS://example.org/u.xml"));
    QVERIFY(!is_web_address("mailto:someone@example.org"));
    QVERIFY(!is_web_address("file:///tmp/u.xml"));
    QVERIFY(!is_web_address(""));
}

}  // namespace quorlan

// No application object is created, as these tests need no event loop. The moc output is included
// below because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(quorlan::UpdateInfoTest)
#include "update_info_test.moc"
