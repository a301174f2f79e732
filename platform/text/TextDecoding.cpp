/*
 * Decodes bytes with a new QStringDecoder for each call, either refusing ill-formed input or
 * replacing it.
 */
#include "platform/text/TextDecoding.h"

#include <QStringDecoder>

namespace platform {

namespace {

// ConvertInitialBom keeps a leading byte-order mark as a character; Stateless makes a sequence cut
// off at the end an error instead of holding it for a later call.
constexpr auto kKeepEveryCharacter = QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;

} // namespace

std::optional<QString> decodeExactly(QByteArrayView bytes, QStringConverter::Encoding encoding)
{
    QStringDecoder decoder(encoding, kKeepEveryCharacter);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, kKeepEveryCharacter);
    return decoder.decode(bytes);
}

} // namespace platform
