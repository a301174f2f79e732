#include "kelmora_base/devices/gl/projection.h"

#include "kelmora_base/foundation/outputstringstream.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <stdexcept>

namespace kelmora::gl {

namespace {

struct transform {
    GLdouble modelview[16];
    GLdouble projection[16];
    GLint viewport[4];

    transform()
    {
        glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
        glGetDoublev(GL_PROJECTION_MATRIX, projection);
        glGetIntegerv(GL_VIEWPORT, viewport);
    }
};

// Maps the point by gluProject or gluUnProject with the current matrices and viewport; throws
// std::runtime_error with `what` and the point when the mapping fails.
point3 mapped(decltype(&gluProject) map, const point3& p, const char* what)
{
    const transform t;
    point3 result(0, 0, 0);
    if (map(p.x, p.y, p.z, t.modelview, t.projection, t.viewport, &result.x, &result.y, &result.z) == GL_FALSE) {
        outputstringstream out;
        out << what << p.to_string();
        throw std::runtime_error(out.str());
    }
    return result;
}

} // namespace

point3 project(const point3& object_point)
{
    return mapped(gluProject, object_point, "Could not project point: ");
}

point3 unproject(const point3& window_point)
{
    return mapped(gluUnProject, window_point, "Could not unproject point: ");
}

} // namespace kelmora::gl
