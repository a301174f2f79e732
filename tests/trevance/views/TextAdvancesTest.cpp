#include "trevance/views/TextAdvances.h"

#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "tests/trevance/QStringPrinter.h"
#include "trevance/views/CGridView.h"

#include <QDate>
#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <gtest/gtest.h>

namespace {

trevance::TextAdvances titleAdvances()
{
    return trevance::TextAdvances(CGridView::titleFont(), kelmora::currentTextDevice());
}

// A date row title: the short weekday name, a space and the short date.
QString titleIn(const QLocale& locale, const QDate& day)
{
    return locale.standaloneDayName(day.dayOfWeek(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(day, locale.dateFormat(QLocale::ShortFormat));
}

// Every title of 32 years, in the locales of the tests (the system one is C), sums to the advance
// measured whole: so the widest of any 365 of them is the same either way.
TEST(TextAdvances, DateTitlesSumToTheirMeasuredAdvances)
{
    for (const QLocale& locale :
         {QLocale::system(), QLocale(QStringLiteral("de_DE")), QLocale(QStringLiteral("en_US"))}) {
        SCOPED_TRACE(locale.name().toStdString());
        trevance::TextAdvances advances = titleAdvances();
        int mismatches = 0;
        for (QDate day(2000, 1, 1); day < QDate(2032, 1, 1) && mismatches < 5; day = day.addDays(1)) {
            const QString title = titleIn(locale, day);
            const std::optional<qreal> sum = advances.summedAdvance(title);
            ASSERT_TRUE(sum.has_value()) << title.toStdString();
            if (*sum != advances.measuredAdvance(title)) {
                ADD_FAILURE() << title.toStdString() << ": " << *sum << " summed, " << advances.measuredAdvance(title)
                              << " measured";
                ++mismatches;
            }
        }
    }
}

qreal widestMeasured(const trevance::TextAdvances& advances, const QStringList& texts)
{
    qreal widest = 0;
    for (const QString& text : texts)
        widest = std::max(widest, advances.measuredAdvance(text));
    return widest;
}

// The widest of a date row's 365 titles, and of texts that are measured whole: Arabic, which is
// shaped by context, and a letter with a combining accent.
TEST(TextAdvances, WidestText)
{
    trevance::TextAdvances advances = titleAdvances();
    const QLocale locale(QStringLiteral("de_DE"));
    for (const QDate& first : {QDate(2026, 12, 27), QDate(2027, 2, 28), QDate(2028, 9, 1)}) {
        QStringList titles;
        for (int day = 0; day < 365; ++day)
            titles.append(titleIn(locale, first.addDays(day)));
        EXPECT_EQ(advances.widest(titles), widestMeasured(advances, titles)) << first.toString().toStdString();
    }

    const QString arabic = QStringLiteral("\u0645\u0631\u062D\u0628\u0627 \u0645\u0631\u062D\u0628\u0627");
    const QString accented = QStringLiteral("Sa 1.1.27 e\u0301");
    EXPECT_FALSE(advances.summedAdvance(arabic).has_value());
    EXPECT_FALSE(advances.summedAdvance(accented).has_value());
    const QStringList cases[] = {
        {},
        {QString()},
        {QStringLiteral("Mo 1.1.27"), arabic},
        {arabic, QStringLiteral("Mo 1.1.27"), QStringLiteral("Mo 1.1.27 Mo 1.1.27 Mo 1.1.27")},
        {QStringLiteral("Mo 1.1.27"), accented, QStringLiteral("Mo 1.1.27")},
    };
    for (const QStringList& texts : cases)
        EXPECT_EQ(advances.widest(texts), widestMeasured(advances, texts)) << texts.join(u'|').toStdString();
    EXPECT_EQ(advances.widest({}), 0);
}

} // namespace
