#pragma once

#include <QIODevice>
#include <QString>
#include <QStringList>

#include <optional>

// Binary values on a device. A char is one byte; an int is four bytes, big-endian or
// little-endian as named. A string with length is a big-endian int n, n bytes of UTF-8 and one
// terminating byte that is read and dropped; a string array is a big-endian count and that many
// strings with length; a NUL-terminated string is UTF-8 bytes up to and including a 0 byte.
//
// Writers answer whether every byte was written. Readers answer nothing when the device ends
// before the value does, when a length or count is negative or larger than the device can still
// hold, or when text is not UTF-8; the device is then left after the bytes that were read.

bool WriteCharToFile(char character, QIODevice& file);
std::optional<char> ReadCharFromFile(QIODevice& file);

bool WriteIntToFile(int value, QIODevice& file);
std::optional<int> ReadIntFromFile(QIODevice& file);

bool WriteLittleEndianIntToFile(int value, QIODevice& file);
std::optional<int> ReadLittleEndianIntFromFile(QIODevice& file);

std::optional<QString> ReadCStringWithNilFromFile(QIODevice& file);
std::optional<QString> ReadCStringWithLengthFromFile(QIODevice& file);
std::optional<QStringList> ReadCStringArrayFromFile(QIODevice& file);
