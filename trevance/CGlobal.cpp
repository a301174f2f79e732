/*
 * Once read or set, the day stays the same, even past midnight, until setCurrentDate or updateDate
 * replaces it.
 */
#include "trevance/CGlobal.h"

CGlobal& CGlobal::sharedGlobal()
{
    // Never deleted, so it outlives other statics.
    static CGlobal* const instance = new CGlobal;
    return *instance;
}

CFixedDate CGlobal::currentDate() const
{
    if (!mCurrentDate)
        mCurrentDate = CFixedDate::fixedDate();
    return *mCurrentDate;
}

void CGlobal::setCurrentDate(const CFixedDate& date)
{
    if (mCurrentDate && mCurrentDate->isEqualToDate(date))
        return;
    mCurrentDate = date;
}

void CGlobal::updateDate()
{
    setCurrentDate(CFixedDate::fixedDate());
}
