#pragma once

#include "kelmora_kit/cocoa/strings/CFixedFormatter.h"

// A fixed-width integer in [min, max]: digits only while typing; its value an int, clamped into
// the range with `forceValid`, else refused outside it; shown padded with zeros to `places`
// digits with `leadingZero`.
class CFixedIntFormatter : public CFixedFormatter {
public:
    CFixedIntFormatter(unsigned places, int min, int max, bool leadingZero, bool forceValid);

    int min() const { return mMin; }
    int max() const { return mMax; }

    std::optional<QVariant> getObjectValue(const QString& string) override;
    // The text of a value that has an int value (numbers, numeric strings).
    std::optional<QString> stringForObjectValue(const QVariant& value) const override;
    bool isPartialStringValidNewEditingString(const QString& partial,
                                              std::optional<QString>& newEditingString) override;

private:
    int mMin;
    int mMax;
    bool mLeadingZero;
    bool mForceValid;
};
