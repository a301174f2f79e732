/*
 * Passes colours and a position to OpenGL's fixed-function lighting. Each colour setter converts
 * its argument to a temporary float array, which lives until the OpenGL call has copied it.
 */
#include "kelmora_base/devices/gl/lighting.h"

#include <array>

namespace kelmora::gl {

namespace {

// Braces refuse narrowing conversions, hence the casts. Values are passed on unclamped.
std::array<GLfloat, 4> rgba(const color& c)
{
    return {static_cast<GLfloat>(c.r), static_cast<GLfloat>(c.g), static_cast<GLfloat>(c.b), static_cast<GLfloat>(c.a)};
}

} // namespace

void material_emission(GLenum face, const color& c)
{
    glMaterialfv(face, GL_EMISSION, rgba(c).data());
}

void material_specular(GLenum face, const color& c)
{
    glMaterialfv(face, GL_SPECULAR, rgba(c).data());
}

void material_ambient_and_diffuse(GLenum face, const color& c)
{
    glMaterialfv(face, GL_AMBIENT_AND_DIFFUSE, rgba(c).data());
}

void material_diffuse(GLenum face, const color& c)
{
    glMaterialfv(face, GL_DIFFUSE, rgba(c).data());
}

void material_ambient(GLenum face, const color& c)
{
    glMaterialfv(face, GL_AMBIENT, rgba(c).data());
}

void light_model_ambient(const color& c)
{
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, rgba(c).data());
}

void light_specular(GLenum light, const color& c)
{
    glLightfv(light, GL_SPECULAR, rgba(c).data());
}

void light_diffuse(GLenum light, const color& c)
{
    glLightfv(light, GL_DIFFUSE, rgba(c).data());
}

void light_ambient(GLenum light, const color& c)
{
    glLightfv(light, GL_AMBIENT, rgba(c).data());
}

// OpenGL transforms the position by the modelview matrix current at this call, so set the view
// first and call again when the light should keep its place in a scene seen from a moved camera.
void light_position(GLenum light, const point3& p)
{
    const GLfloat position[4] = {static_cast<GLfloat>(p.x), static_cast<GLfloat>(p.y), static_cast<GLfloat>(p.z), 0.0f};
    glLightfv(light, GL_POSITION, position);
}

} // namespace kelmora::gl
