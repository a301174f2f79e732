/*
 * Counts destructor calls per entry id to show that a display_list deletes what its entries vector
 * holds, once each, while keyed_entries only refers to objects and deletes none.
 */
#include "kelmora_base/devices/gl/display_list.h"

#include <gtest/gtest.h>
#include <map>

namespace kelmora {
namespace {

class counted_entry : public display_list::list_entry {
public:
    counted_entry(std::map<int, int>& deaths, int id) : deaths_(deaths), id_(id) {}
    ~counted_entry() override { ++deaths_[id_]; }

private:
    std::map<int, int>& deaths_;
    int id_;
};

TEST(DisplayList, DeletesEachEntryOfItsVectorOnceAndNoneOnlyInItsMap)
{
    std::map<int, int> deaths;
    counted_entry outside(deaths, 99);
    {
        display_list list;
        for (int id = 0; id < 4; ++id) {
            list.entries.push_back(new counted_entry(deaths, id));
        }
        // A null entry must be tolerated on destruction.
        list.entries.push_back(nullptr);
        list.keyed_entries[7] = list.entries[1];
        list.keyed_entries[8] = list.entries[3];
        // This one lives on the stack and is in the map only: deleting it would be an error and
        // would add id 99 to the counts.
        list.keyed_entries[9] = &outside;
        EXPECT_TRUE(deaths.empty());
    }
    EXPECT_EQ(deaths, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}}));
}

TEST(DisplayList, AnEmptyListDeletesNothing)
{
    const display_list list;
    EXPECT_TRUE(list.entries.empty());
    EXPECT_TRUE(list.keyed_entries.empty());
}

} // namespace
} // namespace kelmora
