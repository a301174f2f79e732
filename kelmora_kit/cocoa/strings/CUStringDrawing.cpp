/*
 * Wraps a plain string and its attributes in an AttributedString and hands it to the one-line
 * drawing and measuring functions. The drawing calls form a chain: the forms without a centring
 * flag pass false for it, the font-and-colour form builds the attributes, and the attributes form
 * at the end calls drawInRectangle and returns its height unchanged.
 */
#include "kelmora_kit/cocoa/strings/CUStringDrawing.h"

#include "kelmora_kit/cocoa/strings/CUExtensions.h"

float drawWithFontColorAlignmentRectangle(const QString& s, const QFont* font, const platform::Color* color,
                                          int alignment, NSRect rectangle)
{
    return drawWithFontColorAlignmentVerticallyCenterInRectangle(s, font, color, alignment, false, rectangle);
}

float drawWithFontAttributesAlignmentRectangle(const QString& s, const kelmora::TextAttributes& attrs, int alignment,
                                               NSRect rectangle)
{
    return drawWithFontAttributesAlignmentVerticallyCenterInRectangle(s, attrs, alignment, false, rectangle);
}

float drawWithFontColorAlignmentVerticallyCenterInRectangle(const QString& s, const QFont* font,
                                                            const platform::Color* color, int alignment,
                                                            bool verticallyCenter, NSRect rectangle)
{
    kelmora::TextAttributes attrs;
    // A null font or colour leaves its attribute absent, so no default is picked here. A given one
    // is copied, so the caller's object need not outlive the call.
    if (font)
        attrs.font = *font;
    if (color)
        attrs.color = *color;
    return drawWithFontAttributesAlignmentVerticallyCenterInRectangle(s, attrs, alignment, verticallyCenter, rectangle);
}

float drawWithFontAttributesAlignmentVerticallyCenterInRectangle(const QString& s, const kelmora::TextAttributes& attrs,
                                                                 int alignment, bool verticallyCenter, NSRect rectangle)
{
    return drawInRectangle(kelmora::AttributedString{s, attrs}, rectangle, alignment, verticallyCenter);
}

float idealHeightForRectangleWithAttributes(const QString& s, NSRect rectangle, const kelmora::TextAttributes& attrs)
{
    return idealHeightForRectangle(kelmora::AttributedString{s, attrs}, rectangle);
}
