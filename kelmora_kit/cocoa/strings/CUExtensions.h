#pragma once

#include "kelmora_kit/cocoa/strings/TextAttributes.h"
#include "platform/geometry/NSGeometry.h"

// One-line drawing and measuring of attributed strings, as free functions.

// Draws the text as one line in r aligned by alignment (an NSTextAlignment), its top at r's
// top or, verticallyCentered, centred in r's height. Text wider than r is cut at a grapheme
// boundary and ends in U+2026; when not even one grapheme fits with the ellipsis, the longest
// prefix that fits alone is drawn without it. The drawn line never exceeds r's width. Returns
// the height of the drawn line, 0 when nothing was drawn.
float drawInRectangle(const kelmora::AttributedString& text, NSRect r, int alignment, bool verticallyCentered);
// The height of the bounding rectangle of the text laid out (wrapping) at r's width.
float idealHeightForRectangle(const kelmora::AttributedString& text, NSRect r);
