#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace platform {
class UserDefaults;
} // namespace platform

namespace kelmora {

// The user's date formats and names under the platform's preference keys. Their values come
// from the C library's time locale (nl_langinfo) and are registered as defaults, so a user's
// preference or a test overrides them. The formats are calendar formats (see CalendarFormat.h).
inline constexpr const char* kDateFormatStringKey = "NSDateFormatString";
inline constexpr const char* kShortDateFormatStringKey = "NSShortDateFormatString";
inline constexpr const char* kTimeFormatStringKey = "NSTimeFormatString";
inline constexpr const char* kMonthNameArrayKey = "NSMonthNameArray";
inline constexpr const char* kShortMonthNameArrayKey = "NSShortMonthNameArray";
inline constexpr const char* kWeekDayNameArrayKey = "NSWeekDayNameArray";           // Sunday first
inline constexpr const char* kShortWeekDayNameArrayKey = "NSShortWeekDayNameArray"; // Sunday first
inline constexpr const char* kAMPMDesignationKey = "NSAMPMDesignation";             // {"AM", "PM"}

// The values of the time locale named localeName ("de_DE.UTF-8"), or of the process's current
// time locale when it is empty; empty when no such locale is installed.
//
// The short date is D_FMT and the time T_FMT, converted. The C library has no long date: it is
// the weekday name, a comma, and the day, month name and four-digit year in the order of the
// short date: "%A, %B %e, %Y" (month first), "%A, %e. %B %Y" (day first with "." between the
// short date's fields), "%A, %e %B %Y" (other day-first dates), "%A, %Y %B %e" (year first).
// Empty AM and PM strings (locales without a 12-hour clock) become "AM" and "PM".
QVariantMap localeDefaultsFromCLibrary(const QString& localeName = QString());

// A strftime format as a calendar format. The compound conversions are expanded (%D
// "%m/%d/%y", %T "%H:%M:%S", %R "%H:%M", %F "%Y-%m-%d", %r the locale's 12-hour time
// ampmTimeFormat, itself converted); %l and %k become the unpadded hours "%1I" and "%1H", %P
// "%p", %h "%b", %-d "%e" and other unpadded numbers "%1<letter>"; E and O modifiers are dropped.
QString calendarFormatFromStrftime(const QString& format, const QString& ampmTimeFormat = QString());

// The long date of the rule above for a short date calendar format.
QString longDateFormatForShortFormat(const QString& shortFormat);

// Registers localeDefaultsFromCLibrary() of the current locale in store.
void registerLocaleDefaults(platform::UserDefaults& store);

// The standard user defaults' value for key, else the current C library locale's.
QVariant localeDefault(const QString& key);

} // namespace kelmora
