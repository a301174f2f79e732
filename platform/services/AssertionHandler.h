#pragma once

#include <QString>

#include <stdexcept>

namespace platform {

// A programming error caught by an assertion. The application object catches it at the event
// loop, logs it and goes on, so a user never loses a document to it.
class InternalInconsistency : public std::logic_error {
public:
    InternalInconsistency(const QString& source, int line, const QString& method, const QString& description);

    const QString& source() const { return mSource; }
    int line() const { return mLine; }
    const QString& method() const { return mMethod; }
    const QString& description() const { return mDescription; }

private:
    QString mSource;
    int mLine;
    QString mMethod;
    QString mDescription;
};

class AssertionHandler {
public:
    // Logs the failure with its source name and line, then throws InternalInconsistency.
    [[noreturn]] static void handleFailure(const char* source, int line, const char* method,
                                           const QString& description);
};

} // namespace platform

// Reports a failed condition to the assertion handler; `source` names the class (e.g. "CTask").
#define PLATFORM_ASSERT(condition, source, description)                                                                \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            ::platform::AssertionHandler::handleFailure(source, __LINE__, __func__, description);                      \
    } while (false)
