/*
 * Tests the characters of a preference domain name first and its encoded length last.
 */
#include "platform/defaults/PreferenceDomainName.h"

namespace platform {

bool isValidPreferenceDomainName(const QString& name)
{
    if (name.isEmpty() || name.startsWith(QLatin1Char('.')))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name.contains(QLatin1String("..")))
        return false;
    // Bytes count, not characters: 80 two-byte letters fit, 81 do not.
    return name.toUtf8().size() <= kMaximumDomainNameBytes;
}

} // namespace platform
