#pragma once

#include "kelmora_kit/cocoa/strings/TextAttributes.h"
#include "platform/geometry/NSGeometry.h"

#include <QPainterPath>

#include <cstdint>

// Fonts, fitting strings to rectangles, aligned drawing and glyph outlines. Sizes are in
// user-space units (the current context's points) and may be fractional; everything draws into
// the current graphics context and belongs to the main thread.

// The font of the name at the size; an empty or unknown name gives the system font.
QFont FontDefaultingToSystemFontOfSize(const QString& name, float size);
kelmora::TextAttributes AttributesForSystemFontOfSize(float size, const platform::Color* color);
kelmora::TextAttributes AttributesForSystemFont(const platform::Color* color);
kelmora::TextAttributes AttributesForSmallSystemFont(const platform::Color* color);

// The size s takes at the largest font size at which its cap height (plus its descender depth
// withDescender) fits r's height and its width r's width; outFontSize receives that size.
NSSize MeasureStringInRect(const QString& s, NSRect r, const QString& fontName, float* outFontSize, bool withDescender);
float FontSizeForStringInRect(const QString& s, NSRect r, const QString& fontName, bool withDescender);
// The string's natural size placed against r by the alignment flags.
NSRect RectForAlignedString(const QString& s, const kelmora::TextAttributes& attrs, NSRect r, int flags);

// s at its fitted size (with descender) placed in r by flags; the out-values receive the drawn
// rectangle and the fitted font's descender (negative), x-height and cap height. A fitted size
// of 0 or less draws nothing (the out-values are still set).
void DrawStringInRectMeasuring(const QString& s, NSRect r, const QString& fontName, int flags, NSRect& outRect,
                               float& outDescender, float& outXHeight, float& outCapHeight,
                               const platform::Color* color);
void DrawStringInRect(const QString& s, NSRect r, const QString& fontName, int flags, const platform::Color* color);
// s at its natural size at the origin of RectForAlignedString.
void DrawAlignedString(const QString& s, const kelmora::TextAttributes& attrs, NSRect r, int flags);
// The same with {font, colour}; a null font leaves the attributes empty, a null colour leaves
// the font alone.
void DrawAlignedString(const QString& s, const QFont* font, NSRect r, int flags, const platform::Color* color);
void DrawAlignedString(const QString& s, const QFont& font, NSRect r, int flags);

// The glyph at index of s laid out in the font; 0 when the layout has no such glyph.
std::uint32_t GlyphForCharacterInFont(const QString& s, int index, const QFont& font);
// A path that moves to p and holds the glyph's outline with its origin at p; outAdvance
// receives the glyph's advance when given.
QPainterPath BezierPathForGlyphInFontAtPoint(std::uint32_t glyph, const QFont& font, NSPoint p, NSSize* outAdvance);
QPainterPath BezierPathForCharacterInFontAtPoint(const QString& s, int index, const QFont& font, NSPoint p,
                                                 NSSize* outAdvance);
