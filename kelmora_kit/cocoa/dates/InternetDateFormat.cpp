/*
 * Formats and parses dates by walking a pattern of letter runs and literals, with English names
 * and fixed zones. piecesOf splits the pattern for both directions. format writes each piece from
 * the UTC fields, while parse has a Reader consume the input piece by piece, stops at the first
 * mismatch, and checks the ranges only once all fields are known. The static functions each hand
 * out one shared instance per form.
 */
#include "kelmora_kit/cocoa/dates/InternetDateFormat.h"

#include "kelmora_kit/cocoa/dates/CurrentInstant.h"

#include <QTimeZone>

#include <array>
#include <vector>

namespace kelmora {
namespace {

// Monday comes first so that dayOfWeek() - 1 is the index. The first three letters of each name
// serve as its short form and must stay distinct, as must those of the months.
constexpr std::array<const char*, 7> kWeekdays = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                                  "Friday", "Saturday", "Sunday"};
constexpr std::array<const char*, 12> kMonths = {"January", "February", "March",     "April",   "May",      "June",
                                                 "July",    "August",   "September", "October", "November", "December"};

struct NamedZone {
    const char* name;
    // East of GMT is positive: EST is -300, five hours behind.
    int offsetMinutes;
};
// The first match wins, so "UTC" must precede "UT"; otherwise "UT" would match and leave a "C"
// unread, failing the parse.
constexpr std::array<NamedZone, 12> kNamedZones = {{{"GMT", 0},
                                                    {"UTC", 0},
                                                    {"UT", 0},
                                                    {"Z", 0},
                                                    {"EST", -300},
                                                    {"EDT", -240},
                                                    {"CST", -360},
                                                    {"CDT", -300},
                                                    {"MST", -420},
                                                    {"MDT", -360},
                                                    {"PST", -480},
                                                    {"PDT", -420}}};

// A pattern piece: a run of one field letter, or literal text.
struct Piece {
    QChar letter; // null for a literal
    int count = 0;
    QString literal;
};

// "dd-MMM" becomes a run of two d, the literal "-" and a run of three M. Quoted text becomes one
// literal without its quotes, which is how letters can stand for themselves.
std::vector<Piece> piecesOf(const QString& pattern)
{
    std::vector<Piece> pieces;
    for (qsizetype i = 0; i < pattern.size();) {
        const QChar c = pattern[i];
        if (c == u'\'') {
            const qsizetype end = pattern.indexOf(u'\'', i + 1);
            // An unclosed quote runs to the end of the pattern.
            const qsizetype stop = end < 0 ? pattern.size() : end;
            pieces.push_back({QChar(), 0, pattern.mid(i + 1, stop - i - 1)});
            i = stop + 1;
        } else if (c.isLetter()) {
            qsizetype j = i;
            while (j < pattern.size() && pattern[j] == c)
                ++j;
            pieces.push_back({c, static_cast<int>(j - i), QString()});
            i = j;
        } else {
            pieces.push_back({QChar(), 0, QString(c)});
            ++i;
        }
    }
    return pieces;
}

QString number(int value, int width)
{
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// Reads the input left to right.
class Reader {
public:
    explicit Reader(const QString& text) : mText(text) {}

    bool atEnd() const { return mPos >= mText.size(); }

    // Other characters must match exactly, including case. On failure the position may already
    // have moved, so the caller has to give up, as parse does.
    bool literal(const QString& text)
    {
        for (const QChar c : text) {
            // One space in the pattern takes a whole run, which lets the asctime form read "Nov
            // 6" as well as "Nov 16".
            if (c == u' ') {
                if (!spaces())
                    return false;
            } else if (atEnd() || mText[mPos] != c) {
                return false;
            } else {
                ++mPos;
            }
        }
        return true;
    }

    // At least one space.
    bool spaces()
    {
        const qsizetype start = mPos;
        while (!atEnd() && mText[mPos] == u' ')
            ++mPos;
        return mPos > start;
    }

    // Between minDigits and maxDigits decimal digits.
    std::optional<int> digits(int minDigits, int maxDigits)
    {
        int value = 0;
        int count = 0;
        // Stopping at maxDigits is what splits adjoining fields, such as "05" and "30" in "+0530".
        // Only ASCII digits count.
        while (count < maxDigits && !atEnd() && mText[mPos] >= u'0' && mText[mPos] <= u'9') {
            value = value * 10 + (mText[mPos].unicode() - u'0');
            ++mPos;
            ++count;
        }
        if (count < minDigits)
            return std::nullopt;
        return value;
    }

    // The index of the longest name (or its first three letters) at the position, any case.
    template <std::size_t N> std::optional<int> name(const std::array<const char*, N>& names)
    {
        // Full names are tried before short ones. Otherwise "Sunday" would match as "Sun" and
        // leave "day" to break the next literal.
        for (bool full : {true, false}) {
            for (std::size_t i = 0; i < N; ++i) {
                const QString candidate = full ? QString::fromLatin1(names[i]) : QString::fromLatin1(names[i], 3);
                // Near the end of the input mid returns fewer characters, which cannot equal the
                // candidate.
                if (mText.mid(mPos, candidate.size()).compare(candidate, Qt::CaseInsensitive) == 0) {
                    mPos += candidate.size();
                    return static_cast<int>(i);
                }
            }
        }
        return std::nullopt;
    }

    // A named zone or a numeric offset (+hhmm or +hh:mm); the offset in minutes.
    std::optional<int> zone()
    {
        for (const NamedZone& zone : kNamedZones) {
            const QString name = QString::fromLatin1(zone.name);
            if (mText.mid(mPos, name.size()).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            mPos += name.size();
            // A zero-offset name may carry a numeric offset, so "GMT+0100" gives 60. Names with
            // their own offset do not take one.
            if (zone.offsetMinutes == 0 && !atEnd() && (mText[mPos] == u'+' || mText[mPos] == u'-'))
                return offset();
            return zone.offsetMinutes;
        }
        return offset();
    }

private:
    // Needs a sign and two digits each for hours and minutes. The sign applies to the whole sum:
    // "+05:30" gives 330 and "-0330" gives -210.
    std::optional<int> offset()
    {
        if (atEnd() || (mText[mPos] != u'+' && mText[mPos] != u'-'))
            return std::nullopt;
        const int sign = mText[mPos] == u'-' ? -1 : 1;
        ++mPos;
        const auto hours = digits(2, 2);
        if (!atEnd() && mText[mPos] == u':')
            ++mPos;
        const auto minutes = digits(2, 2);
        if (!hours || !minutes || *hours > 23 || *minutes > 59)
            return std::nullopt;
        return sign * (*hours * 60 + *minutes);
    }

    // A reference, so the text must outlive the Reader.
    const QString& mText;
    qsizetype mPos = 0;
};

// A two-digit year within 80 years before and 20 after now.
int expandTwoDigitYear(int twoDigits)
{
    const int thisYear = currentInstant().date().year();
    const int earliest = thisYear - 80;
    // Puts the digits in the century of the earliest year, then moves up one century if that is
    // too early. With 2026 as the current year the earliest is 1946: 94 gives 1994, while 06 gives
    // 1906 and then 2006.
    int year = earliest - earliest % 100 + twoDigits;
    if (year < earliest)
        year += 100;
    return year;
}

} // namespace

QString InternetDateFormat::format(const QDateTime& date) const
{
    // The zone letters below print constant text, so the fields must come from UTC to agree with
    // it.
    const QDateTime utc = date.toUTC();
    const QDate day = utc.date();
    const QTime time = utc.time();
    QString out;
    for (const Piece& piece : piecesOf(mPattern)) {
        const QString weekday = QString::fromLatin1(kWeekdays[static_cast<std::size_t>(day.dayOfWeek() - 1)]);
        const QString month = QString::fromLatin1(kMonths[static_cast<std::size_t>(day.month() - 1)]);
        switch (piece.letter.unicode()) {
        case u'E':
            out += piece.count >= 4 ? weekday : weekday.left(3);
            break;
        case u'M':
            // The run length picks the style: for November, "MMMM" gives the full name, "MMM"
            // gives "Nov" and "MM" gives "11".
            out += piece.count >= 4 ? month : piece.count == 3 ? month.left(3) : number(day.month(), piece.count);
            break;
        case u'd':
            out += number(day.day(), piece.count);
            break;
        case u'y':
            out += piece.count == 2 ? number(day.year() % 100, 2) : number(day.year(), piece.count);
            break;
        case u'H':
            out += number(time.hour(), piece.count);
            break;
        case u'm':
            out += number(time.minute(), piece.count);
            break;
        case u's':
            out += number(time.second(), piece.count);
            break;
        case u'S':
            // Padding to three digits comes before the cut, so 7 ms is "007" and a shorter run
            // keeps the leading digits.
            out += number(time.msec(), 3).left(piece.count);
            break;
        case u'z':
            out += QStringLiteral("GMT");
            break;
        case u'Z':
            out += QStringLiteral("+0000");
            break;
        default:
            out += piece.literal;
            break;
        }
    }
    return out;
}

// Each field case leaves value empty on failure, and the check after the switch then ends the
// parse; the zeros from value_or never reach the result.
std::optional<QDateTime> InternetDateFormat::parse(const QString& string) const
{
    Reader in(string);
    int year = 0, month = 0, dayOfMonth = 0, hour = 0, minute = 0, second = 0, msec = 0, offset = 0;
    for (const Piece& piece : piecesOf(mPattern)) {
        std::optional<int> value;
        switch (piece.letter.unicode()) {
        // Literals have a null letter and yield no value, so they skip the check after the switch.
        case 0:
            if (!in.literal(piece.literal))
                return std::nullopt;
            continue;
        case u'E':
            // Requires a weekday name but does not use it in the date.
            value = in.name(kWeekdays);
            break;
        case u'M':
            value = piece.count >= 3 ? in.name(kMonths) : in.digits(1, 2);
            // name returns an index from 0, while QDate counts months from 1.
            if (value && piece.count >= 3)
                *value += 1;
            month = value.value_or(0);
            break;
        case u'd':
            dayOfMonth = (value = in.digits(1, 2)).value_or(0);
            break;
        case u'y':
            // A two-letter year also accepts up to four digits, so "1994" is kept as written and
            // only values below 100 are expanded.
            value = piece.count == 2 ? in.digits(2, 4) : in.digits(4, 4);
            year = value.value_or(0);
            if (piece.count == 2 && value && *value < 100)
                year = expandTwoDigitYear(*value);
            break;
        case u'H':
            hour = (value = in.digits(1, 2)).value_or(0);
            break;
        case u'm':
            minute = (value = in.digits(1, 2)).value_or(0);
            break;
        case u's':
            second = (value = in.digits(1, 2)).value_or(0);
            break;
        case u'S':
            msec = (value = in.digits(3, 3)).value_or(0);
            break;
        case u'z':
        case u'Z':
            offset = (value = in.zone()).value_or(0);
            break;
        default:
            return std::nullopt;
        }
        if (!value)
            return std::nullopt;
    }
    // digits limits only the length of a field, so impossible values such as 31 February or hour
    // 24 are caught here, along with trailing text.
    if (!in.atEnd() || !QDate::isValid(year, month, dayOfMonth) || !QTime::isValid(hour, minute, second, msec))
        return std::nullopt;
    const QDateTime local(QDate(year, month, dayOfMonth), QTime(hour, minute, second, msec), QTimeZone::utc());
    // The fields were read as if in UTC, so the offset is taken away: 08:00 at +0100 is 07:00 UTC.
    return local.addSecs(-qint64{offset} * 60);
}

const InternetDateFormat& InternetDateFormat::rfc1123()
{
    // Built on first use and kept for the life of the process, so callers may hold the reference.
    static const InternetDateFormat form(QStringLiteral("EEE, dd MMM yyyy HH:mm:ss zzz"));
    return form;
}

const InternetDateFormat& InternetDateFormat::rfc850()
{
    static const InternetDateFormat form(QStringLiteral("EEEE, dd-MMM-yy HH:mm:ss zzz"));
    return form;
}

const InternetDateFormat& InternetDateFormat::ascTime()
{
    // There is no zone field, so the offset stays 0 and the text is read as UTC. The single "d"
    // writes days below 10 without padding.
    static const InternetDateFormat form(QStringLiteral("EEE MMM d HH:mm:ss yyyy"));
    return form;
}

const InternetDateFormat& InternetDateFormat::rfc822()
{
    static const InternetDateFormat form(QStringLiteral("EEE, dd MMM yyyy HH:mm:ss ZZZ"));
    return form;
}

const InternetDateFormat& InternetDateFormat::iso8601()
{
    // The quotes make "Z" a literal instead of a zone field, so only that letter is accepted and
    // the offset stays 0. The milliseconds are required, with exactly three digits.
    static const InternetDateFormat form(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss.SSS'Z'"));
    return form;
}

} // namespace kelmora
