#pragma once

class QMainWindow;
class QWidget;

// Helpers on views and windows. A view's subviews are its child widgets that are not windows;
// a window's content view is its central widget.

// Deletes the subviews of view, from the last to the first.
void RemoveAllSubviews(QWidget* view);

// Sets the size of view (its position stays) to that of the union of its bounds and the frame of
// every subview grown by 20 points on each side.
void SizeViewToFitSubviews(QWidget* view);

// Exchanges the content views of window and other; both views stay alive.
void swapContentViewWith(QMainWindow* window, QMainWindow* other);

// Sets the frame of view to AlignRectToRect(its frame, the bounds of other, flags).
void align(QWidget* view, int flags, const QWidget* other);
