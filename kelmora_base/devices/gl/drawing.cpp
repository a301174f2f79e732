/*
 * Draws polygons, boxes and flat quads in OpenGL immediate mode. A scoped object opens each
 * primitive and closes it when the function ends, and the vertices are sent in between. Both box
 * functions walk the same face table and share emit_face; they differ only in the texture
 * coordinates they pass and in whether the top can be left out. Colour, texture and matrices are
 * not set here, so the caller's current state applies.
 */
#include "kelmora_base/devices/gl/drawing.h"

#include <GL/gl.h>
#include <cmath>
#include <numbers>
#include <stdexcept>

namespace kelmora::gl {

namespace {

// Ends the primitive also when an exception leaves the drawing.
class primitive {
public:
    // Until the destructor runs, OpenGL accepts only per-vertex calls such as glVertex and
    // glNormal, so state changes and glGetError belong outside the object's life.
    explicit primitive(GLenum mode) { glBegin(mode); }
    primitive(const primitive&) = delete;
    primitive& operator=(const primitive&) = delete;
    ~primitive() { glEnd(); }
};

constexpr int face_count = 6;
constexpr int corner_count = 4;

// One side of the box: its outward normal and its corners in drawing order.
struct face_t {
    double normal[3];
    // Per corner, 0 takes the box's minimum and 1 its maximum on x, y and z.
    int corners[corner_count][3];
};

// Seen from outside, the corners run counterclockwise, which OpenGL takes as front-facing by
// default; changing their order would make culling drop the face. The texture tables are indexed
// by the same face and corner order, so they must change together with this one.
constexpr face_t faces[face_count] = {
    {{0, 0, 1}, {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}},
    {{0, 0, -1}, {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}}},
    {{1, 0, 0}, {{1, 1, 1}, {1, 0, 1}, {1, 0, 0}, {1, 1, 0}}},
    {{-1, 0, 0}, {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}}},
    {{0, 1, 0}, {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}},
    {{0, -1, 0}, {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}}},
};
// The index in faces of the side with normal +y; it must follow when the rows are reordered.
constexpr int top_face = 4;

// On the four upright faces corner 0 is at maximum y and corner 1 below it, so t grows downwards
// and the first image row lies along the upper edge.
constexpr float plain_coords[corner_count][2] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};

// orientation x face x corner x (s, t) into a cube cross on a 4 x 4 grid of quarter cells.
constexpr int orientation_count = 6;
// The cross has four squares stacked at s .25 to .5 and one arm on each side at t .25 to .5; an
// orientation only decides which face takes which square and how it is turned. In orientation 0
// the box corner (0, 1, 1) gets (.25, .5) both as corner 0 of the front and as corner 1 of the
// top, so the picture runs on across that edge.
constexpr float orientations[orientation_count][face_count][corner_count][2] = {
    {
        {{.25f, .5f}, {.25f, .75f}, {.5f, .75f}, {.5f, .5f}},
        {{.5f, .25f}, {.5f, 0}, {.25f, 0}, {.25f, .25f}},
        {{.5f, .5f}, {.75f, .5f}, {.75f, .25f}, {.5f, .25f}},
        {{.25f, .25f}, {0, .25f}, {0, .5f}, {.25f, .5f}},
        {{.25f, .25f}, {.25f, .5f}, {.5f, .5f}, {.5f, .25f}},
        {{.25f, .75f}, {.25f, 1}, {.5f, 1}, {.5f, .75f}},
    },
    {
        {{.5f, .5f}, {.75f, .5f}, {.75f, .25f}, {.5f, .25f}},
        {{.25f, .25f}, {0, .25f}, {0, .5f}, {.25f, .5f}},
        {{.5f, .25f}, {.5f, 0}, {.25f, 0}, {.25f, .25f}},
        {{.25f, .5f}, {.25f, .75f}, {.5f, .75f}, {.5f, .5f}},
        {{.25f, .5f}, {.5f, .5f}, {.5f, .25f}, {.25f, .25f}},
        {{.5f, .75f}, {.25f, .75f}, {.25f, 1}, {.5f, 1}},
    },
    {
        {{.25f, .75f}, {.5f, .75f}, {.5f, .5f}, {.25f, .5f}},
        {{.25f, .25f}, {.5f, .25f}, {.5f, 0}, {.25f, 0}},
        {{.25f, .5f}, {.5f, .5f}, {.5f, .25f}, {.25f, .25f}},
        {{.25f, 1}, {.5f, 1}, {.5f, .75f}, {.25f, .75f}},
        {{0, .25f}, {0, .5f}, {.25f, .5f}, {.25f, .25f}},
        {{.75f, .5f}, {.75f, .25f}, {.5f, .25f}, {.5f, .5f}},
    },
    {
        {{.25f, .75f}, {.25f, 1}, {.5f, 1}, {.5f, .75f}},
        {{.5f, .5f}, {.5f, .25f}, {.25f, .25f}, {.25f, .5f}},
        {{.75f, .5f}, {.75f, .25f}, {.5f, .25f}, {.5f, .5f}},
        {{.25f, .5f}, {.25f, .25f}, {0, .25f}, {0, .5f}},
        {{.25f, .5f}, {.25f, .75f}, {.5f, .75f}, {.5f, .5f}},
        {{.25f, 0}, {.25f, .25f}, {.5f, .25f}, {.5f, 0}},
    },
    {
        {{.5f, .75f}, {.25f, .75f}, {.25f, 1}, {.5f, 1}},
        {{.5f, .25f}, {.25f, .25f}, {.25f, .5f}, {.5f, .5f}},
        {{.5f, 0}, {.25f, 0}, {.25f, .25f}, {.5f, .25f}},
        {{.5f, .5f}, {.25f, .5f}, {.25f, .75f}, {.5f, .75f}},
        {{.5f, .5f}, {.75f, .5f}, {.75f, .25f}, {.5f, .25f}},
        {{0, .5f}, {.25f, .5f}, {.25f, .25f}, {0, .25f}},
    },
    {
        {{.75f, .5f}, {.75f, .25f}, {.5f, .25f}, {.5f, .5f}},
        {{.25f, .5f}, {.25f, .25f}, {0, .25f}, {0, .5f}},
        {{.5f, .5f}, {.5f, .25f}, {.25f, .25f}, {.25f, .5f}},
        {{.25f, .75f}, {.25f, 1}, {.5f, 1}, {.5f, .75f}},
        {{.25f, .75f}, {.5f, .75f}, {.5f, .5f}, {.25f, .5f}},
        {{.5f, 0}, {.25f, 0}, {.25f, .25f}, {.5f, .25f}},
    },
};

// Must be called inside an open GL_QUADS primitive. The normal is sent once and holds for all four
// corners, whereas each texture coordinate has to precede its vertex, because glVertex takes the
// values current at that moment.
void emit_face(const volume& v, const face_t& face, const float (&coords)[corner_count][2])
{
    const double lo[3] = {v.origin.x, v.origin.y, v.origin.z};
    const double hi[3] = {v.origin.x + v.size.dx, v.origin.y + v.size.dy, v.origin.z + v.size.dz};
    glNormal3d(face.normal[0], face.normal[1], face.normal[2]);
    for (int c = 0; c < corner_count; ++c) {
        const int* k = face.corners[c];
        glTexCoord2d(coords[c][0], coords[c][1]);
        glVertex3d(k[0] ? hi[0] : lo[0], k[1] ? hi[1] : lo[1], k[2] ? hi[2] : lo[2]);
    }
}

} // namespace

void draw_regular_polygon(const point3& centre, double radius, int sides, double start_angle)
{
    const primitive polygon(GL_POLYGON);
    glNormal3d(0.0, 0.0, 1.0);
    for (int i = 0; i < sides; ++i) {
        // The product is formed in double before the division, so no integer division occurs: with
        // 6 sides and start angle 0 the corners lie at 0, 60, 120 degrees and so on,
        // counterclockwise for a positive radius.
        const double angle = start_angle + 2.0 * std::numbers::pi * i / sides;
        glVertex3d(centre.x + radius * std::cos(angle), centre.y + radius * std::sin(angle), centre.z);
    }
}

void draw_box(const volume& v, bool with_top)
{
    const primitive quads(GL_QUADS);
    for (int f = 0; f < face_count; ++f) {
        if (f != top_face || with_top) {
            emit_face(v, faces[f], plain_coords);
        }
    }
}

void draw_box_cross_texture(const volume& v, int orientation)
{
    // Checked before glBegin, and it keeps the table index in bounds.
    if (orientation < 0 || orientation >= orientation_count) {
        throw std::runtime_error("Orientation of cross texture must be in the range [0..5].");
    }
    const primitive quads(GL_QUADS);
    for (int f = 0; f < face_count; ++f) {
        emit_face(v, faces[f], orientations[orientation][f]);
    }
}

void draw_quad_xy(const area& a, double z)
{
    const double x0 = a.origin.x;
    const double y0 = a.origin.y;
    const double x1 = a.x_max();
    const double y1 = a.y_max();
    const primitive quads(GL_QUADS);
    // Counterclockwise seen from +z when the area's extents are positive. No normal is sent, so
    // the current one applies.
    const double corners[4][2] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
    for (const auto& c : corners) {
        glTexCoord3d(c[0], c[1], z);
        glVertex3d(c[0], c[1], z);
    }
}

} // namespace kelmora::gl
