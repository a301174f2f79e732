#pragma once

#include "platform/services/Result.h"

#include <QByteArrayView>
#include <QVariant>

namespace platform::plistxml {

// The full XML reader, on QXmlStreamReader: every document the direct reader declines, with the
// messages of its errors. The data is UTF-8 without a byte-order mark, starts at its first
// non-space byte and declares no entity; lineOffset is the number of lines before it.
Result<QVariant> readWithStreamReader(QByteArrayView data, qint64 lineOffset);

} // namespace platform::plistxml
