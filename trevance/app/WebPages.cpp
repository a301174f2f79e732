/*
 * Joins a fixed path to the shared host, which ends without a slash, so each path starts with one.
 */
#include "trevance/app/WebPages.h"

namespace trevance {
namespace {

QUrl onHost(const char* path)
{
    return QUrl(QString::fromLatin1(kPublisherWebHost) + QString::fromLatin1(path));
}

} // namespace

QUrl productWebPage()
{
    return onHost("/trevance/");
}

QUrl publisherWebPage()
{
    return onHost("/");
}

QUrl helpWebPage()
{
    return onHost("/trevance/help/");
}

} // namespace trevance
