#pragma once

#include "platform/geometry/NSRange.h"
#include "platform/text/Scanner.h"

#include <QString>
#include <QStringList>

// Free functions on strings. Searches are literal and case-sensitive unless said otherwise;
// an empty search string occurs nowhere.

// The first `count` characters; the whole string when it is not longer.
QString StringByTruncatingString(const QString& string, unsigned count);
// `string` without the characters of `range`; a copy when its location is NSNotFound. A range
// reaching past the end is a programming error.
QString StringByDeletingRange(const QString& string, NSRange range);

// With `leadingZero` the decimal text padded with zeros to at least `places` characters (as the
// format "%0<places>d"); without, the plain decimal text. Widths beyond 1024 count as 1024.
QString FormatInt(int value, int places, bool leadingZero);

// Replaces the first occurrence of `search` in `io`; false (and `io` unchanged) when none.
bool SearchAndReplace(QString& io, const QString& search, const QString& replacement);

// Stores in `completion` the first candidate that begins with `partial`, compared
// case-insensitively; false when none does (an empty partial never matches).
bool CompleteString(const QString& partial, const QStringList& candidates, QString& completion);

bool StringBeginsWithString(const QString& string, const QString& prefix);
bool StringContainsString(const QString& string, const QString& substring);

// False for the empty string; else whether a character is neither whitespace nor newline.
bool IsVisibleString(const QString& string);
// No character outside the decimal digits (true for the empty string).
bool StringContainsOnlyDigits(const QString& string);
// Whether the string holds a whitespace or newline character; with `allowSpaces` U+0020 does
// not count.
bool StringContainsWhitespaceOrNewline(const QString& string, bool allowSpaces);

QString StringByDuplicatingCharacter(char16_t character, unsigned count);
// As many bullets (U+2022) as the string has characters.
QString BulletStringForString(const QString& string);
// The string without control and format characters.
QString StripControlCharacters(const QString& string);

// When at least `count` characters follow the scan location, `characters` receives exactly those
// (nothing is skipped first) and the scanner moves past them; else `characters` becomes a null
// string, the scanner stays and the answer is false.
bool ScanCharacters(platform::Scanner& scanner, int count, QString& characters);
