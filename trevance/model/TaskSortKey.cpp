/*
 * Builds one comparable key per task and orders keys field by field. Each factory fills only the
 * fields its order needs; the others keep their defaults, compare equal and drop out. Descending
 * orders are made by negating the score, so a single ascending comparison serves them all.
 */
#include "trevance/model/TaskSortKey.h"

#include "trevance/model/CTask.h"
#include "trevance/model/ComparisonResult.h"
#include "trevance/model/ScoreType.h"
#include "trevance/model/TargetArea.h"

#include <cmath>

namespace trevance {

namespace {

template <typename T> int threeWay(const T& a, const T& b)
{
    // Needs only operator<. A NaN would come out the same as every number and make the order
    // inconsistent, which is why setScore keeps NaN out of mScore.
    return a < b ? kOrderedAscending : (b < a ? kOrderedDescending : kOrderedSame);
}

} // namespace

void TaskSortKey::setScore(float score)
{
    mUnordered = std::isnan(score);
    // The zero lets two NaN keys tie here and go on to the later fields.
    mScore = mUnordered ? 0.0f : score;
}

TaskSortKey TaskSortKey::forComparator(const CTask& task, TaskComparator comparator, const CFixedDate& today)
{
    switch (comparator) {
    case TaskComparator::DueDateAscending:
        return forScoreType(task, kScoreDueDate, today);
    case TaskComparator::PriorityDescending:
        return forScoreType(task, kScorePriority, today);
    case TaskComparator::TrevanceAscending:
        return forScoreType(task, kScoreTrevance, today);
    case TaskComparator::NameAscending:
        return forName(task);
    case TaskComparator::OrdinalAscending:
        break;
    }
    return forOrdinal(task);
}

TaskSortKey TaskSortKey::forScoreType(const CTask& task, int scoreType, const CFixedDate& today)
{
    TaskSortKey key(task.ordinal());
    const int area = task.targetAreaForDate(today);
    // Must come before the test against kOverdue: kBeforeStart is 4 and would otherwise pass as
    // inactive.
    if (area == kBeforeStart) {
        key.mGroup = NotStarted;
        key.mStartDay = task.startDate().dayNumber();
    } else if (area > kOverdue) {
        // The larger countdown first, whatever the score type.
        key.mGroup = Inactive;
        key.setScore(-static_cast<float>(task.countdownForDate(today)));
    } else {
        switch (scoreType) {
        case kScoreDueDate:
            // Negated so that the larger countdown sorts first: 5 becomes -5, which is below the
            // -2 of a countdown of 2.
            key.setScore(-static_cast<float>(task.countdownForDate(today)));
            break;
        case kScorePriority:
            key.setScore(-task.priorityScoreForDate(today));
            break;
        case kScoreTrevance:
            key.setScore(task.trevanceScoreForDate(today));
            break;
        default:
            break;
        }
    }
    return key;
}

TaskSortKey TaskSortKey::forName(const CTask& task)
{
    TaskSortKey key(task.ordinal());
    key.mName = task.name();
    return key;
}

TaskSortKey TaskSortKey::forOrdinal(const CTask& task)
{
    return TaskSortKey(task.ordinal());
}

int TaskSortKey::compare(const TaskSortKey& other) const
{
    // The group decides before any score, since scores of different groups do not measure the same
    // thing.
    if (const int c = threeWay(mGroup, other.mGroup))
        return c;
    if (const int c = threeWay(mUnordered, other.mUnordered))
        return c;
    if (const int c = threeWay(mScore, other.mScore))
        return c;
    if (const int c = threeWay(mStartDay, other.mStartDay))
        return c;
    if (const int c = mName.compare(other.mName, Qt::CaseSensitive))
        return c < 0 ? kOrderedAscending : kOrderedDescending;
    // Keys return kOrderedSame only when the ordinals are equal too.
    return threeWay(mOrdinal, other.mOrdinal);
}

} // namespace trevance
