#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringConverter>

#include <optional>

namespace platform {

// Text decoded from bytes keeps every character the bytes encode: a byte-order mark at the start
// is the character U+FEFF, as anywhere else.

// The text of the bytes in the encoding; nothing when they are not well-formed in it.
std::optional<QString> decodeExactly(QByteArrayView bytes, QStringConverter::Encoding encoding);

// The text of UTF-8 bytes, each ill-formed sequence replaced by U+FFFD.
QString decodeUtf8(QByteArrayView bytes);

} // namespace platform
