#pragma once

#include "platform/graphics/Color.h"

#include <QFont>
#include <QString>

#include <optional>

// The platform's text alignments as the one-line drawing takes them; any other value is left.
enum NSTextAlignment : int {
    NSLeftTextAlignment = 0,
    NSRightTextAlignment = 1,
    NSCenterTextAlignment = 2,
};

namespace kelmora {

// The attributes of a run of text: its font and its foreground colour, either of which may be
// absent (text then takes the default font, or black).
struct TextAttributes {
    std::optional<QFont> font;
    std::optional<platform::Color> color;
};

// A string with one set of attributes, the attributes of its first character.
struct AttributedString {
    QString string;
    TextAttributes attributes;
};

} // namespace kelmora
