/*
 * Works out the key under which a document's window frame is kept and the frame a window takes
 * when zoomed. Rectangles here have their origin at the bottom left, so the top edge is the
 * largest y.
 */
#include "kelmora_kit/cocoa/geometry/GeometryUtils.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/views/DocumentViewOperations.h"

QString CDocumentWindowController::windowFrameKeyForFilePath(const QString& path)
{
    // Both values go into one arg call, so a path that itself contains "%1" is not substituted
    // again.
    return QStringLiteral("%1 %2").arg(QStringLiteral("DocumentFrame"), path);
}

NSRect CDocumentWindowController::standardFrameForWindowFrame(const NSRect& windowFrame, const NSRect& defaultFrame,
                                                              NSSize idealSize)
{
    // Only the size is final here; the origin is replaced below. A window at (100, 300) sized 400
    // by 500 has its top at 800; with an ideal size of 600 by 700 the result is (100, 100), so the
    // top left corner stays put.
    NSRect frame{defaultFrame.origin, idealSize};
    frame = MoveRectMaxY(frame, NSMaxY(windowFrame));
    return MoveRectMinX(frame, NSMinX(windowFrame));
}

NSRect CDocumentWindowController::windowWillUseStandardFrame(const NSRect& windowFrame,
                                                             const NSRect& defaultFrame) const
{
    const NSSize idealSize =
        mDocumentView ? mDocumentView->idealWindowSizeForDefaultFrame(defaultFrame) : defaultFrame.size;
    return standardFrameForWindowFrame(windowFrame, defaultFrame, idealSize);
}
