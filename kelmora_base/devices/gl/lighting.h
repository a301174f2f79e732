#pragma once

#include "kelmora_base/foundation/color.h"
#include "kelmora_base/foundation/point3.h"

#include <GL/gl.h>

namespace kelmora::gl {

// Material and light parameters from the library's colours, passed as four floats r, g, b, a.
void material_emission(GLenum face, const color& c);
void material_specular(GLenum face, const color& c);
void material_ambient_and_diffuse(GLenum face, const color& c);
void material_diffuse(GLenum face, const color& c);
void material_ambient(GLenum face, const color& c);

void light_model_ambient(const color& c);
void light_specular(GLenum light, const color& c);
void light_diffuse(GLenum light, const color& c);
void light_ambient(GLenum light, const color& c);
// The point is passed with w = 0, so the light is directional: it shines from that direction.
void light_position(GLenum light, const point3& p);

} // namespace kelmora::gl
