#pragma once

#include "kelmora_kit/cocoa/strings/CFixedFormatter.h"

#include <QStringList>

// A choice among fixed strings (spaces allowed, up to the longest choice's length while
// typing); the value of the choice at index i is min + i.
class CFixedStringSetFormatter : public CFixedFormatter {
public:
    CFixedStringSetFormatter(const QStringList& strings, int min);

    const QStringList& strings() const { return mStrings; }
    int min() const { return mMin; }
    // The value of the last choice.
    int max() const;

    // The value of the first choice equal to the string (case-sensitive), else nothing.
    std::optional<QVariant> getObjectValue(const QString& string) override;
    // The choice of a number; nothing for a number outside min .. max or another kind of value.
    std::optional<QString> stringForObjectValue(const QVariant& value) const override;

    // When a choice begins with the typed text (case-insensitively, the first in list order),
    // the text becomes that choice and `range` the completed part; else false, nothing changed.
    bool autocompleteString(QString& string, NSRange& range) const;

private:
    QStringList mStrings;
    int mMin;
};
