#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"

#include "tests/platform/StrictVariantEquality.h"

#include <QDateTime>
#include <QPoint>

#include <gtest/gtest.h>

namespace {

using plisttest::StrictlyEqual;

TEST(PropertyListConversions, DataReadsBackAsAnEqualPropertyList)
{
    const QVariantMap plist{
        {QStringLiteral("Name"), QStringLiteral("Stretch")},
        {QStringLiteral("When"), QDateTime(QDate(2007, 1, 10), QTime(5, 0), Qt::UTC)},
        {QStringLiteral("Days"), QByteArray("\x00\x00\x00\x03", 4)},
        {QStringLiteral("Count"), QVariant::fromValue(qlonglong(7))},
        {QStringLiteral("Share"), 0.25},
        {QStringLiteral("On"), true},
        {QStringLiteral("List"), QVariantList{QStringLiteral("a"), QVariantMap()}},
    };
    QString error = QStringLiteral("stale");
    const QByteArray data = XMLDataFromPropertyList(plist, &error);
    ASSERT_FALSE(data.isNull());
    EXPECT_TRUE(error.isNull());
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));

    error = QStringLiteral("stale");
    const QVariant back = PropertyListFromXMLData(data, &error);
    EXPECT_TRUE(error.isNull());
    EXPECT_PRED_FORMAT2(StrictlyEqual, QVariant(plist), back);
    EXPECT_EQ(XMLDataFromPropertyList(back), data);
}

TEST(PropertyListConversions, ReadsTheOldTextFormToo)
{
    const QVariant value = PropertyListFromXMLData("{ Count = 3; Days = <00000001>; }", nullptr);
    EXPECT_PRED_FORMAT2(StrictlyEqual,
                        QVariant(QVariantMap{{QStringLiteral("Count"), QStringLiteral("3")},
                                             {QStringLiteral("Days"), QByteArray("\x00\x00\x00\x01", 4)}}),
                        value);
}

TEST(PropertyListConversions, DataThatIsNoPropertyListGivesNothingAndTheReason)
{
    const struct {
        const char* name;
        QByteArray data;
    } cases[] = {
        {"null data", QByteArray()},
        {"empty data", QByteArray("")},
        {"truncated XML", "<plist><dict><key>a</key>"},
        {"not UTF-8", "\xFF\xFE\x00\x00"},
        {"not a property list", "{ a = }"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QString error;
        EXPECT_FALSE(PropertyListFromXMLData(c.data, &error).isValid());
        EXPECT_FALSE(error.isEmpty());
        // A null error pointer is allowed; the answer is the same.
        EXPECT_FALSE(PropertyListFromXMLData(c.data, nullptr).isValid());
    }
}

TEST(PropertyListConversions, ValueNoPropertyListCanHoldGivesNullData)
{
    QString error;
    const QByteArray data = XMLDataFromPropertyList(QVariantList{1, QPoint(1, 1)}, &error);
    EXPECT_TRUE(data.isNull());
    EXPECT_TRUE(error.contains(QLatin1String("QPoint"))) << error.toStdString();
    EXPECT_TRUE(XMLDataFromPropertyList(QVariant()).isNull());
}

} // namespace
