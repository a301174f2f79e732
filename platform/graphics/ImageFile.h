#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The image of a file, read by the reader of the type its extension names alone: detecting the
// type would load every image plugin. A null image when the file is missing or unreadable.
QImage readImageFile(const QString& path);
// readImageFile of the main bundle's image resource of that name.
QImage readImageResource(const QString& name);

} // namespace platform
