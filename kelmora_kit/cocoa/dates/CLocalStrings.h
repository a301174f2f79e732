#pragma once

#include <QString>
#include <QVariantMap>

// Localised strings and the user's locale settings.

// The user's settings used as a locale dictionary: the standard user defaults (registered values
// included) over the C library locale's date formats and names.
QVariantMap CurrentLocale();
// The application's translation of key (context "Localizable"); key itself when there is none.
QString LocalString(const QString& key);
// The translation of an information-property-list key (context "InfoPlist"), else the main
// bundle's information value for it as text, else key.
QString LocalInfoString(const QString& key);
// LocalString of s without its first character when s begins with ":"; otherwise s.
QString MessageString(const QString& s);
