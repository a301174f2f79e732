/*
 * Gives the application's name and the fixed system version, which is unpacked from its four
 * hexadecimal digits into a string and a decimal number.
 */
#include "kelmora_kit/cocoa/system/CSystemUtils.h"

#include <QCoreApplication>
#include <QVariant>

namespace {

int majorOf(long v)
{
    // Two digits of four bits each: 0x1099 gives 1 * 10 + 0 = 10, and the two functions below give
    // 9 and 9, so the version reads 10.9.9 and 1099.
    return int((v >> 12) & 0xF) * 10 + int((v >> 8) & 0xF);
}

int minorOf(long v)
{
    return int((v >> 4) & 0xF);
}

int bugFixOf(long v)
{
    return int(v & 0xF);
}

} // namespace

QString ApplicationName()
{
    return QCoreApplication::applicationName();
}

bool IsRunningAsUIElement()
{
    const QCoreApplication* application = QCoreApplication::instance();
    // A missing property reads as 0, so the answer is then false.
    return application && application->property("LSUIElement").toInt() != 0;
}

long SystemVersion()
{
    return kelmora::kCompatibilitySystemVersion;
}

QString kelmora::SystemVersionStringOf(long systemVersion)
{
    QString text = QStringLiteral("%1.%2").arg(majorOf(systemVersion)).arg(minorOf(systemVersion));
    if (bugFixOf(systemVersion) != 0)
        text += QStringLiteral(".%1").arg(bugFixOf(systemVersion));
    return text;
}

QString SystemVersionString()
{
    return kelmora::SystemVersionStringOf(SystemVersion());
}

int kelmora::MacOSXVersionOf(long systemVersion)
{
    return majorOf(systemVersion) * 100 + minorOf(systemVersion) * 10 + bugFixOf(systemVersion);
}

int MacOSXVersion()
{
    return kelmora::MacOSXVersionOf(SystemVersion());
}

void CallEnterMovies()
{
    // Nothing to prepare here (see the header).
}
