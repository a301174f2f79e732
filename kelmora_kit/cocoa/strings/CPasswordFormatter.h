#pragma once

#include "kelmora_kit/cocoa/strings/Formatter.h"

// A password field's formatter: the field shows one bullet per character while the formatter
// keeps the real text. The real text is never logged and never handed to the field.
class CPasswordFormatter : public kelmora::Formatter {
public:
    CPasswordFormatter();
    ~CPasswordFormatter() override;
    CPasswordFormatter(const CPasswordFormatter&) = delete;
    CPasswordFormatter& operator=(const CPasswordFormatter&) = delete;

    // The real text typed so far.
    QString stringValue() const { return mShadowString; }

    // A text set from outside (empty, or not the bullets of its own length) becomes the real
    // text, and the next edit starts a new one.
    std::optional<QVariant> getObjectValue(const QString& string) override;
    // The bullets of a text.
    std::optional<QString> stringForObjectValue(const QVariant& value) const override;
    // Always refused with the bullets as replacement; the typed characters go to the real text.
    bool isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRange(
        const QString& partial, NSRange& proposedSelectedRange, const QString& original, NSRange originalSelectedRange,
        std::optional<QString>& newPartialString) override;

private:
    QString mShadowString;
    bool mResetIfEdited = false;
};
