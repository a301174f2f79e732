/*
 * Builds small models in code and property lists by hand, then passes them through saving and
 * loading to pin down the document format. documentData and readDocumentData carry the window
 * frame along with the model; dataRepresentationOfType and loadDataRepresentation are called
 * directly where platform values or the kind of error matter. Input that opens is compared with
 * the model it came from or with literal values. Refused input must leave an error string, and an
 * alert just for too new a format version. Time zones are tried in a child process, since changing
 * TZ would reach later tests too.
 */
#include "trevance/document/DocumentFile.h"

#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"
#include "platform/services/Log.h"
#include "platform/services/ScriptedAlertPresenter.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTimeZone>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

using namespace doctest;

const QString kFrame = QStringLiteral("120 300 800 600 0 0 1440 877 ");

// Two tasks: one started today with two completions and an inactive range from day 6, one that
// starts in four months (10 records) with a name that needs escaping.
std::unique_ptr<CModel> smallModel()
{
    auto model = std::make_unique<CModel>();
    auto stretch =
        std::make_shared<CTask>(QStringLiteral("Stretch"), CFixedDate(2007, 1, 10), CTask::defaultTargetRangeInfo());
    stretch->setCompletionForDayOffset(true, 2);
    stretch->setCompletionForDayOffset(true, 5);
    stretch->addTargetRangeWithStartDayOffset(6, 1, 2, false);
    model->addTask(stretch);
    model->addTask(std::make_shared<CTask>(QStringLiteral("Read & <write> \u00e9t\u00e9"), CFixedDate(2007, 5, 20),
                                           CTask::targetRangeInfoWithFirstTargetOffset(7, 7, true)));
    // One of the three switches goes on here and SavingAndReopeningKeepsEverything sets the other
    // two, so a reader or writer that mixed them up would be noticed.
    model->toggleCountdownPast();
    return model;
}

// Writes the bytes where a failing comparison can be looked at.
QString keep(const QByteArray& bytes, const char* name)
{
    const QString path = QDir::tempPath() + QStringLiteral("/") + QString::fromUtf8(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
    return path;
}

class DocumentFileTest : public TodayFixture {};

TEST_F(DocumentFileTest, WritesTheGoldenFileByteForByte)
{
    const auto model = smallModel();
    // The golden bytes are a fixed reference: key order, number format and spacing all count, so a
    // change in the XML writer shows up here even if the file would still open.
    const QByteArray golden = fixture("small.trevance");
    const QByteArray written = trevance::documentData(*model, CModel::sDocumentTypeName, kFrame).value();
    // The streamed part is evaluated when the comparison fails, so the temporary file appears in
    // that case alone.
    EXPECT_EQ(written, golden) << "written to " << keep(written, "small.trevance").toStdString();

    CModel read;
    const auto result = trevance::readDocumentData(read, golden, CModel::sDocumentTypeName);
    ASSERT_TRUE(result.ok()) << result.errorString().toStdString();
    EXPECT_TRUE(result.errorString().isEmpty());
    EXPECT_EQ(result.value(), kFrame);
    EXPECT_TRUE(sameModel(*model, read));
    // Anything the reader dropped and sameModel does not compare would still change these bytes.
    EXPECT_EQ(trevance::documentData(read, CModel::sDocumentTypeName, kFrame).value(), golden);
}

TEST_F(DocumentFileTest, WritesEveryKeyOfTheFormat)
{
    const auto model = smallModel();
    // A made-up type name and value show that both go into the file as given, with no comparison
    // against sDocumentTypeName on writing.
    const QVariantMap platformValues{{QStringLiteral("Other"), 7}};
    const QVariantMap root =
        PropertyListFromXMLData(model->dataRepresentationOfType(QStringLiteral("Some Type"), &platformValues).value())
            .toMap();
    // QVariantMap sorts its keys, so this list is alphabetical and says nothing about their order
    // in the file.
    EXPECT_EQ(root.keys(),
              (QStringList{"Format", "MajorVerion", "MinorVersion", "PlatformValues", "ShowCountdownFuture",
                           "ShowCountdownPast", "ShowCountdownPresent", "Tasks"}));
    EXPECT_EQ(root.value("Format"), QStringLiteral("Some Type"));
    EXPECT_EQ(root.value("MajorVerion").toLongLong(), 1);
    EXPECT_EQ(root.value("MinorVersion").toLongLong(), 0);
    // toBool would also accept a number or text, so the stored type is checked before the value.
    EXPECT_EQ(root.value("ShowCountdownPast").typeId(), QMetaType::Bool);
    EXPECT_TRUE(root.value("ShowCountdownPast").toBool());
    EXPECT_FALSE(root.value("ShowCountdownPresent").toBool());
    EXPECT_EQ(root.value("PlatformValues").toMap(), platformValues);

    const QVariantMap task = root.value("Tasks").toList().at(0).toMap();
    EXPECT_EQ(task.keys(), (QStringList{"DayData", "Name", "StartDate", "TargetRanges"}));
    // Stored as 00:00 GMT of the calendar day, the form that the time-zone test below expects to
    // read back as the same day.
    EXPECT_EQ(task.value("StartDate").toDateTime(), QDateTime(QDate(2007, 1, 10), QTime(0, 0), Qt::UTC));
    // Day 0 and day 6 carry range marks, days 2 and 5 completions.
    EXPECT_EQ(task.value("DayData").toByteArray().left(32), dayData({2, 0, 1, 0, 0, 1, 2, 0}));
    // Four bytes per record: 120 records make 480 bytes, and the 32 bytes compared above are the
    // first eight. In those records 1 is the completion and 2 the range mark.
    EXPECT_EQ(task.value("DayData").toByteArray().size(), 120 * 4);
    const QVariantList ranges = task.value("TargetRanges").toList();
    ASSERT_EQ(ranges.size(), 2);
    EXPECT_EQ(ranges[0].toMap(), rangeDictionary(6, 1, 2, false)); // latest start first
    EXPECT_EQ(ranges[1].toMap(), rangeDictionary(0, 3, 5, true));

    // Without platform values there is no such key.
    EXPECT_FALSE(PropertyListFromXMLData(model->dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value())
                     .toMap()
                     .contains("PlatformValues"));
}

TEST_F(DocumentFileTest, SavingAndReopeningKeepsEverything)
{
    // Four tasks: long records with completions, several ranges and both switches of activity.
    CModel model;
    // The start dates run from 1 March to 22 June 2006, more than 200 days before today, which
    // leaves room for the range at day 100. The numbers vary with i, so tasks that were swapped or
    // merged would not compare equal.
    for (int i = 0; i < 4; ++i) {
        auto task = std::make_shared<CTask>(QStringLiteral("Task %1 \u2713").arg(i), CFixedDate(2006, 3 + i, 1 + i * 7),
                                            CTask::targetRangeInfoWithFirstTargetOffset(1 + i, 4 + i, true));
        for (unsigned day = 0; day < task->dayCount(); day += 3 + i)
            task->setCompletionForDayOffset(true, day);
        task->addTargetRangeWithStartDayOffset(40 + i, 0, 10, i % 2 == 0);
        task->addTargetRangeWithStartDayOffset(100, 2, 2, true);
        model.addTask(task);
    }
    model.toggleCountdownFuture();
    model.toggleCountdownPresent();

    // A null pointer for the platform values is allowed in both directions: nothing is stored and
    // nothing is handed back.
    const QByteArray first = model.dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value();
    CModel read;
    ASSERT_TRUE(read.loadDataRepresentation(first, CModel::sDocumentTypeName, nullptr).ok());
    // Areas and countdowns are not stored: they come out the same because they are recomputed.
    EXPECT_TRUE(sameModel(model, read));
    EXPECT_EQ(read.dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value(), first);
}

TEST_F(DocumentFileTest, ReadsTheOldTextForm)
{
    platform::ScopedLogCapture log;
    CModel model;
    QVariantMap platformValues;
    const auto result =
        model.loadDataRepresentation(fixture("text_form.trevance"), CModel::sDocumentTypeName, &platformValues);
    ASSERT_TRUE(result.ok()) << result.errorString().toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Cannot read non-XML property list dates!")));
    EXPECT_TRUE(model.showCountdownPast());
    EXPECT_FALSE(model.showCountdownPresent());
    EXPECT_TRUE(model.showCountdownFuture());
    EXPECT_EQ(platformValues.value("PlatformDesktop").toMap().value("WindowFrame"),
              QStringLiteral("10 20 300 400 0 0 1024 768 "));
    ASSERT_EQ(model.tasksCount(), 2u);

    const CTask& first = *model.taskAtIndex(0);
    EXPECT_EQ(first.name(), QStringLiteral("Morning run"));
    EXPECT_TRUE(first.startDate().isEqualToDate(kToday)); // dates of the text form are not read
    // The six records come from the file. Loading does not fill the task up to the 120 records
    // that a new task starting today has.
    ASSERT_EQ(first.dayCount(), 6u);
    EXPECT_EQ(first.completionForDayOffset(1), true);
    EXPECT_EQ(first.completionForDayOffset(4), true);
    EXPECT_EQ(first.completionForDayOffset(2), false);
    ASSERT_EQ(first.targetRanges().size(), 2u);
    EXPECT_EQ(first.targetRanges()[0], CTargetRange(3, 1, 2, false)); // "Active" = "256": its low byte is 0
    EXPECT_EQ(first.targetRanges()[1], CTargetRange(0, 2, 4, true));  // no "Active": YES
    EXPECT_TRUE(first.hasTargetRangeForDayOffset(3));
    EXPECT_FALSE(first.hasTargetRangeForDayOffset(5)); // the mark bit of the file is rewritten
    // An inactive range gives its days area 5, which CModel paints light gray.
    EXPECT_EQ(first.targetAreaForDayOffset(3), 5);

    const CTask& second = *model.taskAtIndex(1);
    EXPECT_EQ(second.name(), QStringLiteral("Call \"home\""));
    EXPECT_EQ(second.dayCount(), 2u); // DayData given as property-list text
    EXPECT_TRUE(second.completionForDayOffset(0));
    EXPECT_EQ(second.targetRanges(), (std::vector<CTargetRange>{CTargetRange(0, 7, 9, false)}));
}

TEST_F(DocumentFileTest, RefusesOnlyFormatVersionsFromTwoOn)
{
    // Both numbers are variants because a property list may hold them as integer, real or text.
    // The major one decides alone: 1.9 opens, and so does a minor version of x.
    const struct {
        const char* name;
        // The fraction is cut off, so 1.5 counts as 1 and opens while 2.5 counts as 2 and does
        // not. Text is converted too, even with blanks around the 2. The value 2^64 - 1 would be
        // -1 as a signed 64-bit number and open like -3, so it has to be seen as a large one.
        QVariant major; // invalid: no key
        QVariant minor;
        bool opens;
    } cases[] = {
        {"version 1.0", 1, 0, true},
        {"version 1.9", 1, 9, true},
        {"no version", QVariant(), QVariant(), true},
        {"version 0", 0, 0, true},
        {"version -3", -3, 0, true},
        {"version 1 as text", QStringLiteral("1"), QStringLiteral("x"), true},
        {"version 2", 2, 0, false},
        {"version 2 as text", QStringLiteral(" 2 "), 0, false},
        {"version 1.5 truncated", 1.5, 0, true},
        {"version 2.5", 2.5, 0, false},
        {"version 2^64 - 1", QVariant::fromValue(~qulonglong(0)), 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QVariantMap root = documentDictionary({taskDictionary()});
        // Both keys are taken out first, so the case without versions really has none and the
        // others have just what the table says.
        root.remove("MajorVerion");
        root.remove("MinorVersion");
        if (c.major.isValid())
            root.insert("MajorVerion", c.major);
        if (c.minor.isValid())
            root.insert("MinorVersion", c.minor);

        CModel model;
        // Opened or refused, the model ends with one task, and its name tells which happened: Kept
        // is the old one, Walk the one from the file.
        model.addTask(std::make_shared<CTask>(QStringLiteral("Kept"), kToday, CTask::defaultTargetRangeInfo()));
        platform::ScriptedAlertPresenter alerts;
        const auto result = trevance::readDocumentData(model, xml(root), CModel::sDocumentTypeName);
        EXPECT_EQ(result.ok(), c.opens) << result.errorString().toStdString();
        ASSERT_EQ(model.tasksCount(), 1u);
        if (c.opens) {
            EXPECT_EQ(alerts.presentationCount(), 0u);
            EXPECT_EQ(model.taskAtIndex(0)->name(), QStringLiteral("Walk"));
            continue;
        }
        EXPECT_FALSE(result.errorString().isEmpty());
        // The user has seen the reason by now, and this flag lets the caller avoid showing it a
        // second time.
        EXPECT_TRUE(result.alreadyShown());
        EXPECT_EQ(model.taskAtIndex(0)->name(), QStringLiteral("Kept")); // the task list is left as it was
        ASSERT_EQ(alerts.presentationCount(), 1u);
        const platform::ScriptedAlertPresenter::Presentation& shown = alerts.last();
        EXPECT_FALSE(shown.sheet);
        EXPECT_EQ(shown.alert.style, platform::AlertStyle::Critical);
        EXPECT_EQ(shown.alert.title, QStringLiteral("Incompatible File Version"));
        EXPECT_EQ(shown.alert.message,
                  QStringLiteral("The format of this file is more recent than this version of the application can "
                                 "read. To open this file you must upgrade the application."));
        EXPECT_EQ(shown.alert.buttonTitles(), QStringList{QStringLiteral("OK")});
    }
}

TEST_F(DocumentFileTest, OtherRefusalsShowNoAlert)
{
    const struct {
        const char* name;
        QByteArray data;
        QString type;
        platform::ErrorKind error;
    } cases[] = {
        {"another type", xml(documentDictionary({})), QStringLiteral("Some Other Document"),
         platform::ErrorKind::WrongType},
        {"not a property list", QByteArray("\x89PNG\r\n\x1a\n", 8), CModel::sDocumentTypeName,
         platform::ErrorKind::Unreadable},
        {"an invalid task", xml(documentDictionary({without(taskDictionary(), "Name")})), CModel::sDocumentTypeName,
         platform::ErrorKind::Unreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::ScriptedAlertPresenter alerts;
        CModel model;
        // The same data goes through the model first, where the kind of error can be seen, and
        // then through readDocumentData, which turns it into a message and leaves the showing to
        // its caller.
        EXPECT_EQ(model.loadDataRepresentation(c.data, c.type, nullptr).kind(), c.error);
        const auto result = trevance::readDocumentData(model, c.data, c.type);
        EXPECT_FALSE(result.ok());
        EXPECT_FALSE(result.errorString().isEmpty());
        EXPECT_FALSE(result.alreadyShown());
        EXPECT_EQ(alerts.presentationCount(), 0u);
    }
}

TEST_F(DocumentFileTest, PlatformValuesAreMergedAndTheFrameKept)
{
    QVariantMap root = documentDictionary({});
    root.insert(
        "PlatformValues",
        QVariantMap{{"PlatformDesktop", QVariantMap{{"WindowFrame", kFrame}}}, {"PlatformOther", QStringLiteral("x")}});
    CModel model;
    // Loading merges into the caller's map: Before stays, PlatformDesktop is added, and
    // PlatformOther goes from 2 to the x of the file.
    QVariantMap platformValues{{"Before", 1}, {"PlatformOther", 2}};
    ASSERT_TRUE(model.loadDataRepresentation(xml(root), CModel::sDocumentTypeName, &platformValues).ok());
    EXPECT_EQ(platformValues.keys(), (QStringList{"Before", "PlatformDesktop", "PlatformOther"}));
    EXPECT_EQ(platformValues.value("PlatformOther"), QStringLiteral("x"));
    EXPECT_EQ(trevance::readDocumentData(model, xml(root), CModel::sDocumentTypeName).value(), kFrame);

    // Without a frame, or with one of the wrong kind, there is none to restore.
    EXPECT_FALSE(trevance::readDocumentData(model, xml(documentDictionary({})), CModel::sDocumentTypeName).value());
    root.insert("PlatformValues", QVariantMap{{"PlatformDesktop", QVariantMap{{"WindowFrame", 5}}}});
    EXPECT_FALSE(trevance::readDocumentData(model, xml(root), CModel::sDocumentTypeName).value());
    root.insert("PlatformValues", QStringLiteral("garbage"));
    EXPECT_TRUE(trevance::readDocumentData(model, xml(root), CModel::sDocumentTypeName).ok());
    EXPECT_FALSE(
        trevance::documentData(model, CModel::sDocumentTypeName, std::nullopt).value().contains("PlatformValues"));
}

TEST_F(DocumentFileTest, DayDataOfTenBytesReadsAsTwoRecords)
{
    // Records take four bytes and a remainder is dropped without an error: 10 bytes give 2 records
    // with 2 bytes left over, 3 bytes give none. No bytes at all still make a valid task, one
    // without days.
    for (const auto& [bytes, records] : {std::pair{0, 0u}, {3, 0u}, {4, 1u}, {7, 1u}, {10, 2u}, {12, 3u}}) {
        SCOPED_TRACE(bytes);
        QByteArray data(bytes, '\0');
        // Byte 7 is the last of the second record, which takes bytes 4 to 7. A 1 there is the
        // completion, so a record is stored with its highest byte first.
        if (bytes >= 8)
            data[7] = 1; // the second record is completed
        const auto task = CTask::taskWithPropertyListRepresentation(with(taskDictionary(), "DayData", data));
        ASSERT_TRUE(task.ok()) << task.errorString().toStdString();
        EXPECT_EQ(task.value()->dayCount(), records);
        if (records >= 2) {
            EXPECT_TRUE(task.value()->completionForDayOffset(1));
        }
    }
}

// Start days read in the zone the child process switches to. Failures go to standard error.
[[noreturn]] void readStartDaysIn(const char* zone)
{
    ::setenv("TZ", zone, 1);
    ::tzset();
    // Test assertions made in a child process do not reach the parent, so failures are counted and
    // become the exit code.
    int failures = 0;
    const auto expectDay = [&](const QDateTime& instant, const CFixedDate& expected) {
        const auto task = CTask::taskWithPropertyListRepresentation(with(taskDictionary(), "StartDate", instant));
        if (!task.ok() || !task.value()->startDate().isEqualToDate(expected)) {
            std::fprintf(stderr, "%s: %s read as %s, expected %s\n", zone, qPrintable(instant.toString(Qt::ISODate)),
                         task.ok() ? qPrintable(task.value()->startDate().description()) : "an error",
                         qPrintable(expected.description()));
            ++failures;
        }
    };
    // A northern winter day, a summer day, the change to summer time in Europe, the change back in
    // the United States, and the last day of the year, where one day too many also changes the
    // year.
    for (const CFixedDate& day : {CFixedDate(2007, 1, 10), CFixedDate(2007, 7, 10), CFixedDate(2007, 3, 25),
                                  CFixedDate(2007, 11, 4), CFixedDate(2007, 12, 31)}) {
        // In Los Angeles this instant is still the day before, 16:00 in winter, so a reader that
        // took the local day would be one day short.
        expectDay(day.GMTDate(), day); // as this application writes
        // Midnight of standard time, as older versions wrote: in summer an hour after midnight.
        const QDateTime midnight = day.date();
        // Berlin on 10 July: local midnight is 22:00 GMT on the 9th, and the added 3600 seconds
        // make it 23:00, which must still read as the 10th. Taking the GMT day alone would fail
        // here. Outside daylight saving time the offset is 0.
        expectDay(midnight.addSecs(QTimeZone::systemTimeZone().daylightTimeOffset(midnight)), day);
    }
    // _exit flushes no streams, so this is done by hand. It also skips the exit handlers and
    // static destructors of the copied test process.
    std::fflush(stderr);
    ::_exit(failures == 0 ? 0 : 1);
}

class StartDateInTimeZone : public TodayFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(StartDateInTimeZone, MidnightGMTIsTheSameCalendarDay)
{
    EXPECT_EXIT(readStartDaysIn(GetParam()), ::testing::ExitedWithCode(0), "");
}

// The zones reach from 11 hours behind GMT in Pago Pago to 14 ahead in Kiritimati. Sao Paulo and
// Lord Howe have their summer in January, and Lord Howe moves its clocks by half an hour, so an
// offset fixed at one hour would not do.
INSTANTIATE_TEST_SUITE_P(EastAndWest, StartDateInTimeZone,
                         ::testing::Values("UTC", "America/New_York", "America/Los_Angeles", "Pacific/Pago_Pago",
                                           "America/Sao_Paulo", "Europe/London", "Europe/Berlin", "Asia/Tokyo",
                                           "Australia/Lord_Howe", "Pacific/Kiritimati"));

} // namespace
