/*
 * Builds the locale dictionary by layering settings and looks up translated text with fallbacks.
 * Each string lookup is a call into Qt's translator; MessageString goes through LocalString for
 * marked text only.
 */
#include "kelmora_kit/cocoa/dates/CLocalStrings.h"

#include "kelmora_kit/cocoa/dates/LocaleDefaults.h"
#include "platform/bundle/Bundle.h"
#include "platform/defaults/UserDefaults.h"

#include <QCoreApplication>

#include <mutex>

QVariantMap CurrentLocale()
{
    // Later inserts replace earlier ones, so precedence rises from C library values through
    // registered defaults to the Any host and last the Current host.
    QVariantMap locale = kelmora::localeDefaultsFromCLibrary();
    platform::UserDefaults& defaults = platform::UserDefaults::standard();
    const std::lock_guard lock(defaults.mutex());
    const QVariantMap registered = defaults.registeredDefaults();
    for (auto it = registered.begin(); it != registered.end(); ++it)
        locale.insert(it.key(), it.value());
    for (const auto host : {platform::UserDefaults::Host::Any, platform::UserDefaults::Host::Current}) {
        const QVariantMap values = defaults.valuesInDomain(QString(), host);
        for (auto it = values.begin(); it != values.end(); ++it)
            locale.insert(it.key(), it.value());
    }
    return locale;
}

QString LocalString(const QString& key)
{
    // Named so that the bytes outlive the pointer passed to translate.
    const QByteArray utf8 = key.toUtf8();
    return QCoreApplication::translate("Localizable", utf8.constData());
}

QString LocalInfoString(const QString& key)
{
    const QByteArray utf8 = key.toUtf8();
    const QString translated = QCoreApplication::translate("InfoPlist", utf8.constData());
    // translate returns its source text when it finds nothing, so equality moves on to the bundle.
    if (translated != key)
        return translated;
    const QVariant value = platform::Bundle::mainBundle().objectForInfoDictionaryKey(key);
    return value.isValid() ? value.toString() : key;
}

QString MessageString(const QString& s)
{
    if (!s.isEmpty() && s.startsWith(u':'))
        return LocalString(s.mid(1));
    return s;
}
