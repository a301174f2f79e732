/*
 * Decides whether a code point belongs to a set made of a named base, explicit additions and
 * removals, and an optional inversion. The factories choose the base or the additions, and the
 * modifying methods return changed copies, leaving the original as it was. The lookup consults
 * removals, then additions, then the base, and applies the inversion last. Both lists stay sorted
 * and share no code point. The UTF-16 helpers at the end supply whole code points to the set and
 * to its callers.
 */
#include "platform/text/CharacterSet.h"

#include <QChar>

#include <algorithm>

namespace platform {
namespace {

std::vector<char32_t> sortedCodePoints(const QString& characters)
{
    std::vector<char32_t> result;
    for (qsizetype i = 0; i < characters.size();) {
        qsizetype units = 1;
        result.push_back(codePointAt(characters, i, &units));
        // Steps over both halves of a surrogate pair, so the second half is not added as a
        // character of its own.
        i += units;
    }
    std::sort(result.begin(), result.end());
    // std::unique only drops neighbours that are equal, so the sort has to come first.
    result.erase(std::unique(result.begin(), result.end()), result.end());
    return result;
}

bool holds(const std::vector<char32_t>& sorted, char32_t c)
{
    // Gives wrong answers on an unsorted list, which is why insertions below go in at their upper
    // bound.
    return std::binary_search(sorted.begin(), sorted.end(), c);
}

} // namespace

CharacterSet CharacterSet::whitespace()
{
    return CharacterSet(Base::Whitespace);
}
CharacterSet CharacterSet::whitespaceAndNewline()
{
    return CharacterSet(Base::WhitespaceAndNewline);
}
CharacterSet CharacterSet::newline()
{
    return CharacterSet(Base::Newline);
}
CharacterSet CharacterSet::control()
{
    return CharacterSet(Base::Control);
}
CharacterSet CharacterSet::decimalDigit()
{
    return CharacterSet(Base::DecimalDigit);
}

CharacterSet CharacterSet::withCharacters(const QString& characters)
{
    CharacterSet set(Base::None);
    set.mAdded = sortedCodePoints(characters);
    return set;
}

CharacterSet CharacterSet::removingCharacters(const QString& characters) const
{
    CharacterSet copy = *this;
    for (char32_t c : sortedCodePoints(characters)) {
        // The lists describe the set before inversion. Take the inverse of "ab" and remove "c":
        // "c" joins mAdded, counts as a member there, and the inversion then makes it absent.
        if (copy.mInverted) {
            // Removing from the inverse means adding to what it inverts.
            copy.mRemoved.erase(std::remove(copy.mRemoved.begin(), copy.mRemoved.end(), c), copy.mRemoved.end());
            if (!holds(copy.mAdded, c))
                copy.mAdded.insert(std::upper_bound(copy.mAdded.begin(), copy.mAdded.end(), c), c);
        } else {
            copy.mAdded.erase(std::remove(copy.mAdded.begin(), copy.mAdded.end(), c), copy.mAdded.end());
            if (!holds(copy.mRemoved, c))
                copy.mRemoved.insert(std::upper_bound(copy.mRemoved.begin(), copy.mRemoved.end(), c), c);
        }
    }
    return copy;
}

CharacterSet CharacterSet::inverted() const
{
    CharacterSet copy = *this;
    // Only the flag flips, so inverting twice gives back the same set.
    copy.mInverted = !copy.mInverted;
    return copy;
}

bool CharacterSet::contains(char32_t c) const
{
    bool member = false;
    if (holds(mRemoved, c)) {
        member = false;
    } else if (holds(mAdded, c)) {
        member = true;
    } else {
        // Reached only when neither list names the code point, so explicit changes override the
        // base.
        const auto category = QChar::category(c);
        switch (mBase) {
        case Base::None:
            member = false;
            break;
        case Base::Whitespace:
            // The tab is a control character by category, not a space, so it has to be named
            // separately.
            member = c == 0x09 || category == QChar::Separator_Space;
            break;
        case Base::WhitespaceAndNewline:
            member = (c >= 0x09 && c <= 0x0D) || c == 0x85 || category == QChar::Separator_Space
                || category == QChar::Separator_Line || category == QChar::Separator_Paragraph;
            break;
        case Base::Newline:
            member = (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
            break;
        case Base::Control:
            member = category == QChar::Other_Control || category == QChar::Other_Format;
            break;
        case Base::DecimalDigit:
            member = category == QChar::Number_DecimalDigit;
            break;
        }
    }
    // Acts as an exclusive or: the answer is flipped when the set is inverted.
    return member != mInverted;
}

char32_t codePointAt(const QString& text, qsizetype index, qsizetype* units)
{
    // The index must lie inside the text. A surrogate without its partner is returned as its own
    // value with a length of one, so loops that advance by the length still move on.
    const QChar first = text.at(index);
    if (first.isHighSurrogate() && index + 1 < text.size() && text.at(index + 1).isLowSurrogate()) {
        if (units)
            *units = 2;
        return QChar::surrogateToUcs4(first, text.at(index + 1));
    }
    if (units)
        *units = 1;
    return first.unicode();
}

char32_t codePointBefore(const QString& text, qsizetype end, qsizetype* units)
{
    // Needs an end of at least 1. The second unit back is read only when end is 2 or more.
    const QChar last = text.at(end - 1);
    if (last.isLowSurrogate() && end >= 2 && text.at(end - 2).isHighSurrogate()) {
        if (units)
            *units = 2;
        return QChar::surrogateToUcs4(text.at(end - 2), last);
    }
    if (units)
        *units = 1;
    return last.unicode();
}

} // namespace platform
