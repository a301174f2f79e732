/*
 * Finds text widths by adding cached character advances and pair corrections in whole 1/64 pixel
 * units, converting to pixels only at the end. widest relies on these sums to pick a candidate and
 * measures that one whole; texts that isSummed excludes are measured directly. The caches belong
 * to one font and device, fixed at construction, and are never emptied.
 */
#include "trevance/views/TextAdvances.h"

#include <algorithm>
#include <cmath>

namespace trevance {
namespace {

constexpr qreal kUnitsPerPixel = 64;

// Printable characters up to the end of Latin Extended-B, without the soft hyphen, which the
// shaper may hide or show by its neighbours.
bool isSummed(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u < 0x250 && !(u >= 0x7f && u < 0xa0) && u != 0xad;
}

qreal toPixels(std::int64_t units)
{
    return static_cast<qreal>(units) / kUnitsPerPixel;
}

} // namespace

TextAdvances::TextAdvances(const QFont& font, const QPaintDevice* device) : mMetrics(font, device)
{
}

qreal TextAdvances::measuredAdvance(const QString& text) const
{
    return mMetrics.horizontalAdvance(text);
}

TextAdvances::Units TextAdvances::measuredUnits(const QString& text) const
{
    // Rounding to the nearest unit removes floating point noise before values are added or
    // subtracted.
    return std::llround(measuredAdvance(text) * kUnitsPerPixel);
}

TextAdvances::Units TextAdvances::characterUnits(QChar c)
{
    const auto found = mCharacters.constFind(c.unicode());
    if (found != mCharacters.cend())
        return *found;
    return *mCharacters.insert(c.unicode(), measuredUnits(QString(c)));
}

TextAdvances::Units TextAdvances::kerningUnits(QChar first, QChar second)
{
    // The first character fills the high 16 bits, so order counts: "AV" is 0x00410056 and "VA"
    // 0x00560041.
    const std::uint32_t key = (std::uint32_t{first.unicode()} << 16) | second.unicode();
    const auto found = mKerning.constFind(key);
    if (found != mKerning.cend())
        return *found;
    const QChar pair[] = {first, second};
    // What the pair adds to its separate characters, negative when they move together: a pair of
    // 1200 units whose characters take 640 each gives -80.
    const Units kerning = measuredUnits(QString(pair, 2)) - characterUnits(first) - characterUnits(second);
    return *mKerning.insert(key, kerning);
}

std::optional<qreal> TextAdvances::summedAdvance(const QString& text)
{
    // One excluded character rules out the whole text. An empty text passes and sums to 0.
    if (!std::all_of(text.cbegin(), text.cend(), isSummed))
        return std::nullopt;
    Units units = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        units += characterUnits(text[i]);
        if (i > 0)
            units += kerningUnits(text[i - 1], text[i]);
    }
    return toPixels(units);
}

qreal TextAdvances::widest(const QStringList& texts)
{
    qreal widestMeasured = 0;
    std::optional<qreal> widestSum;
    qsizetype widestSumIndex = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (const std::optional<qreal> sum = summedAdvance(texts[i])) {
            // The strict comparison keeps the first of equally wide texts.
            if (!widestSum || *sum > *widestSum) {
                widestSum = sum;
                widestSumIndex = i;
            }
        } else {
            widestMeasured = std::max(widestMeasured, measuredAdvance(texts[i]));
        }
    }
    // Reached with an empty list, giving 0, or when no text could be summed.
    if (!widestSum)
        return widestMeasured;
    // Exact comparison works because multiples of 1/64 at text widths are exact in a double. A
    // mismatch casts doubt on the other sums too, so the choice of candidate is dropped and every
    // text measured.
    if (measuredAdvance(texts[widestSumIndex]) != *widestSum) {
        for (const QString& text : texts)
            widestMeasured = std::max(widestMeasured, measuredAdvance(text));
        return widestMeasured;
    }
    return std::max(widestMeasured, *widestSum);
}

} // namespace trevance
