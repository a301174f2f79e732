#pragma once

#include "platform/services/Result.h"

#include <QByteArray>
#include <QLatin1StringView>
#include <QString>

#include <optional>

class CModel;
class QWidget;

namespace trevance {

// The alert shown when a file's format is more recent than the application reads.
inline constexpr QLatin1StringView kIncompatibleVersionTitle{"Incompatible File Version"};
inline constexpr QLatin1StringView kIncompatibleVersionMessage{
    "The format of this file is more recent than this version of the application can read. To open this file you "
    "must upgrade the application."};

// Reads a document file of the given type into the model; the value is the saved frame of the
// document window ("PlatformValues"/"PlatformDesktop"/"WindowFrame"), when the file has one, to
// restore when the window loads. A file of a more recent format shows the critical alert
// "Incompatible File Version" (over parent's window, when given) and fails with the error marked
// as already shown; every other refusal fails without an alert. On failure the model is unchanged
// and the document must not open.
platform::Result<std::optional<QString>> readDocumentData(CModel& model, const QByteArray& data, const QString& type,
                                                          QWidget* parent = nullptr);

// The document file of the model, with {"PlatformDesktop": {"WindowFrame": windowFrameString}}
// as its platform values when a frame is given. Fails when the writer refuses.
platform::Result<QByteArray> documentData(const CModel& model, const QString& type,
                                          const std::optional<QString>& windowFrameString);

} // namespace trevance
