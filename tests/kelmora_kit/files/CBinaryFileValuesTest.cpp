#include "kelmora_kit/cocoa/files/CBinaryFileValues.h"

#include "kelmora_kit/cocoa/files/ByteOrder.h"

#include <QBuffer>

#include <algorithm>
#include <climits>
#include <gtest/gtest.h>

namespace {

TEST(CByteOrder, Swaps)
{
    EXPECT_EQ(SwapShortByteOrder(0x0102), 0x0201);
    EXPECT_EQ(SwapShortByteOrder(0x00FF), static_cast<short>(0xFF00));
    EXPECT_LT(SwapShortByteOrder(0x00FF), 0);
    EXPECT_EQ(SwapShortByteOrder(static_cast<short>(0x8000)), 0x0080);
    EXPECT_EQ(SwapIntByteOrder(0x01020304), 0x04030201);
    EXPECT_EQ(SwapIntByteOrder(static_cast<int>(0x80000001u)), 0x01000080);
    EXPECT_EQ(SwapIntByteOrder(-1), -1);
    EXPECT_EQ(SwapIntByteOrder(SwapIntByteOrder(INT_MIN)), INT_MIN);
}

class BinaryFile : public ::testing::Test {
protected:
    void SetUp() override { buffer.open(QIODevice::ReadWrite); }
    void rewind() { buffer.seek(0); }
    QBuffer buffer;
};

TEST_F(BinaryFile, IntsInBothByteOrders)
{
    struct Case {
        int value;
        QByteArray bigEndian, littleEndian;
    };
    const Case cases[] = {
        {1, QByteArray("\x00\x00\x00\x01", 4), QByteArray("\x01\x00\x00\x00", 4)},
        {-2, QByteArray("\xff\xff\xff\xfe", 4), QByteArray("\xfe\xff\xff\xff", 4)},
        {0x12345678, QByteArray("\x12\x34\x56\x78", 4), QByteArray("\x78\x56\x34\x12", 4)},
        {INT_MIN, QByteArray("\x80\x00\x00\x00", 4), QByteArray("\x00\x00\x00\x80", 4)},
    };
    for (const auto& c : cases) {
        buffer.buffer().clear();
        rewind();
        ASSERT_TRUE(WriteIntToFile(c.value, buffer));
        ASSERT_TRUE(WriteLittleEndianIntToFile(c.value, buffer));
        EXPECT_EQ(buffer.data(), c.bigEndian + c.littleEndian) << c.value;
        rewind();
        EXPECT_EQ(ReadIntFromFile(buffer), c.value);
        EXPECT_EQ(ReadLittleEndianIntFromFile(buffer), c.value);
        EXPECT_FALSE(ReadIntFromFile(buffer));
    }
}

TEST_F(BinaryFile, CharsRoundTrip)
{
    for (char c : {'a', '\0', '\xff'})
        ASSERT_TRUE(WriteCharToFile(c, buffer));
    rewind();
    EXPECT_EQ(ReadCharFromFile(buffer), 'a');
    EXPECT_EQ(ReadCharFromFile(buffer), '\0');
    EXPECT_EQ(ReadCharFromFile(buffer), '\xff');
    EXPECT_FALSE(ReadCharFromFile(buffer));
}

TEST_F(BinaryFile, ShortReadsGiveNothing)
{
    buffer.buffer() = QByteArray("\x00\x00\x01", 3);
    rewind();
    EXPECT_FALSE(ReadIntFromFile(buffer));
    rewind();
    EXPECT_FALSE(ReadLittleEndianIntFromFile(buffer));

    QBuffer readOnly;
    readOnly.setData("abc");
    readOnly.open(QIODevice::ReadOnly);
    EXPECT_FALSE(WriteIntToFile(1, readOnly));
    EXPECT_FALSE(WriteCharToFile('x', readOnly));
}

TEST_F(BinaryFile, StringWithLength)
{
    ASSERT_TRUE(WriteIntToFile(3, buffer));
    buffer.write("abc", 4); // with its NUL
    EXPECT_EQ(buffer.size(), 8);
    rewind();
    EXPECT_EQ(ReadCStringWithLengthFromFile(buffer), QStringLiteral("abc"));
    EXPECT_FALSE(ReadCStringWithLengthFromFile(buffer));
}

TEST_F(BinaryFile, StringWithLengthRejectsWhatTheFileCannotHold)
{
    struct Case {
        const char* label;
        QByteArray bytes;
    };
    const Case cases[] = {
        {"length beyond the end",
         QByteArray("\x7f\xff\xff\xff"
                    "abc\0",
                    8)},
        {"negative length",
         QByteArray("\xff\xff\xff\xff"
                    "abc\0",
                    8)},
        {"missing terminator",
         QByteArray("\x00\x00\x00\x03"
                    "abc",
                    7)},
        {"truncated length", QByteArray("\x00\x00", 2)},
        {"not UTF-8", QByteArray("\x00\x00\x00\x02\xc3\x28\0", 7)},
    };
    for (const auto& c : cases) {
        buffer.buffer() = c.bytes;
        rewind();
        EXPECT_FALSE(ReadCStringWithLengthFromFile(buffer)) << c.label;
    }
}

TEST_F(BinaryFile, NulTerminatedStrings)
{
    buffer.buffer() = QByteArray("caf\xc3\xa9\0\0tail", 11);
    rewind();
    EXPECT_EQ(ReadCStringWithNilFromFile(buffer), QStringLiteral("caf\u00e9"));
    EXPECT_EQ(ReadCStringWithNilFromFile(buffer), QString());
    EXPECT_FALSE(ReadCStringWithNilFromFile(buffer)); // the file ends before a terminator

    const QByteArray longText(5000, 'x'); // beyond the first buffer's room
    buffer.buffer() = longText + QByteArray(1, '\0');
    rewind();
    EXPECT_EQ(ReadCStringWithNilFromFile(buffer), QString::fromLatin1(longText));
}

TEST_F(BinaryFile, StringArrays)
{
    const QStringList strings{QStringLiteral("one"), QString(), QStringLiteral("th\u00f6ee")};
    ASSERT_TRUE(WriteIntToFile(static_cast<int>(strings.size()), buffer));
    for (const QString& s : strings) {
        const QByteArray utf8 = s.toUtf8();
        ASSERT_TRUE(WriteIntToFile(static_cast<int>(utf8.size()), buffer));
        buffer.write(utf8 + QByteArray(1, '\0'));
    }
    rewind();
    EXPECT_EQ(ReadCStringArrayFromFile(buffer), strings);

    struct Case {
        const char* label;
        QByteArray bytes;
        std::optional<QStringList> expected;
    };
    const Case cases[] = {
        {"empty array", QByteArray("\0\0\0\0", 4), QStringList()},
        {"negative count", QByteArray("\xff\xff\xff\xff", 4), std::nullopt},
        {"count beyond the file", QByteArray("\x7f\xff\xff\xff\0\0\0\0\0", 9), std::nullopt},
        {"one string short", QByteArray("\0\0\0\x02\0\0\0\0\0", 9), std::nullopt},
    };
    for (const auto& c : cases) {
        buffer.buffer() = c.bytes;
        rewind();
        EXPECT_EQ(ReadCStringArrayFromFile(buffer), c.expected) << c.label;
    }
}

// A sequential device (a pipe or socket, say) serving fixed bytes; it records the largest read
// it was asked for, which shows whether a reader trusted a length before the bytes came.
class Stream : public QIODevice {
public:
    explicit Stream(QByteArray bytes) : mBytes(std::move(bytes)) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    bool isSequential() const override { return true; }
    qint64 largestRequest = 0;

protected:
    qint64 readData(char* data, qint64 maxSize) override
    {
        largestRequest = std::max(largestRequest, maxSize);
        const qint64 n = std::min<qint64>(maxSize, mBytes.size() - mPos);
        if (n <= 0)
            return -1;
        std::copy_n(mBytes.constData() + mPos, n, data);
        mPos += n;
        return n;
    }
    qint64 writeData(const char*, qint64) override { return -1; }

private:
    QByteArray mBytes;
    qint64 mPos = 0;
};

TEST(BinaryStream, LengthsAreTrustedOnlyAsFarAsBytesArrive)
{
    Stream huge(QByteArray("\x7f\xff\xff\xf0", 4) + QByteArray(100, 'x'));
    EXPECT_FALSE(ReadCStringWithLengthFromFile(huge));
    EXPECT_LE(huge.largestRequest, 64 * 1024);

    Stream manyStrings(QByteArray("\x7f\xff\xff\xff\0\0\0\x01"
                                  "a\0",
                                  10));
    EXPECT_FALSE(ReadCStringArrayFromFile(manyStrings));

    Stream fine(QByteArray("\0\0\0\x01\0\0\0\x02hi\0", 11));
    EXPECT_EQ(ReadCStringArrayFromFile(fine), QStringList{QStringLiteral("hi")});
}

} // namespace
