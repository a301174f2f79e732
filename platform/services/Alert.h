#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

enum class AlertStyle { Informational, Warning, Critical };

// The button that ended an alert, in the platform's three-button form.
enum class AlertResponse { Default, Alternate, Other };

// What an alert shows: a title, a message and up to three buttons. The default button is always
// shown ("OK" when its title is empty); an empty alternate or other title leaves that button out.
// Title and message are plain text. Every field has a default, so designated initialisers may
// name only those they set.
struct Alert {
    AlertStyle style = AlertStyle::Warning;
    QString title{};
    QString message{};
    QString defaultButton = QStringLiteral("OK");
    QString alternateButton{};
    QString otherButton{};

    bool hasButton(AlertResponse response) const;
    // The title shown on that button; empty when the alert has no such button.
    QString buttonTitle(AlertResponse response) const;
    // The titles shown, in the order default, alternate, other.
    QStringList buttonTitles() const;
    std::optional<AlertResponse> responseForButton(const QString& title) const;
    // What Escape and the window's close button answer, and what an alert that cannot be shown
    // answers: the button titled "Cancel", else the alternate button, else the default button.
    AlertResponse cancelResponse() const;

    bool operator==(const Alert&) const = default;
};

} // namespace platform
