#pragma once

#include <QKeySequence>
#include <QList>

#include <optional>

namespace platform {

// The key of a menu item: a standard key, which gives the platform's bindings for it (several,
// for some), or one fixed key sequence. A standard key may name a fixed fallback for platforms
// that bind nothing to it (Quit and Save As have no binding in some key schemes).
class MenuShortcut {
public:
    MenuShortcut() = default;
    MenuShortcut(QKeySequence::StandardKey standardKey, QKeySequence fallback = {});
    MenuShortcut(QKeySequence key);
    MenuShortcut(QKeyCombination key);

    // The sequences to bind, the primary one first; empty for none.
    QList<QKeySequence> bindings() const;
    bool isEmpty() const { return bindings().isEmpty(); }

private:
    std::optional<QKeySequence::StandardKey> mStandardKey;
    QKeySequence mKey;
};

} // namespace platform
