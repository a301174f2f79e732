/*
 * Builds GLSL shaders and programs from strings or files and looks up their uniforms. Source text
 * flows from the file or caller into a compile step, and two compiled shaders flow into a link
 * step; both steps print the driver's log before they throw. Between creation and return an owner
 * object holds each new OpenGL name, so an exception deletes it, and the name passes to the caller
 * only at the end. The calls act on the current OpenGL context.
 */
#include "kelmora_base/devices/gl/shader.h"

#include "kelmora_base/devices/file.h"
#include "kelmora_base/devices/gl/error_checks.h"
#include "kelmora_base/foundation/outputstringstream.h"

#include <iostream>
#include <stdexcept>
#include <vector>

namespace kelmora::gl {

namespace {

using get_parameter = void (*)(GLuint, GLenum, GLint*);
using get_log = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

// Shared by shaders and programs, which differ only in the two query functions passed in. The
// length is asked first to size the buffer.
std::string info_log(GLuint object, get_parameter parameter, get_log log)
{
    GLint length = 0;
    parameter(object, GL_INFO_LOG_LENGTH, &length);
    check_error();
    if (length <= 0) {
        return {};
    }
    // The reported length counts the terminator, and one more zeroed byte keeps the text
    // terminated whatever is written: a two-letter log reports 3 and gets 4 bytes.
    std::vector<GLchar> text(static_cast<std::size_t>(length) + 1, '\0');
    log(object, length, nullptr, text.data());
    check_error();
    return std::string(text.data());
}

const char* kind_of(GLenum shader_type)
{
    switch (shader_type) {
    case GL_VERTEX_SHADER:
        return "Vertex";
    case GL_FRAGMENT_SHADER:
        return "Fragment";
    default:
        return "UNKNOWN";
    }
}

void print_log(const std::string& header, const std::string& log)
{
    std::cout << header << std::endl << log << std::endl;
}

// Deletes the object unless it is released, so that a throw leaves nothing behind.
class owned_object {
public:
    using delete_function = void (*)(GLuint);

    // A name of 0 means nothing is owned, which covers both a failed creation and a released
    // object.
    owned_object(GLuint name, delete_function remove) : name_(name), remove_(remove) {}
    // A copy would delete the same OpenGL name a second time.
    owned_object(const owned_object&) = delete;
    owned_object& operator=(const owned_object&) = delete;
    ~owned_object()
    {
        if (name_ != 0) {
            remove_(name_);
        }
    }

    GLuint get() const noexcept { return name_; }
    // Ends the ownership: the destructor then finds 0 and the caller must delete the object.
    GLuint release() noexcept
    {
        const GLuint name = name_;
        name_ = 0;
        return name;
    }

private:
    GLuint name_;
    delete_function remove_;
};

// The braces build the owner directly in the caller's variable, which is needed because the class
// cannot be copied.
owned_object new_shader(GLuint name)
{
    return {name, [](GLuint n) { glDeleteShader(n); }};
}

} // namespace

std::string get_shader_info_log(GLuint shader)
{
    // Lambdas without captures convert to the plain function pointers that info_log takes.
    return info_log(
        shader, [](GLuint s, GLenum p, GLint* v) { glGetShaderiv(s, p, v); },
        [](GLuint s, GLsizei n, GLsizei* l, GLchar* t) { glGetShaderInfoLog(s, n, l, t); });
}

std::string get_program_info_log(GLuint program)
{
    return info_log(
        program, [](GLuint s, GLenum p, GLint* v) { glGetProgramiv(s, p, v); },
        [](GLuint s, GLsizei n, GLsizei* l, GLchar* t) { glGetProgramInfoLog(s, n, l, t); });
}

GLuint make_shader(const std::string& name, const std::string& source, GLenum shader_type, bool verbose)
{
    owned_object shader = new_shader(glCreateShader(shader_type));
    const GLchar* text = source.c_str();
    // A null length array makes OpenGL read the source up to its first zero byte.
    glShaderSource(shader.get(), 1, &text, nullptr);
    check_error();
    glCompileShader(shader.get());
    check_error();
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader.get(), GL_COMPILE_STATUS, &compiled);
    check_error();

    const char* kind = kind_of(shader_type);
    // The log has to be fetched before the throw below, because unwinding deletes the shader and
    // its log with it.
    if (verbose || compiled == GL_FALSE) {
        outputstringstream header;
        header << "=== " << kind << " shader \"" << name << "\" info log:";
        print_log(header.str(), get_shader_info_log(shader.get()));
    }
    if (compiled == GL_FALSE) {
        outputstringstream out;
        out << kind << " shader \"" << name << "\" failed to compile.";
        throw std::runtime_error(out.str());
    }
    // From here the caller owns the shader; every earlier exit by exception deletes it.
    return shader.release();
}

GLuint make_shader_with_file(const std::string& name, const std::string& path, GLenum shader_type, bool verbose)
{
    std::string source;
    file_t::read_file(path, source);
    return make_shader(name, source, shader_type, verbose);
}

GLuint make_shader_pair(const std::string& name, GLuint vertex_shader, GLuint fragment_shader, bool verbose)
{
    // If linking fails, deleting the program also detaches both shaders, which leaves them as the
    // caller passed them.
    owned_object program(glCreateProgram(), [](GLuint n) { glDeleteProgram(n); });
    glAttachShader(program.get(), vertex_shader);
    check_error();
    glAttachShader(program.get(), fragment_shader);
    check_error();
    glLinkProgram(program.get());
    check_error();
    GLint linked = GL_FALSE;
    glGetProgramiv(program.get(), GL_LINK_STATUS, &linked);
    check_error();

    if (verbose || linked == GL_FALSE) {
        outputstringstream header;
        header << "=== Program \"" << name << "\" info log:";
        print_log(header.str(), get_program_info_log(program.get()));
    }
    if (linked == GL_FALSE) {
        outputstringstream out;
        out << "Shader program \"" << name << "\" failed to link.";
        throw std::runtime_error(out.str());
    }
    return program.release();
}

GLuint make_shader_pair(const std::string& name, const std::string& vertex_source, const std::string& fragment_source,
                        bool verbose)
{
    // Each shader gets its owner before the next one is compiled, so when the fragment source
    // fails to compile, the vertex shader is still deleted.
    const owned_object vertex = new_shader(make_shader(name, vertex_source, GL_VERTEX_SHADER, verbose));
    const owned_object fragment = new_shader(make_shader(name, fragment_source, GL_FRAGMENT_SHADER, verbose));
    // The owners flag the shaders for deletion as they go: attached, they live on with the program.
    return make_shader_pair(name, vertex.get(), fragment.get(), verbose);
}

GLuint make_shader_pair_with_files(const std::string& name, const std::string& vertex_path,
                                   const std::string& fragment_path, bool verbose)
{
    // The vertex file is read and compiled before the fragment file is opened; an unreadable
    // fragment file therefore deletes a finished vertex shader. After linking, the owners act as
    // in the overload above.
    const owned_object vertex = new_shader(make_shader_with_file(name, vertex_path, GL_VERTEX_SHADER, verbose));
    const owned_object fragment = new_shader(make_shader_with_file(name, fragment_path, GL_FRAGMENT_SHADER, verbose));
    return make_shader_pair(name, vertex.get(), fragment.get(), verbose);
}

GLint get_uniform_location(GLuint program, const std::string& uniform_name)
{
    const GLint location = glGetUniformLocation(program, uniform_name.c_str());
    check_error();
    return location;
}

GLint require_uniform_location(GLuint program, const std::string& uniform_name)
{
    const GLint location = get_uniform_location(program, uniform_name);
    // Only -1 means missing; 0 is a valid location, so a test for zero would reject a real
    // uniform.
    if (location == -1) {
        outputstringstream out;
        out << "OpenGL: Location for uniform variable \"" << uniform_name << "\" not found.";
        throw std::runtime_error(out.str());
    }
    return location;
}

} // namespace kelmora::gl
