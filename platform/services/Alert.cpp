/*
 * Every answer here derives from buttonTitle(), where an empty title means the button is absent.
 * The default button never has an empty title, so it always exists.
 */
#include "platform/services/Alert.h"

namespace platform {

bool Alert::hasButton(AlertResponse response) const
{
    return !buttonTitle(response).isEmpty();
}

QString Alert::buttonTitle(AlertResponse response) const
{
    switch (response) {
    case AlertResponse::Default:
        return defaultButton.isEmpty() ? QStringLiteral("OK") : defaultButton;
    case AlertResponse::Alternate:
        return alternateButton;
    case AlertResponse::Other:
        return otherButton;
    }
    return {};
}

QStringList Alert::buttonTitles() const
{
    QStringList titles;
    for (AlertResponse response : {AlertResponse::Default, AlertResponse::Alternate, AlertResponse::Other})
        if (hasButton(response))
            titles.append(buttonTitle(response));
    return titles;
}

// The match is exact, including letter case. When two buttons share a title, the first in the
// order default, alternate, other wins.
std::optional<AlertResponse> Alert::responseForButton(const QString& title) const
{
    for (AlertResponse response : {AlertResponse::Default, AlertResponse::Alternate, AlertResponse::Other})
        if (hasButton(response) && buttonTitle(response) == title)
            return response;
    return std::nullopt;
}

// With "Cancel" as default and "Replace" as alternate this answers Default, since the title is
// looked up before the alternate button is considered.
AlertResponse Alert::cancelResponse() const
{
    if (const auto cancel = responseForButton(QStringLiteral("Cancel")))
        return *cancel;
    return hasButton(AlertResponse::Alternate) ? AlertResponse::Alternate : AlertResponse::Default;
}

} // namespace platform
