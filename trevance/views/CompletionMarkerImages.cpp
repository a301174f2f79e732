/*
 * Loads the bullet and star marker images and hands out references to one of the two pairs. The
 * pairs are function statics in forMarker, so the references stay valid until the program's
 * statics are destroyed. The preference itself is not cached: forPreference asks for it on each
 * call.
 */
#include "trevance/views/CompletionMarkerImages.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/graphics/ImageFile.h"
#include "platform/services/Log.h"

#include <QImage>

namespace trevance {

platform::Image CompletionMarkerImages::imageNamed(const QString& name)
{
    QImage image = platform::readImageResource(name);
    if (image.isNull()) {
        platform::Log::write(QStringLiteral("Trevance: missing image resource %1").arg(name));
        return {};
    }
    return platform::Image::imageWithBitmap(platform::Bitmap(std::move(image)));
}

const CompletionMarkerImages& CompletionMarkerImages::forMarker(int marker)
{
    // The first call loads both pairs, whichever marker it asks for. An image that fails to load
    // is logged then and stays empty afterwards.
    static const CompletionMarkerImages bullets{imageNamed(QStringLiteral("completion_16.png")),
                                                imageNamed(QStringLiteral("completion_gray_16.png"))};
    static const CompletionMarkerImages stars{imageNamed(QStringLiteral("completestar_16.png")),
                                              imageNamed(QStringLiteral("completestar_gray_16.png"))};
    return marker == kBulletCompletionMarker ? bullets : stars;
}

const CompletionMarkerImages& CompletionMarkerImages::forPreference()
{
    const qlonglong marker =
        platform::UserDefaults::standard().integerForKey(QString(kCompletionMarkerPreferenceKey), 0);
    // Compared at full width before it becomes an int: a stored 4294967297 would typically narrow
    // to 1 and choose bullets, but here it gives 0 and so stars.
    return forMarker(marker == kBulletCompletionMarker ? kBulletCompletionMarker : 0);
}

} // namespace trevance
