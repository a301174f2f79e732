#pragma once

#include <string>

namespace platform::testing {

// Puts the process into the headless, hermetic test environment: offscreen Qt, a fixed time
// zone and locale, and HOME and the XDG folders in a fresh temporary folder. Must run before
// anything reads the environment. Child processes (death tests) inherit the prepared
// environment and keep it.
void prepareTestEnvironment();

// The temporary folder that holds HOME and the XDG folders.
const std::string& testRoot();

// Removes the temporary folder when this process made it.
void cleanUpTestEnvironment();

} // namespace platform::testing
