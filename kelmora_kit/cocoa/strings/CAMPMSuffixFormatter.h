#pragma once

#include "kelmora_kit/cocoa/strings/Formatter.h"

// An AM/PM designation: at most three characters, no whitespace at all. Its value is the text.
class CAMPMSuffixFormatter : public kelmora::Formatter {
public:
    std::optional<QVariant> getObjectValue(const QString& string) override;
    std::optional<QString> stringForObjectValue(const QVariant& value) const override;
    bool isPartialStringValidNewEditingString(const QString& partial,
                                              std::optional<QString>& newEditingString) override;
};
