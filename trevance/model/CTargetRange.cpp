/*
 * Replaces the two target offsets and the active flag together, so the order of the offsets is
 * checked as a pair before either is stored; the start day stays as it was.
 */
#include "trevance/model/CTargetRange.h"

#include "platform/services/AssertionHandler.h"

void CTargetRange::setFirstTargetOffset(unsigned firstTargetOffset, unsigned lastTargetOffset, bool active)
{
    PLATFORM_ASSERT(firstTargetOffset <= lastTargetOffset, "CTargetRange",
                    QStringLiteral("first target offset %1 after last target offset %2")
                        .arg(firstTargetOffset)
                        .arg(lastTargetOffset));
    mFirstTargetOffset = firstTargetOffset;
    mLastTargetOffset = lastTargetOffset;
    mActive = active;
}
