#pragma once

#include <QFont>
#include <QString>

#include <optional>

namespace kelmora {

// The text of one drawn line and its measured size.
struct CutLine {
    QString text;
    float width = 0;
    float height = 0;
};

// The line that one-line drawing shows for text in the width: the whole text when it fits;
// else the longest prefix ending at a grapheme boundary that fits with U+2026 appended (the
// ellipsis included); else the longest prefix that fits alone; else nothing. Measured for the
// current context's device.
std::optional<CutLine> cutLineToWidth(const QString& text, const QFont& font, float width);

} // namespace kelmora
