#pragma once

#include "kelmora_kit/cocoa/CFixedDate.h"

#include <optional>

// The process-wide clock: the current day that the model works with.
class CGlobal {
public:
    static CGlobal& sharedGlobal();

    CGlobal(const CGlobal&) = delete;
    CGlobal& operator=(const CGlobal&) = delete;

    // The stored day; today, kept, when none is set yet.
    CFixedDate currentDate() const;
    // Stores `date` unless it is the stored day already.
    void setCurrentDate(const CFixedDate& date);
    // Sets the current day to today.
    void updateDate();

private:
    CGlobal() = default;
    ~CGlobal() = default;

    mutable std::optional<CFixedDate> mCurrentDate;
};
