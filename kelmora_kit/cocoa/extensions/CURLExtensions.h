#pragma once

#include <QString>
#include <QUrl>

// A debugging text of every part of the URL, in the form
// "absoluteString:'...' absoluteURL:'...' ... user:'...'"; absent parts read "(null)".
// A password never appears: it reads "********" wherever it would stand.
QString extendedDescription(const QUrl& url);
