#pragma once

#include "platform/geometry/NSGeometry.h"

#include <QCursor>
#include <QString>

class QWidget;

// Cursors. A cursor shows over a view, so the current cursor is the one a view shows.

QCursor ArrowCursor();
QCursor IBeamCursor();

// The cursor view shows: its own, else its parent's, else the arrow; the arrow for no view.
QCursor CurrentCursor(const QWidget* view);

// Gives view the cursor c, unless c is already CurrentCursor(view).
void SetCursor(QWidget* view, const QCursor& c);

// *cached when it is given; else a cursor made from the main bundle's image resource imageName
// with the hot spot (from the image's top-left corner). Without that image, a cursor that shows
// nothing; nothing is reported.
QCursor RetrieveCursor(const QCursor* cached, const QString& imageName, NSPoint hotSpot);

// The cursors made once from the image resources of their names, kept for the process.
const QCursor& VerticalSplitterCursor();   // hot spot (8, 8)
const QCursor& HorizontalSplitterCursor(); // hot spot (8, 8)
const QCursor& CopyCursor();               // hot spot (1, 1)
const QCursor& LinkCursor();               // hot spot (1, 1)
const QCursor& HyperlinkCursor();          // hot spot (5, 0)
