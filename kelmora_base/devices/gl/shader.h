#pragma once

#include <GL/gl.h>
#include <string>

namespace kelmora::gl {

// The driver's info log of a shader or program; empty when it has none.
std::string get_shader_info_log(GLuint shader);
std::string get_program_info_log(GLuint program);

// Compiles a shader named for its messages. When verbose, or when compilation fails, writes
// "=== <Vertex|Fragment|UNKNOWN> shader \"<name>\" info log:" and the log to standard output. A
// failed shader is deleted and "<kind> shader \"<name>\" failed to compile." thrown.
GLuint make_shader(const std::string& name, const std::string& source, GLenum shader_type, bool verbose);
// The same with the whole file at path as source; file errors pass through.
GLuint make_shader_with_file(const std::string& name, const std::string& path, GLenum shader_type, bool verbose);

// Links two shaders into a program, logging as make_shader does ("=== Program \"<name>\" info
// log:"). A failed program is deleted and "Shader program \"<name>\" failed to link." thrown; the
// caller's shaders stay the caller's.
GLuint make_shader_pair(const std::string& name, GLuint vertex_shader, GLuint fragment_shader, bool verbose);
// Compiles both sources and links them. The shaders belong to the program: they stay attached
// and go with it. Nothing is left behind on a failure.
GLuint make_shader_pair(const std::string& name, const std::string& vertex_source, const std::string& fragment_source,
                        bool verbose);
GLuint make_shader_pair_with_files(const std::string& name, const std::string& vertex_path,
                                   const std::string& fragment_path, bool verbose);

// -1 when the program has no active uniform of that name.
GLint get_uniform_location(GLuint program, const std::string& uniform_name);
// Throws "OpenGL: Location for uniform variable \"<name>\" not found." instead of giving -1.
GLint require_uniform_location(GLuint program, const std::string& uniform_name);

} // namespace kelmora::gl
