#pragma once

#include "kelmora_kit/cocoa/strings/TextAttributes.h"
#include "platform/geometry/NSGeometry.h"

// One-line drawing of plain strings (see drawInRectangle in CUExtensions.h), as free functions
// on QString. Each returns the height of the drawn line, 0 when nothing was drawn.

float drawWithFontColorAlignmentRectangle(const QString& s, const QFont* font, const platform::Color* color,
                                          int alignment, NSRect rectangle);
float drawWithFontAttributesAlignmentRectangle(const QString& s, const kelmora::TextAttributes& attrs, int alignment,
                                               NSRect rectangle);
// The attributes hold the font only when given, the colour only when given.
float drawWithFontColorAlignmentVerticallyCenterInRectangle(const QString& s, const QFont* font,
                                                            const platform::Color* color, int alignment,
                                                            bool verticallyCenter, NSRect rectangle);
float drawWithFontAttributesAlignmentVerticallyCenterInRectangle(const QString& s, const kelmora::TextAttributes& attrs,
                                                                 int alignment, bool verticallyCenter,
                                                                 NSRect rectangle);
float idealHeightForRectangleWithAttributes(const QString& s, NSRect rectangle, const kelmora::TextAttributes& attrs);
