/*
 * Sets up a serial line through termios on top of file_t. open() opens the device and then runs
 * set_options(), which reads the current settings, changes some of them and writes them back. The
 * setters go through change(), which stores a value and, on an open port, runs set_options()
 * again. The stored speed and handshaking flag are thus the source for each setup.
 */
#include "kelmora_base/devices/serial.h"

#include "kelmora_base/devices/posix_error_message.h"

#include <fcntl.h>
#include <termios.h>

#include <cerrno>

namespace kelmora {
namespace {

constexpr int kFailed = -1;

// The termios value of each rate: the B-constants are codes, not the rates themselves.
constexpr ::speed_t sSpeeds[serial_t::speed_count] = {B0,     B50,    B75,    B110,    B134,   B150,  B200,
                                                      B300,   B600,   B1200,  B1800,   B2400,  B4800, B9600,
                                                      B19200, B38400, B57600, B115200, B230400};

// Must run directly after the failing call, before anything else can change errno.
[[noreturn]] void throw_options_failure()
{
    const int error = errno;
    throw iodesc_t::options_exception(posix_error_message(error), error);
}

} // namespace

serial_t::serial_t(const std::string& path) : file_t(path)
{
}

void serial_t::open()
{
    open_file(O_NOCTTY);
    try {
        set_options();
    } catch (const exception&) {
        close();
        throw;
    }
}

// Stores the value first because set_options() reads the members. When an open port at 9600
// refuses 115200, speed_ goes from 13 to 17 and back to 13.
template <class T> void serial_t::change(T& setting, T value)
{
    if (setting == value)
        return;
    const T before = setting;
    setting = value;
    if (!is_open())
        return;
    try {
        set_options();
    } catch (const exception&) {
        setting = before;
        throw;
    }
}

void serial_t::set_speed(speed_t speed)
{
    // The value indexes sSpeeds, and a cast can put any int into the enum.
    if (speed < speed_0 || speed >= speed_count)
        throw options_exception("set_speed() takes one of the speed_t values.", posix_exception::usage_error);
    change(speed_, speed);
}

void serial_t::set_hardware_handshaking(bool on)
{
    change(hardware_handshaking_, on);
}

void serial_t::set_options()
{
    termios settings{};
    if (::tcgetattr(descriptor(), &settings) == kFailed)
        throw_options_failure();

    if (::cfsetispeed(&settings, sSpeeds[speed_]) == kFailed || ::cfsetospeed(&settings, sSpeeds[speed_]) == kFailed)
        throw_options_failure();

    // CSIZE is a mask over the size bits, so it is cleared before CS8 goes in. Clearing CRTSCTS
    // lets handshaking be switched off again.
    settings.c_cflag &= ~(CSIZE | CSTOPB | PARENB | CRTSCTS);
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    if (hardware_handshaking_)
        settings.c_cflag |= CRTSCTS;

    settings.c_iflag |= IGNBRK | IGNPAR;
    settings.c_iflag &= ~(INPCK | IXON | IXOFF | IXANY | ICRNL | INLCR | IGNCR | ISTRIP | BRKINT | PARMRK);

    settings.c_oflag &= ~OPOST;

    settings.c_lflag &= ~(ICANON | ECHO | ECHONL | ISIG | IEXTEN);
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;

    if (::tcsetattr(descriptor(), TCSANOW, &settings) == kFailed)
        throw_options_failure();
}

} // namespace kelmora
