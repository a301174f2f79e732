#pragma once

#include "trevance/model/TaskComparator.h"

#include <QString>

class CFixedDate;
class CTask;

namespace trevance {

// What a task is sorted by, made once per task and compared lexicographically, so that every
// order is a total order: ties end at the ordinal, a NaN score sorts after every number.
//
// The score orders put the tasks active today first, in the order of the score; then the tasks
// that have not started, earliest start first; then the inactive ones, longest since their last
// completion first. The name order compares character codes.
class TaskSortKey {
public:
    static TaskSortKey forComparator(const CTask& task, TaskComparator comparator, const CFixedDate& today);
    // A trevance::ScoreType; any other value: the ordinal alone.
    static TaskSortKey forScoreType(const CTask& task, int scoreType, const CFixedDate& today);
    static TaskSortKey forName(const CTask& task);
    static TaskSortKey forOrdinal(const CTask& task);

    // A trevance::ComparisonResult: ascending when this key sorts first.
    int compare(const TaskSortKey& other) const;
    friend bool operator<(const TaskSortKey& a, const TaskSortKey& b) { return a.compare(b) < 0; }

private:
    enum Group { ActiveToday, NotStarted, Inactive };

    explicit TaskSortKey(unsigned ordinal) : mOrdinal(ordinal) {}
    void setScore(float score);

    Group mGroup = ActiveToday;
    bool mUnordered = false; // a NaN score
    float mScore = 0;        // ascending
    int mStartDay = 0;       // day number of the start, for tasks not started
    QString mName;
    unsigned mOrdinal;
};

} // namespace trevance
