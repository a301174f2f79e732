/*
 * Writes and reads bytes, 4-byte integers and UTF-8 strings on a QIODevice. Reads rest on
 * readExactly and readByte, which wait for late data on sequential devices and report a shortage
 * as nothing; string arrays build on counted strings, and those on big-endian integers. A failed
 * read does not rewind, so the bytes it consumed are gone and the device's position no longer
 * marks the start of a value.
 */
#include "kelmora_kit/cocoa/files/CBinaryFileValues.h"

#include "kelmora_kit/cocoa/strings/CUString.h"

#include <QtEndian>

#include <algorithm>

namespace {

constexpr int kWaitForDataMs = 30000;    // how long a sequential device may pause mid-value
constexpr qint64 kReadChunk = 64 * 1024; // a length is trusted only as far as bytes arrive
constexpr qint64 kMinStringBytes = 5;    // the length and the terminator of an empty string

// Exactly `count` bytes, or nothing when the device ends first. Memory grows with the bytes
// that arrive, never with the count alone.
std::optional<QByteArray> readExactly(QIODevice& file, qint64 count)
{
    if (count < 0)
        return std::nullopt;
    // On a random-access device the rest is known, so too large a count fails before anything is
    // allocated.
    if (!file.isSequential() && count > file.bytesAvailable())
        return std::nullopt;
    QByteArray bytes;
    while (bytes.size() < count) {
        const qint64 wanted = std::min(count - bytes.size(), kReadChunk);
        const qsizetype had = bytes.size();
        // Grows by one chunk, then is cut back to what arrived. A count of 100000 asks for 65536
        // bytes and then, if all came, for 34464.
        bytes.resize(had + wanted);
        const qint64 got = file.read(bytes.data() + had, wanted);
        bytes.resize(had + std::max<qint64>(got, 0));
        if (got < 0)
            return std::nullopt;
        // Zero bytes from a sequential device may mean only that none are there yet. The wait
        // applies to each pause, not to the whole value; at the end of a file it fails at once.
        if (got == 0 && !file.waitForReadyRead(kWaitForDataMs))
            return std::nullopt;
    }
    return bytes;
}

std::optional<char> readByte(QIODevice& file)
{
    char byte = 0;
    while (!file.getChar(&byte))
        if (!file.isSequential() || !file.waitForReadyRead(kWaitForDataMs))
            return std::nullopt;
    return byte;
}

bool writeAll(QIODevice& file, const char* bytes, qint64 count)
{
    // A short write counts as failure, though the bytes already accepted stay written.
    return file.write(bytes, count) == count;
}

std::optional<QString> decodeUtf8(const QByteArray& bytes)
{
    return stringWithData(bytes, QStringConverter::Utf8);
}

} // namespace

bool WriteCharToFile(char character, QIODevice& file)
{
    return writeAll(file, &character, 1);
}

std::optional<char> ReadCharFromFile(QIODevice& file)
{
    return readByte(file);
}

bool WriteIntToFile(int value, QIODevice& file)
{
    char bytes[4];
    // The most significant byte goes first whatever the machine's order: 258 is stored as 00 00 01
    // 02.
    qToBigEndian<qint32>(value, bytes);
    return writeAll(file, bytes, 4);
}

std::optional<int> ReadIntFromFile(QIODevice& file)
{
    const auto bytes = readExactly(file, 4);
    if (!bytes)
        return std::nullopt;
    return qFromBigEndian<qint32>(bytes->constData());
}

bool WriteLittleEndianIntToFile(int value, QIODevice& file)
{
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    return writeAll(file, bytes, 4);
}

std::optional<int> ReadLittleEndianIntFromFile(QIODevice& file)
{
    const auto bytes = readExactly(file, 4);
    if (!bytes)
        return std::nullopt;
    return qFromLittleEndian<qint32>(bytes->constData());
}

std::optional<QString> ReadCStringWithNilFromFile(QIODevice& file)
{
    QByteArray bytes;
    bytes.reserve(512);
    for (;;) {
        const auto byte = readByte(file);
        if (!byte)
            return std::nullopt; // the device ended before the terminator
        // The terminator is consumed but not kept, so the next read starts right after it.
        if (*byte == '\0')
            break;
        bytes.append(*byte);
    }
    return decodeUtf8(bytes);
}

std::optional<QString> ReadCStringWithLengthFromFile(QIODevice& file)
{
    const auto length = ReadIntFromFile(file);
    if (!length)
        return std::nullopt;
    // A negative length is refused by readExactly.
    const auto bytes = readExactly(file, *length);
    // The length does not count the terminator, so one more byte is consumed to leave the device
    // at the next value. Its value is not compared.
    if (!bytes || !readByte(file))
        return std::nullopt;
    return decodeUtf8(*bytes);
}

std::optional<QStringList> ReadCStringArrayFromFile(QIODevice& file)
{
    const auto count = ReadIntFromFile(file);
    if (!count || *count < 0)
        return std::nullopt;
    // Each string takes at least 5 bytes, so with 12 bytes left a count of 3 is refused before the
    // loop starts.
    if (!file.isSequential() && *count > file.bytesAvailable() / kMinStringBytes)
        return std::nullopt;
    QStringList strings;
    // On a sequential device the count could not be checked against the data, so the list grows
    // only as strings arrive.
    if (!file.isSequential())
        strings.reserve(*count);
    for (int i = 0; i < *count; ++i) {
        auto string = ReadCStringWithLengthFromFile(file);
        // One unreadable string fails the whole array; the strings before it are dropped.
        if (!string)
            return std::nullopt;
        strings.append(std::move(*string));
    }
    return strings;
}
