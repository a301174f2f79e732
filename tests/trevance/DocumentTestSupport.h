#pragma once

// Building blocks for tests of the document file: task and document dictionaries to vary key by
// key, the committed fixtures, and comparisons of whole models.
#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QVariantMap>

#include <gtest/gtest.h>

namespace doctest {

inline QVariantMap rangeDictionary(unsigned start, unsigned minimum, unsigned maximum, bool active)
{
    return QVariantMap{{QStringLiteral("StartDayOffset"), start},
                       {QStringLiteral("MinimumDays"), minimum},
                       {QStringLiteral("MaximumDays"), maximum},
                       {QStringLiteral("Active"), active}};
}

// Big-endian words of the given low bytes.
inline QByteArray dayData(std::initializer_list<int> lowBytes)
{
    QByteArray bytes;
    for (int low : lowBytes)
        bytes.append(3, '\0').append(char(low));
    return bytes;
}

// A valid task dictionary: "Walk" from 2007-01-08 with 12 records and the default range.
inline QVariantMap taskDictionary()
{
    return QVariantMap{{QStringLiteral("Name"), QStringLiteral("Walk")},
                       {QStringLiteral("StartDate"), QDateTime(QDate(2007, 1, 8), QTime(0, 0), Qt::UTC)},
                       {QStringLiteral("DayData"), dayData({0, 0, 1, 0, 0, 1, 0, 0, 0, 0, 0, 0})},
                       {QStringLiteral("TargetRanges"), QVariantList{rangeDictionary(0, 3, 5, true)}}};
}

inline QVariantMap with(QVariantMap map, const QString& key, const QVariant& value)
{
    map.insert(key, value);
    return map;
}

inline QVariantMap without(QVariantMap map, const QString& key)
{
    map.remove(key);
    return map;
}

inline QVariantMap documentDictionary(const QVariantList& tasks)
{
    return QVariantMap{{QStringLiteral("Tasks"), tasks},
                       {QStringLiteral("Format"), CModel::sDocumentTypeName},
                       {QStringLiteral("MajorVerion"), 1},
                       {QStringLiteral("MinorVersion"), 0},
                       {QStringLiteral("ShowCountdownPast"), false},
                       {QStringLiteral("ShowCountdownPresent"), true},
                       {QStringLiteral("ShowCountdownFuture"), false}};
}

inline QByteArray xml(const QVariant& plist)
{
    const QByteArray bytes = XMLDataFromPropertyList(plist);
    EXPECT_FALSE(bytes.isNull());
    return bytes;
}

// A file of tests/trevance/data.
inline QByteArray fixture(const char* name)
{
    const QString path =
        QFileInfo(QString::fromUtf8(__FILE__)).absolutePath() + QStringLiteral("/data/") + QString::fromUtf8(name);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return QByteArray();
    }
    return file.readAll();
}

inline QString describeRecord(const _DayData& r)
{
    return QStringLiteral("{completion %1, mark %2, area %3, countdown %4}")
        .arg(int(r.completion))
        .arg(int(r.hasTargetRange))
        .arg(r.targetArea)
        .arg(r.countdown);
}

inline ::testing::AssertionResult sameTask(const CTask& expected, const CTask& actual)
{
    if (expected.name() != actual.name())
        return ::testing::AssertionFailure()
            << "name " << actual.name().toStdString() << " instead of " << expected.name().toStdString();
    if (!expected.startDate().isEqualToDate(actual.startDate()))
        return ::testing::AssertionFailure() << "start " << actual.startDate().description().toStdString()
                                             << " instead of " << expected.startDate().description().toStdString();
    if (expected.dayCount() != actual.dayCount())
        return ::testing::AssertionFailure() << actual.dayCount() << " records instead of " << expected.dayCount();
    for (unsigned day = 0; day < expected.dayCount(); ++day) {
        if (!(expected.dayData()[day] == actual.dayData()[day]))
            return ::testing::AssertionFailure()
                << "day " << day << ": " << describeRecord(actual.dayData()[day]).toStdString() << " instead of "
                << describeRecord(expected.dayData()[day]).toStdString();
    }
    if (expected.targetRanges() != actual.targetRanges())
        return ::testing::AssertionFailure() << "other target ranges";
    return ::testing::AssertionSuccess();
}

inline ::testing::AssertionResult sameModel(const CModel& expected, const CModel& actual)
{
    if (expected.tasksCount() != actual.tasksCount())
        return ::testing::AssertionFailure() << actual.tasksCount() << " tasks instead of " << expected.tasksCount();
    for (unsigned i = 0; i < expected.tasksCount(); ++i) {
        const auto result = sameTask(*expected.taskAtIndex(i), *actual.taskAtIndex(i));
        if (!result)
            return ::testing::AssertionFailure() << "task " << i << ": " << result.message();
    }
    if (expected.showCountdownPast() != actual.showCountdownPast()
        || expected.showCountdownPresent() != actual.showCountdownPresent()
        || expected.showCountdownFuture() != actual.showCountdownFuture())
        return ::testing::AssertionFailure() << "other countdown switches";
    return ::testing::AssertionSuccess();
}

} // namespace doctest
