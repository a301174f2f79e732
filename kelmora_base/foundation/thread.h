#pragma once

#include <boost/thread/thread.hpp>

namespace kelmora {

// The thread library's thread, with a sleep that takes seconds.
class thread : public boost::thread {
public:
    using boost::thread::thread;

    // Sleeps the calling thread for that many seconds, measured on a steady clock so that a
    // change of the time of day neither cuts nor stretches it. Zero, negative and NaN do not
    // sleep. An interruption point, like the thread library's own sleeps.
    static void sleep(double seconds);
};

} // namespace kelmora
