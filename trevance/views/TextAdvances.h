#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>

class QPaintDevice;

namespace trevance {

// Advances of many short texts in one font, as QFontMetricsF::horizontalAdvance gives them, from
// the advances of their characters and of their neighbouring pairs (the pair's kerning), each
// measured once. Only texts of Latin characters, which the shaper only kerns pairwise, are
// summed; others are measured whole.
class TextAdvances {
public:
    TextAdvances(const QFont& font, const QPaintDevice* device);

    // The advance summed from characters and pairs; nullopt for a text that is not summed.
    std::optional<qreal> summedAdvance(const QString& text);
    // The advance of the whole text, measured.
    qreal measuredAdvance(const QString& text) const;
    // The widest advance among texts (0 for none). The widest sum is measured whole as a check;
    // should it differ, every text is measured whole.
    qreal widest(const QStringList& texts);

private:
    // Advances are sums of 1/64 pixels: in those units they add up exactly.
    using Units = std::int64_t;
    Units measuredUnits(const QString& text) const;
    Units characterUnits(QChar c);
    Units kerningUnits(QChar first, QChar second);

    QFontMetricsF mMetrics;
    QHash<char16_t, Units> mCharacters;
    QHash<std::uint32_t, Units> mKerning;
};

} // namespace trevance
