/*
 * Checks byte constants, searches within byte arrays and strict decoding of UTF-8. Both search
 * functions run over the same table, so the first position and the full list of positions have to
 * agree.
 */
#include "kelmora_kit/cocoa/extensions/CDataExtensions.h"

#include <gtest/gtest.h>

namespace {

TEST(CDataExtensions, Constants)
{
    // The length is given explicitly because a zero byte would end a plain string literal.
    EXPECT_EQ(dataWithZero(), QByteArray(1, '\0'));
    EXPECT_EQ(dataWithLF(), QByteArray("\n"));
    EXPECT_EQ(dataWithCR(), QByteArray("\r"));
    EXPECT_EQ(dataWithCRLF(), QByteArray("\r\n"));
    EXPECT_EQ(dataWithCRLFCRLF(), QByteArray("\r\n\r\n"));
}

TEST(CDataExtensions, ByteSearch)
{
    struct Case {
        QByteArray needle, haystack;
        unsigned first;
        QList<unsigned> all;
    };
    // Matches may overlap, so "aa" is found at 0, 1 and 2 in "aaaa". An empty needle matches
    // before each byte and at the end, giving 0 to 3 for three bytes. In the header text, the
    // single line break at 12 is passed over and the double one is found at 18.
    const Case cases[] = {
        {"aa", "aaaa", 0, {0, 1, 2}},
        {"ab", "xxabyyab", 2, {2, 6}},
        {"\r\n\r\n", "HTTP/1.0 200\r\nA: b\r\n\r\nbody", 18, {18}},
        {"abc", "ab", kelmora::kDataNotFound, {}},
        {"zz", "abc", kelmora::kDataNotFound, {}},
        {"", "abc", 0, {0, 1, 2, 3}},
        {"", "", 0, {0}},
        {QByteArray("\0b", 2), QByteArray("a\0b\0b", 5), 1, {1, 3}},
        {"aba", "ababa", 0, {0, 2}},
        {"abc", "abc", 0, {0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(locationInData(c.needle, c.haystack), c.first) << c.needle.toHex().constData();
        EXPECT_EQ(locationsInData(c.needle, c.haystack), c.all) << c.needle.toHex().constData();
    }
}

TEST(CDataExtensions, StringUsingUTF8Encoding)
{
    EXPECT_EQ(stringUsingUTF8Encoding("caf\xc3\xa9"), QStringLiteral("caf\u00e9"));
    // The byte E9 opens a sequence of three bytes that never follow, so the result is empty rather
    // than text with a replacement character.
    EXPECT_FALSE(stringUsingUTF8Encoding("caf\xe9"));
    // A byte-order mark is a character wherever it stands.
    const std::pair<QByteArray, QString> marks[] = {
        {"\xEF\xBB\xBF", QStringLiteral("\uFEFF")},
        {"\xEF\xBB\xBF"
         "a",
         QStringLiteral("\uFEFFa")},
        {"a\xEF\xBB\xBF"
         "b",
         QStringLiteral("a\uFEFFb")},
        {"a\xEF\xBB\xBF", QStringLiteral("a\uFEFF")},
    };
    for (const auto& [bytes, text] : marks)
        EXPECT_EQ(stringUsingUTF8Encoding(bytes), text) << bytes.toHex().constData();
}

} // namespace
