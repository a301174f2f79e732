#include "tests/support/TestEnvironment.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace platform::testing {
namespace {

constexpr const char* kRootVariable = "KELMORA_TEST_ROOT";
std::string gRoot;
bool gOwnsRoot = false;

void makeDirectory(const std::string& path, mode_t mode = 0755)
{
    std::filesystem::create_directories(path);
    ::chmod(path.c_str(), mode);
}

void writeFontConfig(const std::string& root)
{
    const std::string path = root + "/fonts.conf";
    std::ofstream out(path);
    out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n<fontconfig>\n"
        << "  <dir>/usr/share/fonts/truetype/dejavu</dir>\n"
        << "  <cachedir>" << root << "/cache/fontconfig</cachedir>\n"
        << "</fontconfig>\n";
    ::setenv("FONTCONFIG_FILE", path.c_str(), 1);
}

} // namespace

void prepareTestEnvironment()
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    ::setenv("TZ", "America/New_York", 1);
    ::setenv("LC_ALL", "C.UTF-8", 1);
    ::setenv("EGL_PLATFORM", "surfaceless", 1);
    ::setenv("ALSOFT_DRIVERS", "null", 1);
    for (const char* name : {"QT_SCALE_FACTOR", "QT_QPA_PLATFORMTHEME", "QT_STYLE_OVERRIDE", "http_proxy",
                             "https_proxy", "HTTP_PROXY", "HTTPS_PROXY", "all_proxy", "ALL_PROXY", "no_proxy",
                             "NO_PROXY", "SESSION_MANAGER", "DISPLAY", "WAYLAND_DISPLAY"})
        ::unsetenv(name);
    ::tzset();

    if (const char* inherited = std::getenv(kRootVariable); inherited && *inherited) {
        gRoot = inherited;
        return;
    }

    std::string templ = (std::filesystem::temp_directory_path() / "kelmora-test-XXXXXX").string();
    if (!::mkdtemp(templ.data()))
        throw std::runtime_error("cannot create the test folder");
    gRoot = templ;
    gOwnsRoot = true;
    ::setenv(kRootVariable, gRoot.c_str(), 1);

    const std::string home = gRoot + "/home";
    makeDirectory(home);
    makeDirectory(home + "/.config");
    makeDirectory(home + "/.local/share");
    makeDirectory(home + "/.local/state");
    makeDirectory(home + "/.cache");
    makeDirectory(gRoot + "/runtime", 0700);
    // Temporary files of the tests and of their death-test children go under the root, so they
    // leave with it even when a child ends with _exit.
    makeDirectory(gRoot + "/tmp", 0700);
    ::setenv("TMPDIR", (gRoot + "/tmp").c_str(), 1);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/.local/state").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/.cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (gRoot + "/runtime").c_str(), 1);
    ::setenv("XDG_CONFIG_DIRS", (gRoot + "/etc-xdg").c_str(), 1);
    ::setenv("XDG_DATA_DIRS", "/usr/local/share:/usr/share", 1);
    writeFontConfig(gRoot);
}

const std::string& testRoot()
{
    return gRoot;
}

void cleanUpTestEnvironment()
{
    if (gOwnsRoot && !gRoot.empty()) {
        std::error_code ignored;
        std::filesystem::remove_all(gRoot, ignored);
    }
}

} // namespace platform::testing
