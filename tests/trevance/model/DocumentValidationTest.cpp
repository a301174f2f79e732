// Files are outside input: every malformed one is refused with a message, every oddity the
// format tolerates gets its defined value, and nothing read reaches an assertion.
#include "platform/services/Log.h"
#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/DocumentLimits.h"

#include <cmath>
#include <limits>
#include <memory>

namespace {

using namespace doctest;

// A one-element task list, so any message about this task reads "Task 1".
QByteArray documentWithTask(const QVariantMap& task)
{
    return xml(documentDictionary({task}));
}

// Replaces the whole "TargetRanges" list with the one range, so messages speak of "Target range 1"
// and no other range can fill in for a bad one.
QByteArray documentWithRange(const QVariantMap& range)
{
    return documentWithTask(with(taskDictionary(), "TargetRanges", QVariantList{range}));
}

// In the text form an unquoted value such as 1x or -1 reaches the reader as a string, which
// exercises the parsing of numbers from text that the XML builders bypass. `fields` must hold
// complete entries, each ended by a semicolon, because the closing braces follow directly. The
// DayData is eight bytes, two records.
QByteArray textFormRange(const char* fields)
{
    return QByteArray("{ MajorVerion = 1; Tasks = ( { Name = Walk; DayData = <00000000 00000000>; "
                      "TargetRanges = ( { ")
        + fields + " } ); } ); }";
}

// Opening and closing tags balance, so depth is the only fault. The plist's dictionary adds a
// level of its own, so `depth` is not quite the total.
QByteArray deeplyNested(int depth)
{
    return QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>Tasks</key>")
        + QByteArray("<array>").repeated(depth) + QByteArray("</array>").repeated(depth) + "</dict></plist>\n";
}

// A document of `count` tasks that each start so long ago that they grow to the largest record
// count allowed for one task.
QByteArray documentOfOldTasks(int count, const CFixedDate& today)
{
    // 36600 - 120 gives a start 36480 days back, the earliest the reader accepts. The cast is
    // applied before the minus, so the negation happens on a signed number.
    const QDateTime start = today.addDays(-int(trevance::kMaximumTaskDayCount - 120)).GMTDate();
    QVariantList tasks;
    for (int i = 0; i < count; ++i)
        tasks.append(with(with(taskDictionary(), "StartDate", start), "DayData", QByteArray()));
    // DayData is empty in each task, so a limit on the document's total can only trip if the
    // reader counts the records the tasks will grow to, not the few bytes stored.
    return xml(documentDictionary(tasks));
}

// Two ways into the same `loadDataRepresentation`: `load` for input that should fail, with a check
// that the model survived, and `loaded` for input that should succeed. Dates in the tests are
// reckoned from `kToday`, which the limits on start dates are measured against.
class DocumentValidationTest : public TodayFixture {
protected:
    // Loads into a model that holds one task already and reports whether that task stayed.
    platform::Result<void> load(const QByteArray& data, bool* unchanged)
    {
        // The model must not be empty beforehand: a failed load that had already cleared or partly
        // replaced the tasks would otherwise go unnoticed.
        CModel model;
        // Held here as well, so the later comparison is of pointers: an equal copy of the task put
        // in its place would count as a change.
        auto kept = std::make_shared<CTask>(QStringLiteral("Kept"), kToday, CTask::defaultTargetRangeInfo());
        model.addTask(kept);
        // Gives the settings a state to lose too. The final check expects this flag to be on, so a
        // refused file that still reset the switches is caught.
        model.toggleCountdownFuture();
        const platform::Result<void> result = model.loadDataRepresentation(data, CModel::sDocumentTypeName, nullptr);
        *unchanged = model.tasksCount() == 1 && model.taskAtIndex(0) == kept && model.showCountdownFuture();
        return result;
    }

    // The expectation only records a failure, since gtest's fatal assertions cannot be used in a
    // function that returns a value. The model comes back even after a failed load, which is why
    // tests assert the task count before they index into it.
    std::unique_ptr<CModel> loaded(const QByteArray& data)
    {
        auto model = std::make_unique<CModel>();
        const platform::Result<void> result = model->loadDataRepresentation(data, CModel::sDocumentTypeName, nullptr);
        EXPECT_TRUE(result.ok()) << result.errorString().toStdString();
        return model;
    }
};

// Each row starts from a well-formed document and spoils one thing, so the message shows which
// check refused it. Tasks and ranges are numbered from 1 in messages.
TEST_F(DocumentValidationTest, MalformedFilesAreRefusedWithTheirReason)
{
    // Source for the rows that cut the file short or put invalid bytes into the name.
    const QByteArray valid = documentWithTask(taskDictionary());
    const QDateTime today = kToday.GMTDate();
    // Boundary rows sit one step past the limit: 36601 records against 36600, a start 36481 days
    // back against 36480, 1LL << 32 = 4294967296 against 4294967295. Text in "DayData" is itself
    // parsed as a property list, so "<0000" fails to parse while "(1, 2)" parses but yields an
    // array. The binary row passes its length of 11 because its first byte is zero and would end a
    // plain C string at once.
    const struct {
        const char* name;
        QByteArray data;
        const char* message;
    } cases[] = {
        {"empty", QByteArray(), "The data is empty"},
        {"truncated XML", valid.left(valid.size() / 2), "Line "},
        {"truncated before the root", valid.left(60), "no property list"},
        {"not UTF-8 in XML", QByteArray(valid).replace("Walk", "W\xFF\xFEk"), "not UTF-8"},
        {"not UTF-8 in the text form", "{ Tasks = ( { Name = \"\xC3\x28\"; } ); }", "not UTF-8"},
        {"binary bytes", QByteArray("\x00\x01\x02\x03garbage", 11), "no property list"},
        {"text that is no property list", "Dear diary, today I ran.", "no property list"},
        {"nesting deeper than 512", deeplyNested(600), "nests deeper than 512"},
        {"root is an array", xml(QVariantList{taskDictionary()}), "an array, not a dictionary"},
        {"root is a string", "\"Tasks\"", "a string, not a dictionary"},
        {"MajorVerion of the wrong kind", xml(with(documentDictionary({}), "MajorVerion", QByteArray("2"))),
         "\"MajorVerion\" is data"},
        {"MajorVerion text that is no number", "{ MajorVerion = two; }", "\"MajorVerion\" is a string"},
        {"MajorVerion NaN", xml(with(documentDictionary({}), "MajorVerion", std::nan(""))),
         "\"MajorVerion\" is the real number nan, not an integer."},
        {"a name longer than the bound",
         documentWithTask(
             with(taskDictionary(), "Name", QString(trevance::kMaximumTaskNameLength + 1, QLatin1Char('n')))),
         "\"Name\" is 16777217 characters long; a name has at most 16777216."},
        {"Tasks of the wrong kind", xml(with(documentDictionary({}), "Tasks", QVariantMap{})),
         "\"Tasks\" is a dictionary, not an array"},
        {"a task that is no dictionary", xml(documentDictionary({taskDictionary(), QStringLiteral("x")})),
         "Task 2 is a string, not a dictionary"},
        {"no Name", documentWithTask(without(taskDictionary(), "Name")), "Task 1 (\"\"): The task has no \"Name\""},
        {"Name of the wrong kind", documentWithTask(with(taskDictionary(), "Name", 5)),
         "\"Name\" is a number, not a string"},
        {"no DayData", documentWithTask(without(taskDictionary(), "DayData")), "has no \"DayData\""},
        {"DayData of the wrong kind", documentWithTask(with(taskDictionary(), "DayData", true)),
         "\"DayData\" is a boolean, not data"},
        {"DayData text that is no property list", documentWithTask(with(taskDictionary(), "DayData", "<0000")),
         "\"DayData\" text is no property list"},
        {"DayData text that is no data", documentWithTask(with(taskDictionary(), "DayData", "(1, 2)")),
         "\"DayData\" is an array, not data"},
        {"DayData of 36,601 records",
         documentWithTask(
             with(taskDictionary(), "DayData", QByteArray(4 * (trevance::kMaximumTaskDayCount + 1), '\0'))),
         "holds 36601 day records; at most 36600"},
        {"a start four centuries back", documentWithTask(with(taskDictionary(), "StartDate", today.addYears(-400))),
         "more than 36480 days before today"},
        {"a start one day too far back",
         documentWithTask(with(taskDictionary(), "StartDate", kToday.addDays(-36481).GMTDate())), "before today"},
        {"a start in year 9999",
         documentWithTask(with(taskDictionary(), "StartDate", QDateTime(QDate(9999, 1, 1), QTime(0, 0), Qt::UTC))),
         "more than 36600 days after today"},
        {"too many records in all", documentOfOldTasks(600, kToday), "day records in all"},
        {"TargetRanges of the wrong kind", documentWithTask(with(taskDictionary(), "TargetRanges", "x")),
         "\"TargetRanges\" is a string, not an array"},
        {"a range that is no dictionary", documentWithTask(with(taskDictionary(), "TargetRanges", QVariantList{1})),
         "Target range 1 of the task is a number"},
        {"no StartDayOffset", documentWithRange(without(rangeDictionary(0, 3, 5, true), "StartDayOffset")),
         "Target range 1: The target range has no \"StartDayOffset\""},
        {"no MaximumDays", documentWithRange(without(rangeDictionary(0, 3, 5, true), "MaximumDays")),
         "has no \"MaximumDays\""},
        {"a negative offset", documentWithRange(with(rangeDictionary(0, 3, 5, true), "StartDayOffset", -1)),
         "\"StartDayOffset\" -1 is outside 0 to 4294967295"},
        {"an offset beyond 32 bits", documentWithRange(with(rangeDictionary(0, 3, 5, true), "MinimumDays", 1LL << 32)),
         "\"MinimumDays\" 4294967296 is outside"},
        {"an offset that is a boolean", documentWithRange(with(rangeDictionary(0, 3, 5, true), "MinimumDays", true)),
         "\"MinimumDays\" is a boolean, not a number"},
        {"an offset that is NaN", documentWithRange(with(rangeDictionary(0, 3, 5, true), "MaximumDays", std::nan(""))),
         "\"MaximumDays\" is no whole number"},
        {"Active of the wrong kind", documentWithRange(with(rangeDictionary(0, 3, 5, true), "Active", QVariantList{})),
         "\"Active\" is an array, not a flag"},
        {"a text offset that is no number", textFormRange("StartDayOffset = 1x; MinimumDays = 1; MaximumDays = 2;"),
         "\"StartDayOffset\" \"1x\" is no whole number"},
        {"a text offset that is negative", textFormRange("StartDayOffset = 0; MinimumDays = -1; MaximumDays = 2;"),
         "\"MinimumDays\" \"-1\" is no whole number from 0 to 4294967295"},
        {"a text flag that is no number",
         textFormRange("StartDayOffset = 0; MinimumDays = 1; MaximumDays = 2; Active = YES;"),
         "\"Active\" is \"YES\", not a flag"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as false so that the check below passes only if `load` really found the model
        // intact.
        bool unchanged = false;
        const platform::Result<void> result = load(c.data, &unchanged);
        EXPECT_EQ(result.kind(), platform::ErrorKind::Unreadable);
        // A substring is enough, so rows can leave out the prefix that names the task or range.
        // For the truncated XML it shows only that a line is reported, not which one.
        EXPECT_TRUE(result.errorString().contains(QString::fromUtf8(c.message))) << result.errorString().toStdString();
        EXPECT_TRUE(unchanged);
    }
}

// Counterpart to the refusals: the same bounds, met exactly, must load. A limit changed by one
// breaks either this test or the table above.
TEST_F(DocumentValidationTest, TheLimitsThemselvesAreAccepted)
{
    // The largest task: 36,600 records from the earliest start allowed; and the latest start.
    const auto old = loaded(documentWithTask(with(with(taskDictionary(), "StartDate", kToday.addDays(-36480).GMTDate()),
                                                  "DayData", QByteArray(4 * trevance::kMaximumTaskDayCount, '\0'))));
    ASSERT_EQ(old->tasksCount(), 1u);
    EXPECT_EQ(old->taskAtIndex(0)->dayCount(), trevance::kMaximumTaskDayCount);
    // The records already run from day 0, 36480 days ago, to day 36599, which is 119 days after
    // today. The daily update must not push a task at the limit past it.
    old->updateForCurrentDate();
    EXPECT_EQ(old->taskAtIndex(0)->dayCount(), trevance::kMaximumTaskDayCount);
    EXPECT_EQ(
        loaded(documentWithTask(with(taskDictionary(), "StartDate", kToday.addDays(36600).GMTDate())))->tasksCount(),
        1u);
    // As many tasks of the largest size as the document allows.
    const int fitting = int(trevance::kMaximumDocumentDayCount / trevance::kMaximumTaskDayCount);
    // The integer division rounds down, so these tasks stay within the total, whereas the 600 in
    // the refusal table exceed it.
    EXPECT_EQ(loaded(documentOfOldTasks(fitting, kToday))->tasksCount(), unsigned(fitting));
    // The longest name, kept whole.
    const QString longest(trevance::kMaximumTaskNameLength, QChar(0x0301));
    // U+0301 takes two bytes in UTF-8, so this name of 16777216 characters needs 33554432 bytes. A
    // bound applied to bytes would refuse it, and one that cut the text would fail the comparison
    // below.
    const auto named = loaded(documentWithTask(with(taskDictionary(), "Name", longest)));
    ASSERT_EQ(named->tasksCount(), 1u);
    EXPECT_EQ(named->taskAtIndex(0)->name(), longest);
}

TEST_F(DocumentValidationTest, OdditiesGetTheirDefinedValues)
{
    // Each call loads a fresh model from a document without tasks, so no switch value carries over
    // from the previous one.
    const auto switches = [&](const QVariant& value) {
        const auto model = loaded(xml(with(documentDictionary({}), "ShowCountdownPast", value)));
        return model->showCountdownPast();
    };
    EXPECT_TRUE(switches(true));
    // Text is read more leniently here than in a target range, where "YES" for "Active" refuses
    // the file.
    EXPECT_TRUE(switches(QStringLiteral("YES")));
    EXPECT_TRUE(switches(2));
    EXPECT_FALSE(switches(QStringLiteral("0")));
    EXPECT_FALSE(switches(QByteArray("1")));    // another kind counts as missing
    EXPECT_FALSE(switches(QVariantList{true})); // the same
    // A missing switch reads as off and does not fail the load.
    EXPECT_FALSE(loaded(xml(without(documentDictionary({}), "ShowCountdownPresent")))->showCountdownPresent());

    // No "Tasks": a document without tasks.
    EXPECT_EQ(loaded(xml(without(documentDictionary({}), "Tasks")))->tasksCount(), 0u);

    // A "StartDate" that is no date is logged and read as today.
    for (const QVariant& start : {QVariant(QStringLiteral("2007-01-01 00:00:00 +0000")), QVariant(5), QVariant()}) {
        SCOPED_TRACE(start.toString().toStdString());
        // Created anew for each value, so the lines of one pass cannot satisfy the next.
        platform::ScopedLogCapture log;
        QVariantMap task = taskDictionary();
        // The invalid QVariant stands for a missing key: it removes "StartDate" instead of storing
        // an empty value.
        if (start.isValid())
            task.insert("StartDate", start);
        else
            task.remove("StartDate");
        const auto model = loaded(documentWithTask(task));
        ASSERT_EQ(model->tasksCount(), 1u);
        EXPECT_TRUE(model->taskAtIndex(0)->startDate().isEqualToDate(kToday));
        // Compares the whole list, so a second line or a different warning fails too. A missing
        // date logs the same line as one of the wrong kind.
        EXPECT_EQ(log.lines(), QStringList{QStringLiteral("Cannot read non-XML property list dates!")});
    }

    // No ranges, or an empty list: the default range from day 0.
    for (const QVariantMap& task :
         {without(taskDictionary(), "TargetRanges"), with(taskDictionary(), "TargetRanges", QVariantList{})}) {
        const auto model = loaded(documentWithTask(task));
        EXPECT_EQ(model->taskAtIndex(0)->targetRanges(), (std::vector<CTargetRange>{CTargetRange(0, 3, 5, true)}));
    }

    // Empty DayData: a task without records, which the day update then grows.
    const auto empty = loaded(documentWithTask(with(taskDictionary(), "DayData", QByteArray())));
    // Loading alone adds no records; growth waits for the update.
    EXPECT_EQ(empty->taskAtIndex(0)->dayCount(), 0u);
    empty->updateForCurrentDate();
    EXPECT_EQ(empty->taskAtIndex(0)->dayCount(), 122u);
    // With no records at load time there was no day 0 to mark, so the mark has to appear once the
    // update creates that record.
    EXPECT_TRUE(empty->taskAtIndex(0)->hasTargetRangeForDayOffset(0));

    // Only bits 0 and 1 of a word count.
    const auto bits =
        loaded(documentWithTask(with(taskDictionary(), "DayData", QByteArray("\xFF\xFF\xFF\xFC\x00\x00\x00\x05", 8))));
    // Words are big-endian. 0xFFFFFFFC has every bit set except 0 and 1, so the day reads as not
    // completed; 0x00000005 has bit 0 set, which makes day 1 completed, and its bit 2 is ignored.
    EXPECT_FALSE(bits->taskAtIndex(0)->completionForDayOffset(0));
    EXPECT_TRUE(bits->taskAtIndex(0)->completionForDayOffset(1));
}

// Whatever order or overlap the file holds, the loaded ranges come out latest start first, one per
// start day, minimum not above maximum, with the last one starting on day 0.
TEST_F(DocumentValidationTest, TargetRangesAreNormalised)
{
    // 48 bytes are 12 records, days 0 to 11, so a range at day 11 stays and one at day 12 goes.
    // 4000000000 fits the 32-bit field but not a signed int. With no records, starts 3 and 2 both
    // lie beyond the data; the earlier one is kept and moved to day 0, giving (0, 1, 1).
    const struct {
        const char* name;
        QVariantList ranges;
        QByteArray dayData;
        std::vector<CTargetRange> expected;
    } cases[] = {
        {"kept in the writer's order",
         {rangeDictionary(9, 1, 2, false), rangeDictionary(0, 3, 5, true)},
         QByteArray(48, '\0'),
         {CTargetRange(9, 1, 2, false), CTargetRange(0, 3, 5, true)}},
        {"sorted latest start first",
         {rangeDictionary(0, 3, 5, true), rangeDictionary(9, 1, 2, false), rangeDictionary(4, 2, 2, true)},
         QByteArray(48, '\0'),
         {CTargetRange(9, 1, 2, false), CTargetRange(4, 2, 2, true), CTargetRange(0, 3, 5, true)}},
        {"minimum above maximum swapped",
         {rangeDictionary(0, 9, 4, true)},
         QByteArray(48, '\0'),
         {CTargetRange(0, 4, 9, true)}},
        {"one range per start day, the first",
         {rangeDictionary(5, 1, 1, true), rangeDictionary(0, 3, 5, true), rangeDictionary(5, 8, 8, false)},
         QByteArray(48, '\0'),
         {CTargetRange(5, 1, 1, true), CTargetRange(0, 3, 5, true)}},
        {"the earliest moved to day 0",
         {rangeDictionary(8, 2, 3, false), rangeDictionary(4, 1, 2, true)},
         QByteArray(48, '\0'),
         {CTargetRange(8, 2, 3, false), CTargetRange(0, 1, 2, true)}},
        {"ranges beyond the records dropped",
         {rangeDictionary(12, 1, 1, true), rangeDictionary(4000000000u, 1, 1, true), rangeDictionary(11, 2, 2, true),
          rangeDictionary(0, 3, 5, true)},
         QByteArray(48, '\0'),
         {CTargetRange(11, 2, 2, true), CTargetRange(0, 3, 5, true)}},
        {"the first range kept without records",
         {rangeDictionary(3, 6, 7, false), rangeDictionary(2, 1, 1, true)},
         QByteArray(),
         {CTargetRange(0, 1, 1, true)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto model =
            loaded(documentWithTask(with(with(taskDictionary(), "TargetRanges", c.ranges), "DayData", c.dayData)));
        ASSERT_EQ(model->tasksCount(), 1u);
        CTask& task = *model->taskAtIndex(0);
        EXPECT_EQ(task.targetRanges(), c.expected);
        // Marks lie exactly on the range starts, and every date query and edit works.
        for (unsigned day = 0; day < task.dayCount(); ++day) {
            // Worked out from the expected ranges for each day, so a stray mark fails as surely as
            // a missing one. The case without records skips this loop.
            bool starts = false;
            for (const CTargetRange& range : c.expected)
                starts = starts || range.startDayOffset() == day;
            EXPECT_EQ(task.hasTargetRangeForDayOffset(day), starts) << "day " << day;
        }
        const CFixedDate start = task.startDate();
        // Runs from two days before the start to two days past the first day without a record: -2
        // to 13 for 12 records. The cast matters, because against an unsigned count -2 would turn
        // into a huge number and the loop would never run.
        for (int offset = -2; offset < int(task.dayCount()) + 2; ++offset) {
            const CFixedDate date = start.addDays(offset);
            // Results are not compared; the point is that no date, inside or outside the records,
            // makes a call throw. The edit writes a range's own values back, only on marked days
            // after day 0, and comes after the ranges were checked above.
            EXPECT_NO_THROW({
                task.targetAreaForDate(date);
                task.dateOfTargetRangeAfterDate(date);
                task.dateOfTargetRangePriorToDate(date);
                task.targetRangeInfoApplicableToDate(date);
                task.priorityScoreForDate(date);
                task.trevanceScoreForDate(date);
                if (offset > 0 && task.hasTargetRangeForDate(date))
                    task.setTargetRangeInfoForDate(*task.targetRangeInfoForDate(date), date);
            });
        }
        // Comes last because it can add records, and the loops above rely on the day count as
        // loaded.
        EXPECT_NO_THROW(model->updateForCurrentDate());
        EXPECT_NO_THROW(model->sortTasksUsingSelector(trevance::TaskComparator::TrevanceAscending));
    }
}

TEST_F(DocumentValidationTest, NamesXmlCannotCarrySaveToAReadableFile)
{
    // Holds a control character, a high and a low surrogate without partners, and the noncharacter
    // U+FFFE, none of which XML 1.0 allows. Tab, newline and carriage return are allowed, but a
    // parser turns a raw carriage return into a newline, so it survives only if written as a
    // character reference.
    const QString name = QStringLiteral("a") + QChar(0x01) + QStringLiteral("b\rc") + QChar(0xD800)
        + QStringLiteral("d") + QChar(0xFFFE) + QStringLiteral("e\tf\ng") + QChar(0xDC00);
    CModel model;
    model.addTask(std::make_shared<CTask>(name, kToday, CTask::defaultTargetRangeInfo()));
    const QByteArray first = model.dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value();
    ASSERT_FALSE(first.isNull());

    const auto read = loaded(first);
    ASSERT_EQ(read->tasksCount(), 1u);
    const QChar replacement(QChar::ReplacementCharacter);
    // One replacement character for each forbidden one, so the length and the position of the
    // other characters stay the same.
    EXPECT_EQ(read->taskAtIndex(0)->name(),
              QStringLiteral("a") + replacement + QStringLiteral("b\rc") + replacement + QStringLiteral("d")
                  + replacement + QStringLiteral("e\tf\ng") + replacement);
    // Saving again must give identical bytes: the replacement character is legal XML, so the
    // substitution happens once and later saves change nothing.
    EXPECT_EQ(read->dataRepresentationOfType(CModel::sDocumentTypeName, nullptr).value(), first);
}

} // namespace
