#pragma once

namespace platform {

// Sounds the alert beep. Every call is counted, from any thread; the sound itself plays on the
// application's thread unless beeps are silenced.
void beep();

// Beeps since the process started.
int beepCount();

// Silences the beep while it lives and counts the beeps made meanwhile. Scopes nest.
class ScopedBeepCounter {
public:
    ScopedBeepCounter();
    ~ScopedBeepCounter();
    ScopedBeepCounter(const ScopedBeepCounter&) = delete;
    ScopedBeepCounter& operator=(const ScopedBeepCounter&) = delete;

    // Beeps since construction or the last reset().
    int count() const;
    void reset();

private:
    int mStart;
    bool mWasSilenced;
};

} // namespace platform
