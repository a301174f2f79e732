#pragma once

#include "kelmora_base/devices/audio/context.h"
#include "tests/support/TestEnvironment.h"
#include "tests/support/VorbisFixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <memory>
#include <string>

namespace kelmora::testing {

// The open descriptors of this process.
inline int open_descriptor_count()
{
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++count;
    return count;
}

// A folder of fixtures for one test, under the test root.
inline std::string fixture_folder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/')
            c = '_';
    const std::string folder = platform::testing::testRoot() + "/audio/" + name;
    std::filesystem::create_directories(folder);
    return folder;
}

// Encodes the fixture into the folder under the name and gives its path.
inline std::string write_fixture(const std::string& folder, const std::string& name, const vorbis_fixture& f)
{
    const std::string path = folder + "/" + name;
    write_file(path, encode_vorbis(f));
    return path;
}

// A test with one audio context on the null backend (the test main's default).
class AudioContextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        audio = std::make_unique<audio::context>();
        folder = fixture_folder();
    }
    void TearDown() override { audio.reset(); }

    std::unique_ptr<audio::context> audio;
    std::string folder;
};

} // namespace kelmora::testing
