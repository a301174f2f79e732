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

[[noreturn]] void fail(const char* what, const point3& p)
{
    outputstringstream out;
    out << what << p.to_string();
    throw std::runtime_error(out.str());
}

} // namespace

point3 project(const point3& object_point)
{
    const transform t;
    point3 result(0, 0, 0);
    if (gluProject(object_point.x, object_point.y, object_point.z, t.modelview, t.projection, t.viewport, &result.x,
                   &result.y, &result.z)
        == GL_FALSE) {
        fail("Could not project point: ", object_point);
    }
    return result;
}

point3 unproject(const point3& window_point)
{
    const transform t;
    point3 result(0, 0, 0);
    if (gluUnProject(window_point.x, window_point.y, window_point.z, t.modelview, t.projection, t.viewport, &result.x,
                     &result.y, &result.z)
        == GL_FALSE) {
        fail("Could not unproject point: ", window_point);
    }
    return result;
}

} // namespace kelmora::gl
