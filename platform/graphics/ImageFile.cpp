/*
 * Reads an image file straight into a QImage, picking the reader by the suffix.
 */
#include "platform/graphics/ImageFile.h"

#include "platform/bundle/Bundle.h"

#include <QFileInfo>
#include <QImageReader>

namespace platform {

QImage readImageFile(const QString& path)
{
    if (path.isEmpty())
        return {};
    // Only the text after the last dot counts, in lower case: Photo.PNG gives png.
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QImage readImageResource(const QString& name)
{
    return readImageFile(Bundle::mainBundle().pathForImageResource(name));
}

} // namespace platform
