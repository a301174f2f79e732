#pragma once

#include <QString>

namespace platform {

// Whether `name` may name a preference domain. Domain names become file names, so a name is
// refused when it is empty, longer than kMaximumDomainNameBytes in UTF-8, holds a slash, a NUL
// or "..", or begins with a dot (the store's own lock file and hidden files).
bool isValidPreferenceDomainName(const QString& name);

inline constexpr int kMaximumDomainNameBytes = 160;

} // namespace platform
