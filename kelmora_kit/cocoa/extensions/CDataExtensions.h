#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Byte conveniences (the data category of KelmoraKit), as free functions on QByteArray.

// The location byte searches answer when the needle does not occur.
namespace kelmora {
inline constexpr unsigned kDataNotFound = 0x7fffffff;
} // namespace kelmora

QByteArray dataWithZero();
QByteArray dataWithLF();
QByteArray dataWithCR();
QByteArray dataWithCRLF();
QByteArray dataWithCRLFCRLF();

// The first position of `needle`'s bytes in `haystack`: 0 for an empty needle, kelmora::kDataNotFound
// when it is longer or does not occur.
unsigned locationInData(const QByteArray& needle, const QByteArray& haystack);
// Every position, increasing, overlapping occurrences included (0 ... haystack size for an empty
// needle; none when it is longer).
QList<unsigned> locationsInData(const QByteArray& needle, const QByteArray& haystack);

// The bytes read as UTF-8; nothing when they are not UTF-8.
std::optional<QString> stringUsingUTF8Encoding(const QByteArray& data);
