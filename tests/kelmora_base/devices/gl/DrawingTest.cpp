/*
 * Checks the drawing functions by what they send down the pipeline, without looking at pixels. The
 * fixture runs a drawing in GL feedback mode and turns the recorded values back into polygons with
 * object positions and texture coordinates. For boxes, helpers then snap vertices to box corners
 * and gather the polygons by face, so the tests don't depend on how a quad is split into
 * triangles. The tests compare these faces, or the raw vertices, with corners, cube nets, circles
 * and rectangles worked out here.
 */
#include "kelmora_base/devices/gl/drawing.h"

#include "tests/kelmora_base/devices/gl/GlTestSupport.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <numbers>
#include <set>
#include <stdexcept>
#include <vector>

namespace kelmora::gl {
namespace {

struct vertex {
    double x, y, z, s, t;
};
using polygon = std::vector<vertex>;

// What a drawing hands to the rasteriser, read back in feedback mode: the polygons with their
// object positions (identity transforms and a 2 x 2 viewport undo the window mapping) and
// texture coordinates.
class Drawing : public testing::GlTest {
protected:
    std::vector<polygon> feedback(const std::function<void()>& draw)
    {
        // Drawing needs a complete framebuffer, also when nothing is rasterised.
        const surface target({2, 2}, false, false, false, false);
        // Must stay alive until the drawing has been recorded, as must the surface declared before
        // it.
        const testing::render_into bound(target);
        std::vector<GLfloat> buffer(1 << 16);
        // GL requires the buffer to be set before feedback mode is entered;
        // glRenderMode(GL_FEEDBACK) fails without one.
        glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR_TEXTURE, buffer.data());
        glRenderMode(GL_FEEDBACK);
        draw();
        // Leaving feedback mode returns the number of floats written, or a negative value if the
        // buffer was too small. In that case the loop below doesn't run and the result is empty.
        const GLint used = glRenderMode(GL_RENDER);
        EXPECT_GE(used, 0) << "feedback buffer overflow";
        std::vector<polygon> result;
        constexpr int stride = 11; // x y z, r g b a, s t r q
        // A polygon record is a token, a vertex count and then that many vertices of 11 floats.
        // The index moves past each part as it is read; a token of another kind has another
        // layout, so the walk relies on finding polygons only.
        for (GLint i = 0; i < used;) {
            const auto token = static_cast<GLint>(buffer[i++]);
            EXPECT_EQ(token, GL_POLYGON_TOKEN);
            const auto count = static_cast<int>(buffer[i++]);
            polygon p;
            for (int v = 0; v < count; ++v, i += stride) {
                const GLfloat* f = &buffer[i];
                // The viewport maps x from -1..1 to 0..2 and depth to 0..1, so window x 0.5 is
                // -0.5 again and depth 0.875 is z 0.75. Indices 7 and 8 are s and t, after three
                // position and four colour values.
                p.push_back({f[0] - 1.0, f[1] - 1.0, 2.0 * f[2] - 1.0, f[7], f[8]});
            }
            result.push_back(p);
        }
        return result;
    }
};

// Spans -0.5..0.5, -0.25..0.25 and -0.75..0.75. The three extents differ, so swapped axes would be
// noticed, and the box lies inside the clip volume, so no vertices are added by clipping.
const volume box(point3(-0.5, -0.25, -0.75), delta3(1.0, 0.5, 1.5));

struct corner {
    int x, y, z; // 0 minimum, 1 maximum
    // Corners serve as map keys, which needs a strict order over all three coordinates.
    bool operator<(const corner& o) const { return std::tie(x, y, z) < std::tie(o.x, o.y, o.z); }
};

int side(double v, double lo, double hi)
{
    // The tolerance absorbs the float rounding of the feedback values. A coordinate on neither
    // side fails the expectation below and is then counted as the maximum.
    if (std::abs(v - lo) < 1e-5) {
        return 0;
    }
    EXPECT_NEAR(v, hi, 1e-5);
    return 1;
}

corner corner_of(const vertex& v)
{
    return {side(v.x, -0.5, 0.5), side(v.y, -0.25, 0.25), side(v.z, -0.75, 0.75)};
}

// The face a polygon lies on, numbered front, back, right, left, top, bottom.
int face_of(const polygon& p)
{
    // A polygon on a face of the box has one axis on which all its vertices agree, and the side on
    // that axis picks the face. The triangle (0,1,1) (0,0,1) (1,0,1) agrees only in z, at the
    // maximum, so it is face 0, the front.
    const corner c = corner_of(p.front());
    bool same[3] = {true, true, true};
    for (const vertex& v : p) {
        const corner o = corner_of(v);
        same[0] = same[0] && o.x == c.x;
        same[1] = same[1] && o.y == c.y;
        same[2] = same[2] && o.z == c.z;
    }
    if (same[2]) {
        return c.z == 1 ? 0 : 1;
    }
    if (same[0]) {
        return c.x == 1 ? 2 : 3;
    }
    EXPECT_TRUE(same[1]);
    return c.y == 1 ? 4 : 5;
}

using face_coords = std::map<corner, std::pair<double, double>>;

std::map<int, face_coords> faces_of(const std::vector<polygon>& polygons)
{
    std::map<int, face_coords> faces;
    for (const polygon& p : polygons) {
        face_coords& f = faces[face_of(p)];
        for (const vertex& v : p) {
            // Two triangles of one quad share two corners, so a corner can come up twice. emplace
            // keeps the first coordinates, and the second visit must bring the same ones.
            const auto [it, added] = f.emplace(corner_of(v), std::make_pair(v.s, v.t));
            EXPECT_TRUE(added || (it->second == std::make_pair(v.s, v.t))) << "a corner with two coordinates";
        }
    }
    return faces;
}

TEST_F(Drawing, BoxFacesHaveTheirCornersAndPlainTextureCoordinates)
{
    // The corners of each face in drawing order, as the texture coordinates (0,0) (0,1) (1,1)
    // (1,0) are given to them.
    const corner order[6][4] = {
        {{0, 1, 1}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}}, {{1, 1, 0}, {1, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {{1, 1, 1}, {1, 0, 1}, {1, 0, 0}, {1, 1, 0}}, {{0, 1, 0}, {0, 0, 0}, {0, 0, 1}, {0, 1, 1}},
        {{0, 1, 0}, {0, 1, 1}, {1, 1, 1}, {1, 1, 0}}, {{0, 0, 1}, {0, 0, 0}, {1, 0, 0}, {1, 0, 1}},
    };
    const std::pair<double, double> plain[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const bool with_top : {false, true}) {
        const auto polygons = feedback([&] { draw_box(box, with_top); });
        // The rasteriser hands quads on as triangles: count the distinct corners of the faces.
        const auto faces = faces_of(polygons);
        std::size_t vertices = 0;
        for (const auto& [face, coords] : faces) {
            vertices += coords.size();
        }
        // Each face counts its own four corners: 6 * 4 = 24 with the top, 5 * 4 = 20 without. Face
        // 4 is the top.
        EXPECT_EQ(vertices, with_top ? 24u : 20u);
        EXPECT_EQ(faces.size(), with_top ? 6u : 5u);
        EXPECT_EQ(faces.count(4), with_top ? 1u : 0u);
        for (const auto& [face, coords] : faces) {
            ASSERT_EQ(coords.size(), 4u) << face;
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(coords.at(order[face][c]), plain[c]) << "face " << face << " corner " << c;
            }
        }
    }
}

// Every orientation unfolds the box onto a cube cross: each face takes one whole quarter cell,
// no two faces share a cell, and faces whose cells touch are glued along their common 3D edge,
// which takes the same texture coordinates on both, five times over as in every cube net.
TEST_F(Drawing, CrossTextureOrientationsAreCubeNets)
{
    for (int orientation = 0; orientation < 6; ++orientation) {
        const auto faces = faces_of(feedback([&] { draw_box_cross_texture(box, orientation); }));
        ASSERT_EQ(faces.size(), 6u) << orientation;
        std::set<std::pair<double, double>> cells;
        for (const auto& [face, coords] : faces) {
            ASSERT_EQ(coords.size(), 4u);
            // The bounds start inverted, at the opposite ends of the 0..1 range, so that the
            // corners themselves set them.
            double s0 = 1, s1 = 0, t0 = 1, t1 = 0;
            for (const auto& [c, st] : coords) {
                s0 = std::min(s0, st.first);
                s1 = std::max(s1, st.first);
                t0 = std::min(t0, st.second);
                t1 = std::max(t1, st.second);
            }
            EXPECT_DOUBLE_EQ(s1 - s0, 0.25) << orientation << " face " << face;
            EXPECT_DOUBLE_EQ(t1 - t0, 0.25) << orientation << " face " << face;
            // Multiples of 0.25 are exact in binary, so the remainder is exactly 0 and the cell
            // origins can be compared as set keys.
            EXPECT_DOUBLE_EQ(std::fmod(s0, 0.25), 0.0);
            EXPECT_DOUBLE_EQ(std::fmod(t0, 0.25), 0.0);
            std::set<std::pair<double, double>> distinct;
            for (const auto& [c, st] : coords) {
                distinct.insert(st);
            }
            EXPECT_EQ(distinct.size(), 4u);
            cells.insert({s0, t0});
        }
        EXPECT_EQ(cells.size(), 6u) << orientation;

        int glued = 0;
        for (const auto& [f, fc] : faces) {
            for (const auto& [g, gc] : faces) {
                // Visits each pair of faces once, and no face with itself.
                if (f >= g) {
                    continue;
                }
                std::vector<corner> shared;
                for (const auto& [c, st] : fc) {
                    if (gc.count(c) != 0) {
                        shared.push_back(c);
                    }
                }
                // Neighbouring faces share the two corners of an edge; opposite faces share none.
                if (shared.size() != 2) {
                    continue;
                }
                const bool same = fc.at(shared[0]) == gc.at(shared[0]) && fc.at(shared[1]) == gc.at(shared[1]);
                glued += same ? 1 : 0;
            }
        }
        // Joining six faces into one connected piece without a loop takes five edges; the other
        // seven of the box's twelve are cut.
        EXPECT_EQ(glued, 5) << "orientation " << orientation;
    }
}

TEST_F(Drawing, CrossTextureRefusesUnknownOrientationsBeforeDrawing)
{
    for (const int orientation : {-1, 6, 1000}) {
        EXPECT_THROW(draw_box_cross_texture(box, orientation), std::runtime_error);
    }
    // The refusal must come before glBegin: a throw between glBegin and glEnd would leave the
    // context in a state where further calls raise errors.
    EXPECT_TRUE(testing::drain_errors().empty());
}

TEST_F(Drawing, RegularPolygonCornersLieOnItsCircle)
{
    struct polygon_case {
        int sides;
        double start;
    };
    for (const polygon_case c : {polygon_case{3, 0.0}, polygon_case{4, std::numbers::pi / 4}, polygon_case{7, 1.0},
                                 polygon_case{0, 0.0}, polygon_case{-2, 0.0}}) {
        const point3 centre(0.1, -0.2, 0.3);
        const auto polygons = feedback([&] { draw_regular_polygon(centre, 0.5, c.sides, c.start); });
        std::vector<std::pair<double, double>> seen;
        for (const auto& p : polygons) {
            for (const vertex& v : p) {
                EXPECT_NEAR(v.z, 0.3, 1e-5);
                seen.emplace_back(v.x, v.y);
            }
        }
        // No sides or a negative number must draw nothing at all, without an exception.
        if (c.sides <= 0) {
            EXPECT_TRUE(polygons.empty()) << c.sides;
            continue;
        }
        for (int i = 0; i < c.sides; ++i) {
            // For 4 sides starting at pi / 4, corner 0 is at 45 degrees: x = 0.1 + 0.3536 = 0.4536
            // and y = -0.2 + 0.3536 = 0.1536.
            const double angle = c.start + 2 * std::numbers::pi * i / c.sides;
            const double x = 0.1 + 0.5 * std::cos(angle);
            const double y = -0.2 + 0.5 * std::sin(angle);
            EXPECT_TRUE(std::any_of(
                seen.begin(), seen.end(),
                [&](const auto& p) { return std::abs(p.first - x) < 1e-5 && std::abs(p.second - y) < 1e-5; }))
                << c.sides << " corner " << i;
        }
        // The reverse check: each vertex seen lies on the circle, so the polygon isn't built
        // around an extra vertex at its centre.
        for (const auto& p : seen) {
            EXPECT_NEAR(std::hypot(p.first - 0.1, p.second + 0.2), 0.5, 1e-5);
        }
    }
}

TEST_F(Drawing, QuadTextureCoordinatesEqualPositions)
{
    const auto polygons = feedback([] { draw_quad_xy(area(-0.5, -0.25, 0.75, 1.0), 0.5); });
    // Without polygons the loop below would check nothing.
    ASSERT_FALSE(polygons.empty());
    std::set<std::pair<double, double>> corners;
    for (const auto& p : polygons) {
        for (const vertex& v : p) {
            EXPECT_NEAR(v.s, v.x, 1e-6);
            EXPECT_NEAR(v.t, v.y, 1e-6);
            EXPECT_NEAR(v.z, 0.5, 1e-6);
            // Rounding to quarters removes float noise so that the set can be compared exactly:
            // 0.2500001 * 4 rounds to 1 and gives 0.25.
            corners.insert({std::round(v.x * 4) / 4, std::round(v.y * 4) / 4});
        }
    }
    // The last two arguments of the area are its size: the far corner is -0.5 + 0.75 = 0.25 and
    // -0.25 + 1.0 = 0.75.
    EXPECT_EQ(corners, (std::set<std::pair<double, double>>{{-0.5, -0.25}, {0.25, -0.25}, {0.25, 0.75}, {-0.5, 0.75}}));
}

} // namespace
} // namespace kelmora::gl
