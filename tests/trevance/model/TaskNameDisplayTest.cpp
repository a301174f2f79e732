/*
 * Checks that a long task name is cut to a bound and given an ellipsis without splitting what the
 * user sees as one character.
 */
#include "trevance/model/TaskNameDisplay.h"

#include <gtest/gtest.h>

namespace {

using trevance::shownName;

const QString kEllipsis(QChar(0x2026));

TEST(TaskNameDisplay, BoundedFormsCutAtCharacterBoundaries)
{
    const QString accent(QChar(0x0301));
    const QString pile = QStringLiteral("e") + QString(131072, QChar(0x0301));
    const QString emoji = QStringLiteral("\U0001F600");
    struct Case {
        const char* label;
        QString name;
        qsizetype maximum;
        QString expected;
    };
    // The bound counts UTF-16 units. In the accented case unit 10 is the e and unit 11 its accent,
    // so the cut moves back to 9 units. A cluster that fills the bound from the start has no
    // earlier boundary and is cut at 10 anyway.
    const Case cases[] = {
        {"short", QStringLiteral("Walk"), 10, QStringLiteral("Walk")},
        {"exactly the bound", QStringLiteral("0123456789"), 10, QStringLiteral("0123456789")},
        {"plain cut", QStringLiteral("0123456789ab"), 10, QStringLiteral("0123456789") + kEllipsis},
        {"accented letter kept whole", QStringLiteral("abcdefghie") + accent + QStringLiteral("x"), 10,
         QStringLiteral("abcdefghi") + kEllipsis},
        {"surrogate pair kept whole", QStringLiteral("abcdefghi") + emoji + QStringLiteral("x"), 10,
         QStringLiteral("abcdefghi") + kEllipsis},
        {"one cluster longer than the bound", pile, 10, pile.left(10) + kEllipsis},
        {"empty", QString(), 10, QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(shownName(c.name, c.maximum), c.expected) << c.label;
    // The extra unit is the ellipsis, which is not counted in the bound.
    EXPECT_EQ(shownName(pile).size(), trevance::kShownNameLength + 1);
}

} // namespace
