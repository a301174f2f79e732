/*
 * Supplies system cursors and cursors made from image resources, and sets them on views.
 * RetrieveCursor finds and reads the image; the named cursors each call it once through
 * newNamedCursor and keep the result in a function-local static. A failed load is kept as well, so
 * a blank cursor stays blank until the process ends.
 */
#include "kelmora_kit/cocoa/events/CCursorUtils.h"

#include "kelmora_base/foundation/trunc_to_int.h"
#include "platform/bundle/Bundle.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QWidget>

#include <cmath>

namespace {

// Truncates, so 8.9 gives 8. Values of 65536 or more in size would not make sense to convert and
// give 0, as does NaN, which fails the comparison.
int hotSpotCoordinate(float v)
{
    constexpr float kLimit = 1 << 16;
    return std::fabs(v) < kLimit ? kelmora::TruncToInt(v) : 0;
}

// Made on first use and never destroyed: no cursor is freed after the window system is gone.
const QCursor* newNamedCursor(const char* imageName, NSPoint hotSpot)
{
    return new QCursor(RetrieveCursor(nullptr, QLatin1String(imageName), hotSpot));
}

} // namespace

QCursor ArrowCursor()
{
    return QCursor(Qt::ArrowCursor);
}

QCursor IBeamCursor()
{
    return QCursor(Qt::IBeamCursor);
}

QCursor CurrentCursor(const QWidget* view)
{
    return view ? view->cursor() : ArrowCursor();
}

void SetCursor(QWidget* view, const QCursor& c)
{
    // The current cursor may be inherited from a parent; when it equals c, the view goes on
    // inheriting it.
    if (view && !(CurrentCursor(view) == c))
        view->setCursor(c);
}

QCursor RetrieveCursor(const QCursor* cached, const QString& imageName, NSPoint hotSpot)
{
    if (cached)
        return *cached;
    const QString path = platform::Bundle::mainBundle().pathForImageResource(imageName);
    QPixmap image;
    if (!path.isEmpty()) {
        // The reader of the file's type alone: detecting the type would load every image plugin.
        QImageReader reader(path, QFileInfo(path).suffix().toLatin1());
        reader.setAutoDetectImageFormat(false);
        image = QPixmap::fromImage(reader.read());
    }
    // A missing resource and a failed read both arrive here with a null pixmap.
    if (image.isNull())
        return QCursor(Qt::BlankCursor);
    return QCursor(image, hotSpotCoordinate(hotSpot.x), hotSpotCoordinate(hotSpot.y));
}

const QCursor& VerticalSplitterCursor()
{
    // The first call must come after the GUI application object exists, since QPixmap needs it.
    // Later calls return the same object.
    static const QCursor* const cursor = newNamedCursor("VerticalSplitterCursor", NSMakePoint(8, 8));
    return *cursor;
}

const QCursor& HorizontalSplitterCursor()
{
    static const QCursor* const cursor = newNamedCursor("HorizontalSplitterCursor", NSMakePoint(8, 8));
    return *cursor;
}

const QCursor& CopyCursor()
{
    static const QCursor* const cursor = newNamedCursor("CopyCursor", NSMakePoint(1, 1));
    return *cursor;
}

const QCursor& LinkCursor()
{
    static const QCursor* const cursor = newNamedCursor("LinkCursor", NSMakePoint(1, 1));
    return *cursor;
}

const QCursor& HyperlinkCursor()
{
    static const QCursor* const cursor = newNamedCursor("HyperlinkCursor", NSMakePoint(5, 0));
    return *cursor;
}
