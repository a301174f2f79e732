#pragma once

#include <QString>

#include <vector>

namespace platform {

// A set of Unicode code points with the membership rules of the desktop platform's named sets.
// Membership is decided per code point, so a surrogate pair counts as one character.
class CharacterSet {
public:
    // Category Zs and U+0009 (no line breaks: unlike QChar::isSpace).
    static CharacterSet whitespace();
    // Categories Zs, Zl, Zp and U+0009-U+000D, U+0085 (the same code points as QChar::isSpace).
    static CharacterSet whitespaceAndNewline();
    // U+000A-U+000D, U+0085, U+2028, U+2029.
    static CharacterSet newline();
    // Categories Cc and Cf.
    static CharacterSet control();
    // Category Nd.
    static CharacterSet decimalDigit();
    // Exactly the characters of `characters`.
    static CharacterSet withCharacters(const QString& characters);

    // A copy without the characters of `characters`.
    CharacterSet removingCharacters(const QString& characters) const;
    // A copy that holds exactly the code points this set lacks.
    CharacterSet inverted() const;

    bool contains(char32_t codePoint) const;

private:
    enum class Base { None, Whitespace, WhitespaceAndNewline, Newline, Control, DecimalDigit };
    explicit CharacterSet(Base base) : mBase(base) {}

    Base mBase = Base::None;
    std::vector<char32_t> mAdded;   // sorted
    std::vector<char32_t> mRemoved; // sorted
    bool mInverted = false;
};

// Code point helpers on UTF-16 text: the code point starting at `index`, and its length in units.
char32_t codePointAt(const QString& text, qsizetype index, qsizetype* units = nullptr);
// The code point ending just before `end` (an index one past its last unit), and its length.
char32_t codePointBefore(const QString& text, qsizetype end, qsizetype* units = nullptr);

} // namespace platform
