/*
 * Maps a target area to a dimple's name or picture. Both public functions go through dimpleIndex,
 * so the name and the picture for an area agree.
 */
#include "trevance/views/DimpleImages.h"

#include "platform/bundle/Bundle.h"
#include "platform/services/Log.h"
#include "trevance/model/TargetArea.h"

#include <array>

namespace trevance {
namespace {

// The order is tied to the numbers dimpleIndex returns: 0 clear, 1 green, 2 yellow, 3 red. Change
// both together.
constexpr std::array<const char*, 4> kDimpleNames = {"Dimple16Clear", "Dimple16Green", "Dimple16Yellow", "Dimple16Red"};

std::size_t dimpleIndex(int area)
{
    switch (area) {
    case kInRange:
        return 1;
    case kDue:
        return 2;
    case kOverdue:
        return 3;
    default:
        return 0;
    }
}

QImage loadDimple(const QString& name)
{
    const QString path = platform::Bundle::mainBundle().pathForImageResource(name);
    QImage image(path);
    // An unknown resource and a file that cannot be decoded are logged alike, and the null image
    // is still returned.
    if (path.isEmpty() || image.isNull())
        platform::Log::write(QStringLiteral("Trevance: missing image resource %1").arg(name));
    return image;
}

} // namespace

QString dimpleImageNameForTargetArea(int area)
{
    return QString::fromLatin1(kDimpleNames[dimpleIndex(area)]);
}

const QImage& dimpleImageForTargetArea(int area)
{
    // The first call loads all four images, whatever its area. A missing one is therefore logged
    // once and stays null, with no later attempt to load it.
    static const std::array<QImage, 4> images = [] {
        std::array<QImage, 4> loaded;
        for (std::size_t i = 0; i < kDimpleNames.size(); ++i)
            loaded[i] = loadDimple(QString::fromLatin1(kDimpleNames[i]));
        return loaded;
    }();
    return images[dimpleIndex(area)];
}

} // namespace trevance
