#include "kelmora_kit/cocoa/strings/CStdStringConversions.h"

QString ToCocoa(const std::string& string)
{
    return QString::fromStdString(string);
}

QString ToCocoa(const std::string* string, const QString& fallback)
{
    return string ? ToCocoa(*string) : fallback;
}

std::string ToStd(const QString& string)
{
    return string.toStdString();
}
