#pragma once

#include <iostream>

class QWidget;

// Writes the tree of child widgets below `view` (windows of their own left out): one line per
// widget, in child order, indented by one tab per level starting at `depth`, with its
// description, " Frame:" and its geometry in the parent, " Bounds:" and its own rectangle, the
// rectangles in kelmora::area's text form.
void PrintViewHierarchy(const QWidget* view, unsigned depth, std::ostream& out = std::cout);
