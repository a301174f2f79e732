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

const QString kIncompatibleVersionTitle = QStringLiteral("Incompatible File Version");
const QString kIncompatibleVersionMessage =
    QStringLiteral("The format of this file is more recent than this version of the application can read. To open "
                   "this file you must upgrade the application.");

DocumentReadResult readDocumentData(CModel& model, const QByteArray& data, const QString& type, QWidget* parent)
{
    QVariantMap platformValues;
    const trevance::ModelLoadResult loaded = model.loadDataRepresentation(data, type, &platformValues);
    DocumentReadResult result;
    if (!loaded.ok()) {
        if (loaded.error == trevance::ModelLoadError::VersionTooNew) {
            platform::runModalAlert(platform::Alert{.style = platform::AlertStyle::Critical,
                                                    .title = kIncompatibleVersionTitle,
                                                    .message = kIncompatibleVersionMessage},
                                    parent);
            result.alertShown = true;
        }
        result.errorString = loaded.errorString;
        return result;
    }
    result.ok = true;
    const QVariant desktop = platformValues.value(kPlatformDesktopKey);
    if (desktop.typeId() == QMetaType::QVariantMap) {
        const QVariant frame = desktop.toMap().value(kWindowFrameKey);
        if (frame.typeId() == QMetaType::QString)
            result.windowFrameString = frame.toString();
    }
    return result;
}

QByteArray documentData(const CModel& model, const QString& type, const std::optional<QString>& windowFrameString,
                        QString* outError)
{
    if (!windowFrameString)
        return model.dataRepresentationOfType(type, nullptr, outError);
    const QVariantMap platformValues{{kPlatformDesktopKey, QVariantMap{{kWindowFrameKey, *windowFrameString}}}};
    return model.dataRepresentationOfType(type, &platformValues, outError);
}

} // namespace trevance
