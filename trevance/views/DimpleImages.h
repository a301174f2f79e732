#pragma once

#include <QImage>
#include <QString>

namespace trevance {

// The name of the 16 x 16 status dimple for a task's target area today: "Dimple16Green" in range,
// "Dimple16Yellow" due, "Dimple16Red" overdue, "Dimple16Clear" for any other area.
QString dimpleImageNameForTargetArea(int area);

// That image from the main bundle, loaded once; a null image when the resource is missing.
const QImage& dimpleImageForTargetArea(int area);

} // namespace trevance
