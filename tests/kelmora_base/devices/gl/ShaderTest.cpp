/*
 * Tests compiling, linking, uniform lookup and source files by three visible results: the
 * exception's text, the log on standard output and the set of shader and program names alive in
 * the context. The fixture records that set before each test, and tests compare with it at their
 * end, so an object left behind by a success or failure path shows up. message_of ties the first
 * two together by running a call, returning its message and keeping what it printed in output.
 */
#include "kelmora_base/devices/gl/shader.h"

#include "kelmora_base/devices/iodesc.h"
#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <gtest/gtest.h>
#include <set>
#include <stdexcept>
#include <thread>

namespace kelmora::gl {
namespace {

using ::testing::internal::CaptureStdout;
using ::testing::internal::GetCapturedStdout;

// Both uniforms here and below feed a shader output. The linker may drop an unused uniform, which
// would then have no location.
const char* const vertex_source = R"(#version 120
uniform float scale;
void main() { gl_Position = gl_Vertex * scale; }
)";
const char* const fragment_source = R"(#version 120
uniform vec4 tint;
void main() { gl_FragColor = tint; }
)";
const char* const broken_source = "#version 120\nvoid main() { this is not glsl; }\n";

// The shader and program names alive in the context.
std::set<GLuint> live_objects()
{
    std::set<GLuint> names;
    // Probes the names 1 to 1999. Shaders and programs share one name space in OpenGL, so a single
    // set holds both without clashes.
    for (GLuint n = 1; n < 2000; ++n) {
        if (glIsShader(n) || glIsProgram(n)) {
            names.insert(n);
        }
    }
    return names;
}

class Shader : public testing::GlTest {
protected:
    void SetUp() override
    {
        GlTest::SetUp();
        // Taken after the base set-up, so objects that exist by then do not count as left behind.
        before = live_objects();
    }

    // Ends the capture both on return and on a std::runtime_error. Google Test allows one standard
    // output capture at a time, so a test must not call this while its own capture is running.
    std::string message_of(const std::function<void()>& f)
    {
        CaptureStdout();
        try {
            f();
            output = GetCapturedStdout();
            return "(nothing thrown)";
        } catch (const std::runtime_error& e) {
            output = GetCapturedStdout();
            return e.what();
        }
    }

    std::set<GLuint> before;
    std::string output;
};

struct kind_case {
    GLenum type;
    const char* kind;
};

class ShaderKind : public Shader, public ::testing::WithParamInterface<kind_case> {};

TEST_P(ShaderKind, CompileErrorsNameTheKindAndLogAndLeaveNothing)
{
    const kind_case c = GetParam();
    EXPECT_EQ(message_of([&] { make_shader("blur", broken_source, c.type, false); }),
              std::string(c.kind) + " shader \"blur\" failed to compile.");
    const std::string header = std::string("=== ") + c.kind + " shader \"blur\" info log:\n";
    // rfind from position 0 can match only at the start, so this checks that the output begins
    // with the header.
    EXPECT_EQ(output.rfind(header, 0), 0u) << output;
    EXPECT_GT(output.size(), header.size() + 2) << "the log itself";
    EXPECT_EQ(live_objects(), before);
}

// The geometry type stands for a kind without a name of its own, which messages call UNKNOWN. The
// kind is also the test's suffix.
INSTANTIATE_TEST_SUITE_P(Kinds, ShaderKind,
                         ::testing::Values(kind_case{GL_VERTEX_SHADER, "Vertex"},
                                           kind_case{GL_FRAGMENT_SHADER, "Fragment"},
                                           kind_case{GL_GEOMETRY_SHADER, "UNKNOWN"}),
                         [](const auto& info) { return std::string(info.param.kind); });

TEST_F(Shader, TheLogAppearsOnlyWhenVerbose)
{
    CaptureStdout();
    const GLuint quiet = make_shader("quiet", vertex_source, GL_VERTEX_SHADER, false);
    EXPECT_EQ(GetCapturedStdout(), "");
    CaptureStdout();
    const GLuint loud = make_shader("loud", fragment_source, GL_FRAGMENT_SHADER, true);
    EXPECT_EQ(GetCapturedStdout().rfind("=== Fragment shader \"loud\" info log:\n", 0), 0u);
    GLint compiled = GL_FALSE;
    // Confirms that the silent call really compiled its shader, so the empty output is not a
    // hidden failure.
    glGetShaderiv(quiet, GL_COMPILE_STATUS, &compiled);
    EXPECT_EQ(compiled, GL_TRUE);
    CaptureStdout();
    const GLuint program = make_shader_pair("pair", quiet, loud, false);
    EXPECT_EQ(GetCapturedStdout(), "");
    CaptureStdout();
    // Links the same two shaders a second time, which works only if the first link left them
    // usable.
    const GLuint again = make_shader_pair("pair", quiet, loud, true);
    EXPECT_EQ(GetCapturedStdout().rfind("=== Program \"pair\" info log:\n", 0), 0u);
    // A shader flagged for deletion vanishes with the last program it is attached to. With both
    // programs gone, quiet survives only if it was not flagged.
    glDeleteProgram(program);
    glDeleteProgram(again);
    // The caller's shaders stay the caller's.
    EXPECT_TRUE(glIsShader(quiet));
    glDeleteShader(quiet);
    glDeleteShader(loud);
    EXPECT_EQ(live_objects(), before);
}

TEST_F(Shader, LinkErrorsLogAndLeaveOnlyTheCallersShaders)
{
    // A prototype without a body is enough to compile; the missing function shows up only when the
    // program is linked.
    const char* const undefined_call =
        "#version 120\nvoid helper();\nvoid main() { helper(); gl_FragColor = vec4(1); }\n";
    const GLuint vertex = make_shader("v", vertex_source, GL_VERTEX_SHADER, false);
    const GLuint fragment = make_shader("f", undefined_call, GL_FRAGMENT_SHADER, false);
    // This snapshot includes both shaders, so after the failed link the program must be gone and
    // the shaders must not.
    const std::set<GLuint> with_shaders = live_objects();
    EXPECT_EQ(message_of([&] { make_shader_pair("broken", vertex, fragment, false); }),
              "Shader program \"broken\" failed to link.");
    EXPECT_EQ(output.rfind("=== Program \"broken\" info log:\n", 0), 0u) << output;
    EXPECT_EQ(live_objects(), with_shaders);
    glDeleteShader(vertex);
    glDeleteShader(fragment);

    // The source overload leaves nothing behind on either failure.
    EXPECT_EQ(message_of([&] { make_shader_pair("broken", vertex_source, undefined_call, false); }),
              "Shader program \"broken\" failed to link.");
    // The vertex source is good here and the fragment source is not, so a vertex shader already
    // made has to be released as well.
    EXPECT_EQ(message_of([&] { make_shader_pair("broken", vertex_source, broken_source, false); }),
              "Fragment shader \"broken\" failed to compile.");
    EXPECT_EQ(message_of([&] { make_shader_pair("broken", broken_source, fragment_source, false); }),
              "Vertex shader \"broken\" failed to compile.");
    EXPECT_EQ(live_objects(), before);
}

// The program owns the shaders it compiled: flagged for deletion, they go with it.
TEST_F(Shader, ShadersCompiledForAPairGoWithTheProgram)
{
    const GLuint program = make_shader_pair("pair", vertex_source, fragment_source, false);
    GLuint attached[2] = {0, 0};
    GLsizei count = 0;
    glGetAttachedShaders(program, 2, &count, attached);
    ASSERT_EQ(count, 2);
    for (const GLuint shader : attached) {
        GLint flagged = GL_FALSE;
        // A flagged shader lives on while it is attached, so its status can still be read.
        glGetShaderiv(shader, GL_DELETE_STATUS, &flagged);
        EXPECT_EQ(flagged, GL_TRUE);
    }
    glDeleteProgram(program);
    EXPECT_EQ(live_objects(), before);
}

TEST_F(Shader, UniformsAreFoundOrRequired)
{
    const GLuint program = make_shader_pair("pair", vertex_source, fragment_source, false);
    // The linker picks the number, so any location from 0 up is valid; -1 is OpenGL's answer for a
    // name that is not there.
    EXPECT_GE(get_uniform_location(program, "scale"), 0);
    EXPECT_GE(require_uniform_location(program, "tint"), 0);
    EXPECT_EQ(get_uniform_location(program, "missing"), -1);
    EXPECT_EQ(message_of([&] { require_uniform_location(program, "missing"); }),
              "OpenGL: Location for uniform variable \"missing\" not found.");
    glDeleteProgram(program);
}

TEST_F(Shader, InfoLogsOfObjectsWithoutLogsAreEmpty)
{
    const GLuint shader = glCreateShader(GL_VERTEX_SHADER);
    // The shader was never given source or compiled, so OpenGL has no log for it.
    EXPECT_EQ(get_shader_info_log(shader), "");
    const GLuint program = glCreateProgram();
    EXPECT_EQ(get_program_info_log(program), "");
    glDeleteShader(shader);
    glDeleteProgram(program);
    EXPECT_THROW(get_shader_info_log(0xFFFFFF), std::runtime_error);
    // Clears errors still pending after the query on an unknown name, so that they do not reach
    // later checks.
    testing::drain_errors();
}

TEST_F(Shader, FilesAreReadToTheirEndAndMissingFilesThrow)
{
    const std::string folder = testing::fixture_folder();
    const std::string vertex_path = folder + "/shader.vert";
    std::ofstream(vertex_path) << vertex_source;
    // A pipe delivers the source in two parts: one read would see only the first.
    const std::string fragment_path = folder + "/shader.frag";
    ASSERT_EQ(::mkfifo(fragment_path.c_str(), 0600), 0);
    // Opening a pipe for writing blocks until a reader opens it, so the writer needs a thread of
    // its own.
    std::thread writer([&] {
        const int fd = ::open(fragment_path.c_str(), O_WRONLY);
        const std::string text = fragment_source;
        const std::size_t half = text.size() / 2;
        EXPECT_EQ(::write(fd, text.data(), half), static_cast<ssize_t>(half));
        // The pause lets the reader take the first half before the second arrives. The text is 69
        // bytes, so the cut at 34 falls just inside main and the first half alone does not
        // compile.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(::write(fd, text.data() + half, text.size() - half), static_cast<ssize_t>(text.size() - half));
        ::close(fd);
    });
    GLuint program = 0;
    // This check does not abort the test on failure, so the join below is still reached;
    // destroying a thread that was not joined would end the process.
    EXPECT_NO_THROW(program = make_shader_pair_with_files("files", vertex_path, fragment_path, false));
    writer.join();
    EXPECT_GE(get_uniform_location(program, "tint"), 0);
    glDeleteProgram(program);

    EXPECT_THROW(make_shader_with_file("missing", folder + "/missing.vert", GL_VERTEX_SHADER, false),
                 iodesc_t::open_exception);
    // The vertex file is readable and the fragment file missing, so a shader made from the first
    // must not stay alive.
    EXPECT_THROW(make_shader_pair_with_files("missing", vertex_path, folder + "/missing.frag", false),
                 iodesc_t::open_exception);
    EXPECT_EQ(live_objects(), before);
}

} // namespace
} // namespace kelmora::gl
