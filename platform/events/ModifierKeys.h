#pragma once

#include <Qt>

// The desktop platform's modifier keys as Qt reports them (Qt maps them so on that platform):
// Command is Ctrl, Option is Alt, Control is Meta. A Control-click is a Meta-click.
inline constexpr Qt::KeyboardModifier NSShiftKeyMask = Qt::ShiftModifier;
inline constexpr Qt::KeyboardModifier NSControlKeyMask = Qt::MetaModifier;
inline constexpr Qt::KeyboardModifier NSAlternateKeyMask = Qt::AltModifier;
inline constexpr Qt::KeyboardModifier NSCommandKeyMask = Qt::ControlModifier;

namespace platform {

// Whether a drag with these modifiers copies: Option, as on the platform, or Ctrl, Qt's copy
// modifier.
constexpr bool isCopyDragModifier(Qt::KeyboardModifiers modifiers)
{
    return modifiers.testAnyFlags(Qt::AltModifier | Qt::ControlModifier);
}

} // namespace platform
