/*
 * Turns a failed assertion into a log line and an exception that carries the same details. The
 * line is written before the throw, so a record exists however the exception is handled.
 */
#include "platform/services/AssertionHandler.h"

#include "platform/services/Log.h"

namespace platform {

// The what() text leaves out the method, which is available through method().
InternalInconsistency::InternalInconsistency(const QString& source, int line, const QString& method,
                                             const QString& description)
    : std::logic_error(QStringLiteral("%1:%2: %3").arg(source).arg(line).arg(description).toStdString())
    , mSource(source)
    , mLine(line)
    , mMethod(method)
    , mDescription(description)
{
}

void AssertionHandler::handleFailure(const char* source, int line, const char* method, const QString& description)
{
    const QString src = QString::fromUtf8(source);
    const QString meth = QString::fromUtf8(method);
    Log::write(QStringLiteral("*** Assertion failure in %1, %2:%3: %4").arg(meth, src).arg(line).arg(description));
    throw InternalInconsistency(src, line, meth, description);
}

} // namespace platform
