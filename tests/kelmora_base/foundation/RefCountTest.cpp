/*
 * Checks a reference count that starts at 1 for the creator and deletes the object when a release
 * brings it to 0.
 */
#include "kelmora_base/foundation/ref_count.h"

#include <gtest/gtest.h>

namespace {

// Records its own deletion.
class Counted : public kelmora::ref_count {
public:
    explicit Counted(bool& deleted) : deleted_(deleted) {}
    ~Counted() override { deleted_ = true; }

private:
    // Refers to a flag outside the object, so the flag can still be read after the deletion.
    bool& deleted_;
};

TEST(RefCount, StartsAtOneAndCounts)
{
    bool deleted = false;
    const Counted* shared = new Counted(deleted);
    EXPECT_EQ(shared->retain_count(), 1);
    shared->retain();
    shared->retain();
    EXPECT_EQ(shared->retain_count(), 3);
    shared->release();
    shared->release();
    EXPECT_EQ(shared->retain_count(), 1);
    EXPECT_FALSE(deleted);
    shared->release();
    EXPECT_TRUE(deleted);
}

TEST(RefCount, CopyHasItsOwnCount)
{
    bool deleted = false;
    Counted original(deleted);
    original.retain();
    // Copies just the base part, and starts at 1 although the original stands at 2.
    const kelmora::ref_count copy(original);
    EXPECT_EQ(copy.retain_count(), 1);
    kelmora::ref_count assigned;
    assigned.retain();
    assigned = original;
    EXPECT_EQ(assigned.retain_count(), 2);
    EXPECT_EQ(original.retain_count(), 2);
}

} // namespace
