/*
 * Reads the viewport and derives projections from it; the orthographic helpers multiply the
 * current matrix, so callers select and reset it first.
 */
#include "kelmora_base/devices/gl/viewport.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace kelmora::gl {

area viewport()
{
    GLint v[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, v);
    return area(v[0], v[1], v[2], v[3]);
}

void viewport_ortho_2d()
{
    const area v = viewport();
    gluOrtho2D(0.0, v.size.dx, 0.0, v.size.dy);
}

void viewport_ortho(double size, double near, double far)
{
    const area v = viewport();
    const double w = v.size.dx;
    const double h = v.size.dy;
    if (w > h) {
        // For 800 x 400 and size 1, a is 2: x spans -2 to 2, y -1 to 1.
        const double a = w / h;
        glOrtho(-a * size, a * size, -size, size, near, far);
    } else {
        const double a = h / w;
        glOrtho(-size, size, -a * size, a * size, near, far);
    }
}

double window_z_from_eye_z(double z, double near, double far)
{
    return (1.0 / near - 1.0 / z) / (1.0 / near - 1.0 / far);
}

} // namespace kelmora::gl
