#include "trevance/model/TaskNameDisplay.h"

#include <QTextBoundaryFinder>

namespace trevance {

QString shownName(const QString& name, qsizetype maximumLength)
{
    if (name.size() <= maximumLength)
        return name;
    // Boundaries are looked for in a prefix one unit longer than the cut: whether the cut itself
    // is a boundary depends on the character after it.
    const QString prefix = name.left(maximumLength + 1);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, prefix);
    graphemes.setPosition(static_cast<int>(maximumLength));
    qsizetype cut = graphemes.isAtBoundary() ? maximumLength : graphemes.toPreviousBoundary();
    if (cut <= 0) {
        // One cluster longer than the bound: cut inside it, never between a surrogate pair.
        cut = maximumLength;
        if (cut > 0 && name.at(cut - 1).isHighSurrogate())
            --cut;
    }
    return name.left(cut) + QChar(0x2026);
}

} // namespace trevance
