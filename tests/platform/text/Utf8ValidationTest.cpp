/*
 * Checks that firstInvalidUtf8Offset() returns -1 for valid UTF-8, and otherwise the offset where
 * the first malformed sequence starts.
 */
#include "platform/text/Utf8Validation.h"

#include <QByteArray>

#include <gtest/gtest.h>

namespace {

TEST(Utf8Validation, FindsTheFirstInvalidByte)
{
    // The offset is that of the lead byte, not of the byte that broke the sequence: "abc\xE2\x82"
    // gives 3. The valid row includes U+10FFFF, the highest code point. The NUL row passes its
    // length so that the bytes after it are tested too.
    const struct {
        const char* name;
        QByteArray bytes;
        qsizetype offset;
    } cases[] = {
        {"empty", QByteArray(), -1},
        {"ASCII with a NUL", QByteArray("a\0b", 3), -1},
        {"two to four bytes", "\xC2\x80 \xE2\x82\xAC \xF0\x9F\x98\x80 \xF4\x8F\xBF\xBF \xEF\xBF\xBF", -1},
        {"long ASCII run, then an error", QByteArray(37, 'x') + "\x80", 37},
        {"continuation byte first", "\x80", 0},
        {"overlong two bytes", "ab\xC0\xAF", 2},
        {"overlong three bytes", "\xE0\x9F\xBF", 0},
        {"overlong four bytes", "\xF0\x8F\xBF\xBF", 0},
        {"surrogate", "\xED\xA0\x80", 0},
        {"above U+10FFFF", "\xF4\x90\x80\x80", 0},
        {"lead byte F5", "\xF5\x80\x80\x80", 0},
        {"truncated at the end", "abc\xE2\x82", 3},
        {"missing continuation", "\xE2x\xAC", 0},
        {"bad third byte", "\xF0\x9F\x98x", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(platform::firstInvalidUtf8Offset(c.bytes), c.offset);
    }
}

} // namespace
