/*
 * Supplies the default tests for partial texts; the long one calls the virtual short one, so
 * overriding the short test alone changes both.
 */
#include "kelmora_kit/cocoa/strings/Formatter.h"

namespace kelmora {

Formatter::~Formatter() = default;

bool Formatter::isPartialStringValidNewEditingString(const QString&, std::optional<QString>& newEditingString)
{
    newEditingString.reset();
    return true;
}

bool Formatter::isPartialStringValidProposedSelectedRangeOriginalStringOriginalSelectedRange(
    const QString& partial, NSRange& proposedSelectedRange, const QString&, NSRange,
    std::optional<QString>& newPartialString)
{
    if (isPartialStringValidNewEditingString(partial, newPartialString))
        return true;
    // A replacement of 5 units gives the range {5, 0}; without a replacement the range stays as
    // the caller passed it.
    if (newPartialString)
        proposedSelectedRange = NSMakeRange(static_cast<NSUInteger>(newPartialString->size()), 0);
    return false;
}

} // namespace kelmora
