#pragma once

#include <QByteArrayView>

namespace platform {

// The offset of the first byte that does not belong to well-formed UTF-8 (overlong forms,
// encoded surrogates, values above U+10FFFF and truncated sequences included), or -1 when the
// bytes are well-formed UTF-8 throughout.
qsizetype firstInvalidUtf8Offset(QByteArrayView bytes);

} // namespace platform
