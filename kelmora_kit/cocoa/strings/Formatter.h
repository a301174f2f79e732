#pragma once

#include "platform/geometry/NSRange.h"

#include <QString>
#include <QVariant>

#include <optional>

namespace kelmora {

// What constrains the text of a field: the value a text stands for, the text of a value, and
// whether a partial text may stand while the user types. No formatter produces an error text.
class Formatter {
public:
    virtual ~Formatter();

    // The value the text stands for, or nothing when the text is refused.
    virtual std::optional<QVariant> getObjectValue(const QString& string) = 0;
    // The text that shows a value, or nothing for a value of the wrong kind.
    virtual std::optional<QString> stringForObjectValue(const QVariant& value) const = 0;

    // Whether `partial` may stand; when it may not, `newEditingString` may receive the text to
    // show instead. The base accepts everything.
    virtual bool isPartialStringValidNewEditingString(const QString& partial, std::optional<QString>& newEditingString);

    // The long form, given the whole edit: `partial` and `proposedSelectedRange` (its caret
    // after the edit) are the text and selection the edit would leave; `original` and
    // `originalSelectedRange` the text before it and the range the edit replaced. When the
    // answer is false and `newPartialString` holds a text, the field shows that text with
    // `proposedSelectedRange` instead (refused with a replacement); else the field keeps the
    // original. The base asks the short form and puts the caret after a replacement.
    virtual bool isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRange(
        const QString& partial, NSRange& proposedSelectedRange, const QString& original, NSRange originalSelectedRange,
        std::optional<QString>& newPartialString);
};

} // namespace kelmora
