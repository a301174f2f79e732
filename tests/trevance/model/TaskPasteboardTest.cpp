/*
 * Checks that tasks survive a trip through pasteboard data and that unsuitable data is refused
 * with a telling message. Tasks are written as an XML property list whose top is an array, and are
 * read back into new CTask objects in the same order. Reading yields either the tasks or an error
 * text, so ok() is tested before the value is used.
 */
#include "trevance/model/TaskPasteboard.h"

#include "tests/trevance/DocumentTestSupport.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/model/CTask.h"

#include <memory>

namespace {

using namespace doctest;

class TaskPasteboardTest : public TodayFixture {};

TEST_F(TaskPasteboardTest, TasksReadBackInOrder)
{
    trevance::TaskList tasks;
    for (const char* name : {"Zeta", "Alpha", "Mu"}) {
        // The list grows as it is filled, so the starts are today, 40 days ago and 80 days ago.
        // The names are not in alphabetical order, so a reader that sorted them would be noticed.
        auto task = std::make_shared<CTask>(QString::fromUtf8(name), kToday.addDays(-int(tasks.size()) * 40),
                                            CTask::defaultTargetRangeInfo());
        task->setCompletionForDayOffset(true, 3);
        task->addTargetRangeWithStartDayOffset(20, 0, 1, false);
        tasks.push_back(task);
    }
    const QByteArray data = trevance::tasksPasteboardData(tasks);
    ASSERT_FALSE(data.isNull());
    EXPECT_EQ(PropertyListFromXMLData(data).typeId(), QMetaType::QVariantList);
    EXPECT_TRUE(data.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"));

    const auto read = trevance::tasksFromPasteboardData(data);
    ASSERT_TRUE(read.ok()) << read.errorString().toStdString();
    ASSERT_EQ(read.value().size(), tasks.size());
    for (std::size_t i = 0; i < tasks.size(); ++i) {
        // Equal contents in different objects: a pasted task must not be the very task that was
        // copied.
        EXPECT_NE(read.value()[i], tasks[i]);
        EXPECT_TRUE(sameTask(*tasks[i], *read.value()[i])) << "task " << i;
    }
    // Writing what was read has to give the same bytes.
    EXPECT_EQ(trevance::tasksPasteboardData(read.value()), data);

    // An empty array is valid and gives no tasks, unlike the null data refused in the next test.
    const auto none = trevance::tasksFromPasteboardData(trevance::tasksPasteboardData({}));
    ASSERT_TRUE(none.ok());
    EXPECT_TRUE(none.value().empty());
}

TEST_F(TaskPasteboardTest, ContentsAreValidatedAsFilesAre)
{
    const struct {
        const char* name;
        QByteArray data;
        const char* message;
    } cases[] = {
        {"nothing", QByteArray(), "no property list"},
        {"plain text", "Walk\nRun\n", "no property list"},
        {"a dictionary", xml(taskDictionary()), "a dictionary, not an array"},
        {"an element that is no task", xml(QVariantList{taskDictionary(), 3}), "Task 2 is a number"},
        {"a task without a name", xml(QVariantList{without(taskDictionary(), "Name")}), "has no \"Name\""},
        {"a start centuries back",
         xml(QVariantList{with(taskDictionary(), "StartDate", QDateTime(QDate(1500, 1, 1), QTime(0, 0), Qt::UTC))}),
         "days before today"},
        {"a range of the wrong kind",
         xml(QVariantList{with(taskDictionary(), "TargetRanges",
                               QVariantList{rangeDictionary(0, 1, 2, true), QStringLiteral("x")})}),
         "Target range 2 of the task is a string"},
    };
    // Only a part of each message is compared. Positions in it count from 1, so the 3 after the
    // dictionary is task 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto read = trevance::tasksFromPasteboardData(c.data);
        ASSERT_FALSE(read.ok());
        EXPECT_TRUE(read.errorString().contains(QString::fromUtf8(c.message))) << read.errorString().toStdString();
    }

    // The old text form reads too, and its ranges are normalised like a file's.
    const auto text = trevance::tasksFromPasteboardData(
        "( { Name = Walk; DayData = <00000001 00000000 00000000>; TargetRanges = ( { StartDayOffset = 2; "
        "MinimumDays = 5; MaximumDays = 1; } ); } )");
    ASSERT_TRUE(text.ok()) << text.errorString().toStdString();
    ASSERT_EQ(text.value().size(), 1u);
    // Three groups of four bytes in DayData make three days.
    EXPECT_EQ(text.value()[0]->dayCount(), 3u);
    // The range moves from day 2 to day 0, the bounds 5 and 1 change places, and the absent active
    // flag reads as true.
    EXPECT_EQ(text.value()[0]->targetRanges(), (std::vector<CTargetRange>{CTargetRange(0, 1, 5, true)}));
}

} // namespace
