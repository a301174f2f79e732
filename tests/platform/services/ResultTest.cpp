/*
 * Checks that a Result holds either a value or an error, and that a reader can tell which without
 * looking at the contents. The cases cover plain, move-only, empty and void results. Failures are
 * built both with failure() and by converting an Error, and must report the same message, kind and
 * shown flag they were given.
 */
#include "platform/services/Result.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

using platform::Error;
using platform::ErrorKind;
using platform::Result;

TEST(Result, ASuccessHoldsItsValueAndNoError)
{
    const Result<int> result = 7;
    ASSERT_TRUE(result.ok());
    EXPECT_TRUE(static_cast<bool>(result));
    EXPECT_EQ(result.value(), 7);
    EXPECT_TRUE(result.errorString().isEmpty());
    EXPECT_FALSE(result.alreadyShown());
}

TEST(Result, AFailureHoldsItsErrorAndNoValue)
{
    // The first row leaves the kind out and gets Failed. The last converts from an Error, the one
    // way used here to set the shown flag.
    const struct {
        Result<int> result;
        QString message;
        ErrorKind kind;
        bool alreadyShown;
    } cases[] = {
        {Result<int>::failure(QStringLiteral("No number.")), QStringLiteral("No number."), ErrorKind::Failed, false},
        {Result<int>::failure(QStringLiteral("Too new."), ErrorKind::VersionTooNew), QStringLiteral("Too new."),
         ErrorKind::VersionTooNew, false},
        {Error{QStringLiteral("Told."), ErrorKind::Unreadable, true}, QStringLiteral("Told."), ErrorKind::Unreadable,
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        EXPECT_FALSE(c.result.ok());
        EXPECT_FALSE(static_cast<bool>(c.result));
        EXPECT_EQ(c.result.errorString(), c.message);
        EXPECT_EQ(c.result.error().message, c.message);
        EXPECT_EQ(c.result.kind(), c.kind);
        EXPECT_EQ(c.result.alreadyShown(), c.alreadyShown);
        // Reading the value of a failure throws instead of returning a default.
        EXPECT_THROW(static_cast<void>(c.result.value()), std::bad_optional_access);
    }
}

TEST(Result, AMoveOnlyValueIsMovedOut)
{
    Result<std::unique_ptr<int>> result = std::make_unique<int>(3);
    ASSERT_TRUE(result.ok());
    // A unique_ptr cannot be copied, so the result has to be an rvalue for its value to be moved
    // out.
    const std::unique_ptr<int> taken = std::move(result).value();
    ASSERT_TRUE(taken);
    EXPECT_EQ(*taken, 3);
}

TEST(Result, AnEmptyValueIsStillASuccess)
{
    // The outer result is a success although the optional inside it is empty; the two states must
    // not be mixed up.
    const Result<std::optional<QString>> none = std::optional<QString>();
    EXPECT_TRUE(none.ok());
    EXPECT_FALSE(none.value().has_value());
    const Result<QString> empty = QString();
    EXPECT_TRUE(empty.ok());
}

TEST(Result, VoidResultsTellSuccessFromFailure)
{
    const Result<void> success = Result<void>::success();
    EXPECT_TRUE(success.ok());
    EXPECT_TRUE(success.errorString().isEmpty());

    const Result<void> failure = Error{QStringLiteral("Gone."), ErrorKind::Missing, false};
    EXPECT_FALSE(failure.ok());
    EXPECT_EQ(failure.errorString(), QStringLiteral("Gone."));
    EXPECT_EQ(failure.kind(), ErrorKind::Missing);
    EXPECT_FALSE(failure.alreadyShown());

    // An empty message is still a failure.
    EXPECT_FALSE(Result<void>::failure(QString()).ok());
}

} // namespace
