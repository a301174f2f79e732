/*
 * Runs serial_t on the slave side of a pseudo-terminal, so no serial hardware is needed. The
 * fixture opens and unlocks the master, keeps the slave's path for the port under test, and plays
 * the far end of the line through the master. Settings are checked by reading termios back from
 * the terminal, not by asking the port object. Further tests send bytes both ways, open something
 * that is no terminal, and check in a child process that the port does not become the controlling
 * terminal.
 */
#include "kelmora_base/devices/serial.h"

#include "kelmora_base/devices/select.h"
#include "tests/kelmora_base/devices/DeviceTestSupport.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

namespace {

using kelmora::iodesc_t;
using kelmora::serial_t;

// A pseudo-terminal pair: the test holds the master, the port under test opens the slave.
class Serial : public devicetest::DeviceTest {
protected:
    void SetUp() override
    {
        DeviceTest::SetUp();
        // O_NOCTTY keeps the test program from acquiring this terminal as its controlling one.
        master_.reset(::posix_openpt(O_RDWR | O_NOCTTY));
        ASSERT_GE(master_.get(), 0) << std::strerror(errno);
        ASSERT_EQ(::grantpt(master_.get()), 0);
        // The slave cannot be opened until it is unlocked, so this must come before a test opens
        // its port.
        ASSERT_EQ(::unlockpt(master_.get()), 0);
        char name[128];
        ASSERT_EQ(::ptsname_r(master_.get(), name, sizeof name), 0);
        slave_ = name;
    }
    void TearDown() override
    {
        master_.reset();
        DeviceTest::TearDown();
    }

    // The settings belong to the terminal and not to one descriptor, so any descriptor open on the
    // slave gives the same answer.
    static termios settings_of(int fd)
    {
        termios settings{};
        EXPECT_EQ(::tcgetattr(fd, &settings), 0) << std::strerror(errno);
        return settings;
    }

    devicetest::unique_fd master_;
    std::string slave_;
};

struct FlagCase {
    const char* name;
    // A pointer to the termios member lets one test body check the control, input, output and
    // local flags alike.
    tcflag_t termios::*field;
    tcflag_t bits;
    // True means that every one of the bits must be on, false that every one must be off.
    bool set;
};

class SerialLineSetup : public Serial, public ::testing::WithParamInterface<FlagCase> {};

TEST_P(SerialLineSetup, NewPortIs9600EightNoneOneRawWithoutFlowControl)
{
    serial_t port(slave_);
    port.open();
    const termios settings = settings_of(port.descriptor());
    // Comparing with the whole mask matters for entries with several flags: CLOCAL | CREAD passes
    // only if both are on.
    EXPECT_EQ(settings.*GetParam().field & GetParam().bits, GetParam().set ? GetParam().bits : 0u);
    EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B9600));
    EXPECT_EQ(::cfgetispeed(&settings), static_cast<speed_t>(B9600));
    // With VMIN 1 and VTIME 0 a blocking read waits for at least one byte, with no time limit.
    EXPECT_EQ(settings.c_cc[VMIN], 1);
    EXPECT_EQ(settings.c_cc[VTIME], 0);
}

INSTANTIATE_TEST_SUITE_P(
    Flags, SerialLineSetup,
    ::testing::Values(
        FlagCase{"EightDataBits", &termios::c_cflag, CSIZE & ~CS8, false},
        FlagCase{"CS8", &termios::c_cflag, CS8, true}, FlagCase{"OneStopBit", &termios::c_cflag, CSTOPB, false},
        FlagCase{"NoParity", &termios::c_cflag, PARENB, false},
        FlagCase{"LocalAndReceiver", &termios::c_cflag, CLOCAL | CREAD, true},
        FlagCase{"NoHardwareFlowControl", &termios::c_cflag, CRTSCTS, false},
        FlagCase{"IgnoreBreaksAndParityErrors", &termios::c_iflag, IGNBRK | IGNPAR, true},
        FlagCase{"NoParityCheckOrSoftwareFlowControl", &termios::c_iflag, INPCK | IXON | IXOFF | IXANY, false},
        FlagCase{"NoInputMapping", &termios::c_iflag, ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK, false},
        FlagCase{"NoOutputProcessing", &termios::c_oflag, OPOST, false},
        FlagCase{"RawLocalModes", &termios::c_lflag, ICANON | ECHO | ECHONL | ISIG | IEXTEN, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Serial, HardwareHandshakingTurnsOnAtOnceOnAnOpenPort)
{
    serial_t port(slave_);
    port.open();
    // The port is already open, so the change has to reach the terminal within this call, in both
    // directions.
    port.set_hardware_handshaking(true);
    EXPECT_NE(settings_of(port.descriptor()).c_cflag & CRTSCTS, 0u);
    port.set_hardware_handshaking(false);
    EXPECT_EQ(settings_of(port.descriptor()).c_cflag & CRTSCTS, 0u);
}

TEST_F(Serial, SpeedSetWhileClosedShowsOnlyAfterOpen)
{
    // A second descriptor on the slave lets the test read the terminal's settings while the port
    // is still closed.
    devicetest::unique_fd observer(::open(slave_.c_str(), O_RDWR | O_NOCTTY));
    ASSERT_GE(observer.get(), 0);
    serial_t port(slave_);
    port.set_speed(serial_t::speed_115200);
    termios before = settings_of(observer.get());
    // The speed is only remembered in the object so far; open is what carries it to the line.
    EXPECT_NE(::cfgetospeed(&before), static_cast<speed_t>(B115200));
    port.open();
    termios after = settings_of(observer.get());
    EXPECT_EQ(::cfgetospeed(&after), static_cast<speed_t>(B115200));
}

TEST_F(Serial, UnknownSpeedIsRefusedAndTheSpeedKept)
{
    serial_t port(slave_);
    port.open();
    // The cast makes a value that is not one of the speeds, which the port must refuse before it
    // touches the line.
    const auto e = devicetest::thrown<iodesc_t::options_exception>(
        [&] { port.set_speed(static_cast<serial_t::speed_t>(serial_t::speed_count)); });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->code(), kelmora::posix_exception::usage_error);
    termios settings = settings_of(port.descriptor());
    // The line keeps 9600, the speed a new port starts with.
    EXPECT_EQ(::cfgetospeed(&settings), static_cast<speed_t>(B9600));
}

// The rate only labels failures and names the test; speed is what the port is given and constant
// what termios must report.
struct SpeedCase {
    serial_t::speed_t speed;
    speed_t constant;
    unsigned rate;
};

class SerialSpeed : public Serial, public ::testing::WithParamInterface<SpeedCase> {};

TEST_P(SerialSpeed, ReachesTheLineAsItsBConstant)
{
    serial_t port(slave_);
    port.open();
    port.set_speed(GetParam().speed);
    const termios settings = settings_of(port.descriptor());
    // Output and input speed are separate in termios, and one set_speed call must change both.
    EXPECT_EQ(::cfgetospeed(&settings), GetParam().constant) << GetParam().rate;
    EXPECT_EQ(::cfgetispeed(&settings), GetParam().constant) << GetParam().rate;
}

INSTANTIATE_TEST_SUITE_P(
    Rates, SerialSpeed,
    ::testing::Values(SpeedCase{serial_t::speed_0, B0, 0}, SpeedCase{serial_t::speed_50, B50, 50},
                      SpeedCase{serial_t::speed_75, B75, 75}, SpeedCase{serial_t::speed_110, B110, 110},
                      SpeedCase{serial_t::speed_134, B134, 134}, SpeedCase{serial_t::speed_150, B150, 150},
                      SpeedCase{serial_t::speed_200, B200, 200}, SpeedCase{serial_t::speed_300, B300, 300},
                      SpeedCase{serial_t::speed_600, B600, 600}, SpeedCase{serial_t::speed_1200, B1200, 1200},
                      SpeedCase{serial_t::speed_1800, B1800, 1800}, SpeedCase{serial_t::speed_2400, B2400, 2400},
                      SpeedCase{serial_t::speed_4800, B4800, 4800}, SpeedCase{serial_t::speed_9600, B9600, 9600},
                      SpeedCase{serial_t::speed_19200, B19200, 19200}, SpeedCase{serial_t::speed_38400, B38400, 38400},
                      SpeedCase{serial_t::speed_57600, B57600, 57600},
                      SpeedCase{serial_t::speed_115200, B115200, 115200},
                      SpeedCase{serial_t::speed_230400, B230400, 230400}),
    [](const auto& info) { return std::to_string(info.param.rate); });

TEST_F(Serial, ControlBytesArriveUnchangedAndAreNotEchoed)
{
    serial_t port(slave_);
    port.set_blocking(false);
    port.open();
    // The length is given because the text starts with a zero byte, which would otherwise end it
    // at once. In a terminal's usual mode 0x03 would interrupt, 0x0d would turn into a newline and
    // 0x7f would erase.
    const std::string bytes("\x00\x03\x0d\x7f\xff", 5);
    ASSERT_EQ(::write(master_.get(), bytes.data(), bytes.size()), 5);
    // A line-buffered port would hold the bytes back: wait a bounded time for each part.
    kelmora::select_t select;
    select.set(port, kelmora::select_t::interest_read);
    std::string got;
    // The five bytes may arrive in several parts, so they are gathered until all are there.
    while (got.size() < bytes.size()) {
        kelmora::select_t::ready_map ready;
        ASSERT_TRUE(kelmora::select_t::ready_to_read(port, select.wait(10.0, ready))) << "held back";
        std::string part;
        port.read(16, part);
        got += part;
    }
    EXPECT_EQ(got, bytes);
    pollfd echo{master_.get(), POLLIN, 0};
    // An echo would come back as readable data on the master; poll returning 0 means that nothing
    // came within 100 ms.
    EXPECT_EQ(::poll(&echo, 1, 100), 0) << "the port echoed";
}

TEST_F(Serial, PortWritesReachTheOtherEndUnchanged)
{
    serial_t port(slave_);
    port.open();
    // Output processing would commonly turn the newline into carriage return and newline, making
    // six bytes of these five.
    const std::string bytes("a\nb\r\x00", 5);
    port.write(bytes);
    std::string got(16, '\0');
    // The buffer has room for 16 bytes, so added ones would show up in the count.
    ASSERT_EQ(::read(master_.get(), got.data(), got.size()), 5);
    got.resize(5);
    EXPECT_EQ(got, bytes);
}

TEST_F(Serial, NonTerminalThrowsEnottyAndStaysClosed)
{
    serial_t port("/dev/null");
    const auto e = devicetest::thrown<iodesc_t::options_exception>([&] { port.open(); });
    ASSERT_TRUE(e);
    // Opening /dev/null works, and it is the terminal setup that fails, so an options_exception
    // carries an errno value here and the port must close again.
    EXPECT_EQ(e->code(), ENOTTY);
    EXPECT_STREQ(e->what(), "Inappropriate ioctl for device (25)");
    EXPECT_FALSE(port.is_open());
}

// A session leader without a controlling terminal would acquire the first terminal it opens.
[[noreturn]] void open_in_a_new_session(const std::string& slave)
{
    // Fails if the process already leads a process group; exit code 2 keeps that apart from the
    // result 1 below.
    if (::setsid() == -1)
        std::_Exit(2);
    serial_t port(slave);
    port.open();
    // tcgetsid succeeds only for the caller's controlling terminal, so -1 is the wanted answer.
    const bool controlling = ::tcgetsid(port.descriptor()) != -1;
    std::fprintf(stderr, controlling ? "became the controlling terminal\n" : "not controlling\n");
    std::exit(controlling ? 1 : 0);
}

TEST_F(Serial, PortNeverBecomesTheControllingTerminal)
{
    // The death test runs the function in a child process, so the new session does not touch the
    // test program. Both the exit code and the text on stderr must match.
    EXPECT_EXIT(open_in_a_new_session(slave_), ::testing::ExitedWithCode(0), "not controlling");
}

} // namespace
