/*
 * Draws attributed text as a single line, shortened to the width available, and measures the
 * height of text that wraps. Drawing first asks cutLineToWidth for the text that fits, then lays
 * that text out again and places it by alignment. The cut is a binary search over grapheme
 * boundaries, with real layouts as the measure. Layout takes the font from the attributes, while
 * the colour is applied to the painter just before drawing.
 */
#include "kelmora_kit/cocoa/strings/CUExtensions.h"

#include "kelmora_kit/cocoa/strings/CUString.h"
#include "kelmora_kit/cocoa/strings/LineCutting.h"
#include "kelmora_kit/cocoa/strings/TextDevice.h"
#include "platform/graphics/GraphicsContext.h"

#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <memory>
#include <vector>

namespace {

// A laid-out single line of text.
struct Line {
    // QTextLayout can be neither copied nor moved; holding it by pointer lets a Line be returned
    // by value.
    std::unique_ptr<QTextLayout> layout;
    float width = 0;
    float height = 0;
    bool valid = false;
};

Line layOutLine(const QString& text, const QFont& font)
{
    Line line;
    line.layout = std::make_unique<QTextLayout>(text, font, kelmora::currentTextDevice());
    QTextOption option;
    // Without this the layout could break the text, and the width would cover just its first part.
    option.setWrapMode(QTextOption::NoWrap);
    line.layout->setTextOption(option);
    line.layout->beginLayout();
    QTextLine textLine = line.layout->createLine();
    line.layout->endLayout();
    if (!textLine.isValid())
        return line;
    line.width = static_cast<float>(textLine.naturalTextWidth());
    line.height = static_cast<float>(textLine.height());
    line.valid = true;
    return line;
}

// The positions of every grapheme boundary, 0 and the length included.
std::vector<int> graphemeBoundaries(const QString& text)
{
    std::vector<int> boundaries{0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // toNextBoundary gives -1 past the end, which stops the loop. An "e" with a combining accent
    // followed by "x" gives 0, 2, 3, so the accent is never cut off.
    while (finder.toNextBoundary() > 0)
        boundaries.push_back(static_cast<int>(finder.position()));
    return boundaries;
}

} // namespace

namespace kelmora {

std::optional<CutLine> cutLineToWidth(const QString& text, const QFont& font, float available)
{
    Line whole = layOutLine(text, font);
    if (!whole.valid)
        return std::nullopt;
    if (whole.width <= available)
        return CutLine{text, whole.width, whole.height};
    const std::vector<int> boundaries = graphemeBoundaries(text);
    const QString ellipsis = horizontalEllipsisString();
    int lo = 0;
    int hi = static_cast<int>(boundaries.size()) - 1;
    int fallback = 0;
    CutLine withEllipsis;
    CutLine alone;
    // `lo` is a boundary index that fits with the ellipsis, or 0, and `hi` one that does not. With
    // five graphemes of which two fit, the search tries 2 (fits), then 3 (too wide), and stops
    // with `lo` 2.
    while (hi > lo + 1) {
        const int mid = (lo + hi) / 2;
        const QString prefix = text.left(boundaries[mid]);
        const Line measured = layOutLine(prefix, font);
        if (!measured.valid)
            return std::nullopt;
        // Remembers the longest prefix tried that fits without the ellipsis, for the case that
        // none fits with it. The index test keeps a later, shorter one from replacing it.
        if (measured.width <= available && mid > fallback) {
            fallback = mid;
            alone = CutLine{prefix, measured.width, measured.height};
        }
        // The prefix and the ellipsis as they are drawn: one line, so the cut cannot overrun.
        const Line candidate = layOutLine(prefix + ellipsis, font);
        if (candidate.valid && candidate.width <= available) {
            lo = mid;
            withEllipsis = CutLine{prefix + ellipsis, candidate.width, candidate.height};
        } else {
            hi = mid;
        }
    }
    // An index above 0 means the matching CutLine was filled in the loop.
    if (lo > 0)
        return withEllipsis;
    if (fallback > 0)
        return alone;
    return std::nullopt;
}

} // namespace kelmora

float drawInRectangle(const kelmora::AttributedString& text, NSRect r, int alignment, bool verticallyCentered)
{
    if (text.string.isEmpty())
        return 0;
    const QFont font = kelmora::fontOf(text.attributes);
    const float available = r.size.width;
    const std::optional<kelmora::CutLine> cut = kelmora::cutLineToWidth(text.string, font, available);
    if (!cut)
        return 0;
    Line drawn = layOutLine(cut->text, font);
    // Alignment uses the measurements by which the cut was accepted.
    drawn.width = cut->width;
    drawn.height = cut->height;

    float x = r.origin.x;
    if (alignment == NSRightTextAlignment)
        x = r.origin.x + available - drawn.width;
    else if (alignment == NSCenterTextAlignment)
        x = r.origin.x + available * 0.5f - drawn.width * 0.5f;
    float y = r.origin.y;
    if (verticallyCentered)
        y = r.origin.y + r.size.height * 0.5f - drawn.height * 0.5f;
    if (QPainter* painter = platform::GraphicsContext::currentPainter()) {
        platform::GraphicsStateGuard state;
        // The layout carries the font but no colour, and draws with the painter's pen.
        painter->setPen(kelmora::colorOf(text.attributes));
        drawn.layout->draw(painter, QPointF(x, y));
    }
    return drawn.height;
}

float idealHeightForRectangle(const kelmora::AttributedString& text, NSRect r)
{
    QTextLayout layout(text.string, kelmora::fontOf(text.attributes), kelmora::currentTextDevice());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        // The width decides how much text this line takes, so it must be set before the height is
        // read or the next line is created. A negative width counts as 0.
        line.setLineWidth(r.size.width > 0 ? r.size.width : 0);
        // Stacks the lines; left at the same position they would overlap and the bounding
        // rectangle would be too low. Two lines of 14 give 28.
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    layout.endLayout();
    return static_cast<float>(layout.boundingRect().height());
}
