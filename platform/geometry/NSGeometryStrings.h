#pragma once

#include "platform/geometry/NSGeometry.h"

#include <QString>

// The platform's text forms of points, sizes and rectangles: "{x, y}", "{w, h}" and
// "{{x, y}, {w, h}}". A number is written as "%g" writes it when that reads back exactly, and
// otherwise in the shortest form that does, so every value survives a write and a read.
QString NSStringFromPoint(const NSPoint& p);
QString NSStringFromSize(const NSSize& s);
QString NSStringFromRect(const NSRect& r);

// The readers take the numbers of the text in order (x, y, width, height), skipping whatever lies
// between them; missing numbers are 0, so a text without numbers gives the zero value. Numbers
// beyond the float range become infinities (or zeros, when too small); "nan" and "inf" are read.
NSPoint NSPointFromString(const QString& text);
NSSize NSSizeFromString(const QString& text);
NSRect NSRectFromString(const QString& text);
