#pragma once

#include "platform/text/CharacterSet.h"

#include <QString>

// The string without its leading, trailing or both runs of characters of `set`.
QString TrimCharacterSetFromStart(const platform::CharacterSet& set, const QString& string);
QString TrimCharacterSetFromEnd(const platform::CharacterSet& set, const QString& string);
QString TrimCharacterSetFromStartAndEnd(const platform::CharacterSet& set, const QString& string);

// The same with the whitespace set (spaces and tabs, no line breaks).
QString TrimWhitespaceFromStart(const QString& string);
QString TrimWhitespaceFromEnd(const QString& string);
QString TrimWhitespaceFromStartAndEnd(const QString& string);

// The same with the whitespace-and-newline set.
QString TrimWhitespaceAndNewlineFromStart(const QString& string);
QString TrimWhitespaceAndNewlineFromEnd(const QString& string);
QString TrimWhitespaceAndNewlineFromStartAndEnd(const QString& string);
