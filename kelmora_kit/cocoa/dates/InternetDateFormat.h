#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

namespace kelmora {

// One fixed date pattern in the platform formatter's letters (EEE, EEEE, d, dd, MMM, yy, yyyy,
// HH, mm, ss, SSS, zzz, ZZZ, 'quoted' literals), with English names and the GMT time zone.
class InternetDateFormat {
public:
    explicit InternetDateFormat(QString pattern) : mPattern(std::move(pattern)) {}

    QString format(const QDateTime& date) const;
    // The instant in UTC, or nothing when the whole string does not match.
    std::optional<QDateTime> parse(const QString& string) const;

    static const InternetDateFormat& rfc1123();
    static const InternetDateFormat& rfc850();
    static const InternetDateFormat& ascTime();
    static const InternetDateFormat& rfc822();
    static const InternetDateFormat& iso8601();

private:
    QString mPattern;
};

} // namespace kelmora
