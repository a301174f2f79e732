/*
 * Checks a Base64 decoder that takes its text in pieces. feed() returns how many characters it
 * accepted, finish() tells whether the whole text was well formed, and takeBytes() then hands over
 * the result.
 */
#include "platform/text/Base64Decoder.h"

#include <QByteArray>
#include <QString>

#include <gtest/gtest.h>

namespace {

using platform::Base64Decoder;

TEST(Base64Decoder, DecodesPiecesWithWhiteSpaceAndOptionalPadding)
{
    // Byte counts are explicit because the data contains NULs. In "AAE" three characters carry 18
    // bits: two whole bytes and two spare bits, which are dropped.
    const struct {
        const char* text;
        QByteArray bytes;
    } cases[] = {
        {"", QByteArray()},
        {"AAEC", QByteArray("\x00\x01\x02", 3)},
        {"AA==", QByteArray("\x00", 1)},
        {"AA", QByteArray("\x00", 1)},
        {"AAE=", QByteArray("\x00\x01", 2)},
        {"AAE", QByteArray("\x00\x01", 2)},
        {" \tA\nA\r\nE C ", QByteArray("\x00\x01\x02", 3)},
        {"+/+/", QByteArray("\xfb\xff\xbf", 3)},
        {"AAECAwQFBgcICQoLDA0ODxAREhMUFRYXGBkaGxwdHh8gISIjJCUmJygpKissLS4vMDEy\n\tMw==",
         [] {
             // Bytes 0 to 51 make 17 full groups and one byte over, hence the "Mw==" after the
             // line break.
             QByteArray b;
             for (int i = 0; i < 52; ++i)
                 b.append(char(i));
             return b;
         }()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const QByteArray text(c.text);
        // Whole, in pieces of every size, and as UTF-16.
        for (qsizetype piece = 1; piece <= text.size() + 1; ++piece) {
            // With pieces of one character, a group of four spans four calls, so the decoder must
            // keep its partial group between them.
            Base64Decoder decoder;
            for (qsizetype at = 0; at < text.size(); at += piece)
                ASSERT_EQ(decoder.feed(QByteArrayView(text).sliced(at, qMin(piece, text.size() - at))),
                          qMin(piece, text.size() - at));
            ASSERT_TRUE(decoder.finish());
            EXPECT_EQ(decoder.takeBytes(), c.bytes);
        }
        Base64Decoder wide;
        const QString unicode = QString::fromLatin1(text);
        EXPECT_EQ(wide.feed(unicode), unicode.size());
        ASSERT_TRUE(wide.finish());
        EXPECT_EQ(wide.takeBytes(), c.bytes);
    }
}

TEST(Base64Decoder, StopsAtForeignCharactersAndRefusesBadStructure)
{
    Base64Decoder stop;
    // Four letters and the line feed are accepted; "<" is not, so the count tells a caller where
    // the data ended.
    EXPECT_EQ(stop.feed(QByteArrayView("AAEC\n</data>")), 5);
    EXPECT_EQ(stop.lineFeeds(), 1);
    EXPECT_TRUE(stop.finish());

    Base64Decoder wide;
    EXPECT_EQ(wide.feed(QStringView(u"AA\u00C4A")), 2);

    for (const char* bad : {"A", "AAAAA", "AA=A", "AA===", "AAA==", "==", "=", "AA==AA==", "A=="}) {
        SCOPED_TRACE(bad);
        Base64Decoder decoder;
        decoder.feed(QByteArrayView(bad));
        EXPECT_FALSE(decoder.finish());
    }
}

} // namespace
