/*
 * Checks that posix_error_message gives the system's text followed by the code in parentheses, for
 * known errno values, for 0 and for codes the system has no text for.
 */
#include "kelmora_base/devices/posix_error_message.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

struct MessageCase {
    int code;
    const char* text;
};

class PosixErrorMessage : public ::testing::TestWithParam<MessageCase> {};

TEST_P(PosixErrorMessage, IsTheSystemTextThenTheCode)
{
    EXPECT_EQ(kelmora::posix_error_message(GetParam().code), GetParam().text);
}

// The texts are those of glibc. Zero counts as a valid code, and -7 keeps its sign in both places.
INSTANTIATE_TEST_SUITE_P(
    Codes, PosixErrorMessage,
    ::testing::Values(MessageCase{ENOENT, "No such file or directory (2)"},
                      MessageCase{EINTR, "Interrupted system call (4)"}, MessageCase{EPIPE, "Broken pipe (32)"},
                      MessageCase{ENOTTY, "Inappropriate ioctl for device (25)"}, MessageCase{0, "Success (0)"},
                      // GNU strerror_r writes an unknown code's text into the buffer; the library must use it.
                      MessageCase{4242, "Unknown error 4242 (4242)"}, MessageCase{-7, "Unknown error -7 (-7)"}));

} // namespace
