/*
 * Moves a document between its file data and the model, together with the window frame saved
 * beside the tasks. The model does the reading and writing; this code adds the nested platform
 * values that hold the frame, and shows the alert for a file format that is too new. Both
 * directions use the same two keys, so a frame written here can be found again on reading.
 */
#include "trevance/document/DocumentFile.h"

#include "platform/services/AlertPresenter.h"
#include "trevance/model/CModel.h"

#include <QMetaType>
#include <QVariantMap>

namespace trevance {
namespace {

const QString kPlatformDesktopKey = QStringLiteral("PlatformDesktop");
const QString kWindowFrameKey = QStringLiteral("WindowFrame");

} // namespace

platform::Result<std::optional<QString>> readDocumentData(CModel& model, const QByteArray& data, const QString& type,
                                                          QWidget* parent)
{
    QVariantMap platformValues;
    const platform::Result<void> loaded = model.loadDataRepresentation(data, type, &platformValues);
    if (!loaded.ok()) {
        // A copy, so that it can be marked below before it is returned.
        platform::Error error = loaded.error();
        if (error.kind == platform::ErrorKind::VersionTooNew) {
            platform::runModalAlert(platform::Alert{.style = platform::AlertStyle::Critical,
                                                    .title = kIncompatibleVersionTitle,
                                                    .message = kIncompatibleVersionMessage},
                                    parent);
            // Tells the caller not to report the same failure a second time.
            error.alreadyShown = true;
        }
        return error;
    }
    std::optional<QString> windowFrameString;
    const QVariant desktop = platformValues.value(kPlatformDesktopKey);
    // A missing or wrongly typed entry is not an error: if the frame is a number instead of a
    // string, for example, the file still opens and the result is simply without a frame.
    if (desktop.typeId() == QMetaType::QVariantMap) {
        const QVariant frame = desktop.toMap().value(kWindowFrameKey);
        if (frame.typeId() == QMetaType::QString)
            windowFrameString = frame.toString();
    }
    return windowFrameString;
}

platform::Result<QByteArray> documentData(const CModel& model, const QString& type,
                                          const std::optional<QString>& windowFrameString)
{
    // Without a frame the model gets a null pointer, not an empty map.
    if (!windowFrameString)
        return model.dataRepresentationOfType(type, nullptr);
    const QVariantMap platformValues{{kPlatformDesktopKey, QVariantMap{{kWindowFrameKey, *windowFrameString}}}};
    return model.dataRepresentationOfType(type, &platformValues);
}

} // namespace trevance
