#pragma once

#include "kelmora_base/devices/file.h"

#include <string>

namespace kelmora {

// A serial device with a raw 8N1 line at a chosen speed. It never becomes the process's
// controlling terminal, so a hang-up on the line sends the program no SIGHUP.
class serial_t : public file_t {
public:
    // Indexes into the table of rates, 0 to 230400 bits per second.
    enum speed_t : int {
        speed_0 = 0,
        speed_50 = 1,
        speed_75 = 2,
        speed_110 = 3,
        speed_134 = 4,
        speed_150 = 5,
        speed_200 = 6,
        speed_300 = 7,
        speed_600 = 8,
        speed_1200 = 9,
        speed_1800 = 10,
        speed_2400 = 11,
        speed_4800 = 12,
        speed_9600 = 13,
        speed_19200 = 14,
        speed_38400 = 15,
        speed_57600 = 16,
        speed_115200 = 17,
        speed_230400 = 18,
    };
    static constexpr int speed_count = 19;

    // A closed read-write port at 9600 bits per second without hardware handshaking.
    explicit serial_t(const std::string& path);

    // Opens the device and applies the line setup; a device that refuses it (not a terminal)
    // throws options_exception with errno and is left closed.
    void open() override;

    // Applied at once to an open port, else at the next open.
    void set_speed(speed_t speed);
    void set_hardware_handshaking(bool on);

    // The line setup on the open descriptor: the speed, 8 data bits, no parity, one stop bit,
    // receiver on, modem lines ignored, RTS/CTS flow control when handshaking, no software flow
    // control, breaks and parity errors ignored, and raw input and output (no line editing, echo,
    // signal characters or character mapping; a read returns once one byte is there). Throws
    // options_exception with errno when the device refuses it.
    void set_options();

private:
    // Applies the line setup, and restores the stored setting when that fails.
    template <class T> void change(T& setting, T value);

    speed_t speed_ = speed_9600;
    bool hardware_handshaking_ = false;
};

} // namespace kelmora
