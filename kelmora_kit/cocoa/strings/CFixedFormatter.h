#pragma once

#include "kelmora_kit/cocoa/strings/Formatter.h"

// A text of at most `places` characters without whitespace or newlines (plain spaces allowed
// with `allowSpaces`). Its value is the text itself.
class CFixedFormatter : public kelmora::Formatter {
public:
    CFixedFormatter(unsigned places, bool allowSpaces);

    unsigned places() const { return mPlaces; }
    bool allowSpaces() const { return mAllowSpaces; }

    std::optional<QVariant> getObjectValue(const QString& string) override;
    std::optional<QString> stringForObjectValue(const QVariant& value) const override;
    bool isPartialStringValidNewEditingString(const QString& partial,
                                              std::optional<QString>& newEditingString) override;

protected:
    unsigned mPlaces;
    bool mAllowSpaces;
};
