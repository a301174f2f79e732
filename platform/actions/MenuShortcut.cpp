/*
 * Stores a standard key, a fixed sequence or both, and resolves them when bindings is called.
 */
#include "platform/actions/MenuShortcut.h"

namespace platform {

MenuShortcut::MenuShortcut(QKeySequence::StandardKey standardKey, QKeySequence fallback)
    : mStandardKey(standardKey), mKey(std::move(fallback))
{
}

MenuShortcut::MenuShortcut(QKeySequence key) : mKey(std::move(key))
{
}

MenuShortcut::MenuShortcut(QKeyCombination key) : mKey(key)
{
}

QList<QKeySequence> MenuShortcut::bindings() const
{
    // The platform's bindings replace the fixed key, not add to it; mKey counts only when there
    // are none.
    if (mStandardKey && *mStandardKey != QKeySequence::UnknownKey) {
        QList<QKeySequence> keys = QKeySequence::keyBindings(*mStandardKey);
        if (!keys.isEmpty())
            return keys;
    }
    if (mKey.isEmpty())
        return {};
    return {mKey};
}

} // namespace platform
