/*
 * Builds the date preference defaults from the C library's time locale and answers lookups for
 * them. A reader function that maps an nl_item to decoded text is passed to one builder, so the
 * current locale and a named one give the same set of keys. The strftime formats go through the
 * converter first, because the long date is then derived from the converted short date.
 * Registration puts the finished map into a defaults store, while a single lookup asks the
 * standard store first and falls back to a freshly built map.
 */
#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"

#include "kelmora_kit/cocoa/dates/CalendarFormat.h"
#include "platform/defaults/UserDefaults.h"

#include <QStringList>

#include <langinfo.h>
#include <locale.h>

#include <functional>

namespace kelmora {
namespace {

// ASCII, which the C library may report as ANSI_X3.4-1968, is a subset of UTF-8 and shares its
// decoder. Text in other codesets is read as Latin-1, one character per byte. A null pointer gives
// a null string.
QString fromLocaleBytes(const char* bytes, const char* codeset)
{
    if (!bytes)
        return QString();
    const QByteArray name = QByteArray(codeset ? codeset : "").toUpper();
    if (name == "UTF-8" || name == "UTF8" || name == "ANSI_X3.4-1968")
        return QString::fromUtf8(bytes);
    return QString::fromLatin1(bytes);
}

// Property lists hold lists of strings as lists of variants.
QVariantList names(const std::function<QString(nl_item)>& info, std::initializer_list<nl_item> items)
{
    QVariantList list;
    for (nl_item item : items)
        list << info(item);
    return list;
}

// Reads the locale only through info, so whatever info refers to has to stay valid just until this
// returns.
QVariantMap defaultsFrom(const std::function<QString(nl_item)>& info)
{
    const QString shortDate = calendarFormatFromStrftime(info(D_FMT), info(T_FMT_AMPM));
    // Both strings are replaced when either one is empty, so a locale's own text is never paired
    // with an English one.
    QVariantList ampm{info(AM_STR), info(PM_STR)};
    if (ampm[0].toString().isEmpty() || ampm[1].toString().isEmpty())
        ampm = QVariantList{QStringLiteral("AM"), QStringLiteral("PM")};
    return {
        {QString::fromLatin1(kShortDateFormatStringKey), shortDate},
        {QString::fromLatin1(kDateFormatStringKey), longDateFormatForShortFormat(shortDate)},
        {QString::fromLatin1(kTimeFormatStringKey), calendarFormatFromStrftime(info(T_FMT), info(T_FMT_AMPM))},
        {QString::fromLatin1(kMonthNameArrayKey),
         names(info, {MON_1, MON_2, MON_3, MON_4, MON_5, MON_6, MON_7, MON_8, MON_9, MON_10, MON_11, MON_12})},
        {QString::fromLatin1(kShortMonthNameArrayKey),
         names(info,
               {ABMON_1, ABMON_2, ABMON_3, ABMON_4, ABMON_5, ABMON_6, ABMON_7, ABMON_8, ABMON_9, ABMON_10, ABMON_11,
                ABMON_12})},
        {QString::fromLatin1(kWeekDayNameArrayKey), names(info, {DAY_1, DAY_2, DAY_3, DAY_4, DAY_5, DAY_6, DAY_7})},
        {QString::fromLatin1(kShortWeekDayNameArrayKey),
         names(info, {ABDAY_1, ABDAY_2, ABDAY_3, ABDAY_4, ABDAY_5, ABDAY_6, ABDAY_7})},
        {QString::fromLatin1(kAMPMDesignationKey), ampm},
    };
}

bool isNumericConversion(QChar letter)
{
    return QStringLiteral("dmyHIMSj").contains(letter);
}

QString convert(const QString& format, const QString& ampmTimeFormat, int depth)
{
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        // A "%" that ends the format has no letter to convert and is copied as it stands.
        if (format[i] != u'%' || i + 1 >= format.size()) {
            out += format[i];
            continue;
        }
        qsizetype j = i + 1;
        QChar flag;
        // The optional flag comes before the optional E or O modifier, so they are skipped in that
        // order: in "%-Od" the flag is "-" and the letter is "d".
        if (QStringLiteral("-_0^#").contains(format[j]))
            flag = format[j++];
        if (j < format.size() && (format[j] == u'E' || format[j] == u'O'))
            ++j;
        // The format ended inside a conversion, as in "%-", so the unfinished text is kept
        // unchanged.
        if (j >= format.size()) {
            out += format.mid(i);
            break;
        }
        const QChar letter = format[j];
        // Moving past the letter also consumes the second sign of "%%", so in "%%d" the "d" stays
        // plain text.
        i = j;
        switch (letter.unicode()) {
        case u'D':
            out += QStringLiteral("%m/%d/%y");
            break;
        case u'T':
            out += QStringLiteral("%H:%M:%S");
            break;
        case u'R':
            out += QStringLiteral("%H:%M");
            break;
        case u'F':
            out += QStringLiteral("%Y-%m-%d");
            break;
        case u'r':
            // The locale's 12-hour format is converted one level down with no format of its own. A
            // %r inside it therefore becomes the fixed text, and the recursion ends there.
            out += depth == 0 && !ampmTimeFormat.isEmpty() ? convert(ampmTimeFormat, QString(), depth + 1)
                                                           : QStringLiteral("%I:%M:%S %p");
            break;
        case u'l':
            out += QStringLiteral("%1I");
            break;
        case u'k':
            out += QStringLiteral("%1H");
            break;
        case u'P':
            out += QStringLiteral("%p");
            break;
        case u'h':
            out += QStringLiteral("%b");
            break;
        case u'e':
            out += QStringLiteral("%e");
            break;
        case u'n':
            out += u'\n';
            break;
        case u't':
            out += u'\t';
            break;
        default:
            // With "-" or "_", "%-d" becomes "%e" and "%-m" becomes "%1m". The flags "0", "^" and
            // "#" are dropped, so "%0d" becomes "%d".
            if ((flag == u'-' || flag == u'_') && letter == u'd')
                out += QStringLiteral("%e");
            else if ((flag == u'-' || flag == u'_') && isNumericConversion(letter))
                out += QStringLiteral("%1") + letter;
            else
                out += u'%' + QString(letter);
            break;
        }
    }
    return out;
}

} // namespace

QVariantMap localeDefaultsFromCLibrary(const QString& localeName)
{
    if (localeName.isEmpty()) {
        const char* codeset = nl_langinfo(CODESET);
        // The name is copied because a later nl_langinfo call may overwrite the string it
        // returned.
        const QByteArray set(codeset ? codeset : "");
        return defaultsFrom([&](nl_item item) { return fromLocaleBytes(nl_langinfo(item), set.constData()); });
    }
    // All categories are loaded, since the codeset belongs to LC_CTYPE and the formats to LC_TIME,
    // and the bytes have to be decoded with the codeset of the same locale.
    const locale_t locale = newlocale(LC_ALL_MASK, localeName.toLocal8Bit().constData(), locale_t{});
    if (locale == locale_t{})
        return {};
    const QByteArray set(nl_langinfo_l(CODESET, locale));
    QVariantMap values =
        defaultsFrom([&](nl_item item) { return fromLocaleBytes(nl_langinfo_l(item, locale), set.constData()); });
    // The map holds decoded strings rather than pointers into the locale, so the locale can be
    // released once the map is built.
    freelocale(locale);
    return values;
}

QString calendarFormatFromStrftime(const QString& format, const QString& ampmTimeFormat)
{
    return convert(format, ampmTimeFormat, 0);
}

QString longDateFormatForShortFormat(const QString& shortFormat)
{
    // The order of the day, month and year fields, and the text after the day.
    QString order;
    QString afterDay;
    const QList<CalendarFormatPiece> pieces = calendarFormatPieces(shortFormat);
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        const QChar c = pieces[i].conversion;
        const QChar field = c == u'd' || c == u'e' ? u'd' : c == u'm' ? u'm' : c == u'y' || c == u'Y' ? u'y' : QChar();
        // Only the first appearance of each field sets the order. "%d.%m.%Y" gives "dmy" with "."
        // after the day, hence "%A, %e. %B %Y".
        if (field.isNull() || order.contains(field))
            continue;
        order += field;
        if (field == u'd' && i + 1 < pieces.size() && pieces[i + 1].conversion.isNull())
            afterDay = pieces[i + 1].text;
    }
    if (order.startsWith(u'y'))
        return QStringLiteral("%A, %Y %B %e");
    if (order.startsWith(u'd'))
        return afterDay == QStringLiteral(".") ? QStringLiteral("%A, %e. %B %Y") : QStringLiteral("%A, %e %B %Y");
    // Month-first dates end here, and so do formats in which no day, month or year was found.
    return QStringLiteral("%A, %B %e, %Y");
}

void registerLocaleDefaults(platform::UserDefaults& store)
{
    store.registerDefaults(localeDefaultsFromCLibrary());
}

// The fallback makes this work even when nothing was registered, at the price of reading the whole
// locale on each such call. A key that neither source knows gives an invalid QVariant.
QVariant localeDefault(const QString& key)
{
    const QVariant stored = platform::UserDefaults::standard().objectForKey(key);
    if (stored.isValid())
        return stored;
    return localeDefaultsFromCLibrary().value(key);
}

} // namespace kelmora
