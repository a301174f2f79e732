// Hit-tests points against 10,000 Bézier connectors of three curves each, with
// kelmora::bezier_line_shape::is_hit_by_point and, as the peer, cairo_in_stroke on the same paths
// (line width 12, round caps and joins: the same 6 on either side). Each connector gets one point
// of each kind: a hit (3 off the curve), a near miss inside its grown frames, a far miss. The
// `hits` counter of the two runs of one kind should agree (borderline points aside: cairo
// flattens more finely than the 30 segments of a hit test).
#include "kelmora_base/foundation/bezier_line_shape.h"

#include <cairo.h>

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

constexpr int kConnectors = 10000;
constexpr int kCurves = 3;

class bench_connector final : public kelmora::bezier_line_shape {
public:
    bench_connector() = default;
    bench_connector(const bench_connector& other) : kelmora::shape_t(other), kelmora::bezier_line_shape(other) {}
    void draw(bool) const override {}
    kelmora::shape_t* new_instance() const override { return new bench_connector(*this); }
};

enum Kind : int { kHits = 0, kNearMisses = 1, kFarMisses = 2, kMixed = 3 };

struct Scene {
    std::vector<std::unique_ptr<bench_connector>> connectors;
    // points[kind][i] belongs to connector i.
    std::vector<kelmora::point2> points[3];
    std::vector<cairo_path_t*> paths;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;

    Scene()
    {
        std::mt19937 random(20261227);
        std::uniform_real_distribution<double> where(0.0, 4000.0);
        std::uniform_real_distribution<double> step(-120.0, 120.0);
        std::uniform_real_distribution<double> along(0.05, 0.95);
        surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
        cr = cairo_create(surface);
        cairo_set_line_width(cr, 12.0);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        for (int i = 0; i < kConnectors; ++i) {
            auto c = std::make_unique<bench_connector>();
            kelmora::point2 p(where(random), where(random));
            cairo_new_path(cr);
            cairo_move_to(cr, p.x, p.y);
            for (int k = 0; k < kCurves; ++k) {
                const kelmora::point2 p2 = p + kelmora::delta2(step(random), step(random));
                const kelmora::point2 p3 = p2 + kelmora::delta2(step(random), step(random));
                const kelmora::point2 p4 = p3 + kelmora::delta2(step(random), step(random));
                c->add_bezier(kelmora::bezier2(p, p2, p3, p4));
                cairo_curve_to(cr, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y);
                p = p4;
            }
            paths.push_back(cairo_copy_path(cr));

            const kelmora::bezier2& curve = c->bezier_at_index(unsigned(i % kCurves));
            const double t = along(random);
            const kelmora::delta2 normal = [&] {
                const kelmora::delta2 d = curve.direction(t, kelmora::delta2(1, 0));
                return kelmora::delta2(-d.dy, d.dx);
            }();
            points[kHits].push_back(curve.point(t) + normal * 3.0);
            // Off the curve by 7 to 15, inside the curve's frame grown by 6.
            kelmora::point2 near = curve.point(t) + normal * (7.0 + 8.0 * along(random));
            const kelmora::area f = curve.frame();
            near.x = std::clamp(near.x, f.origin.x - 5.0, f.x_max() + 5.0);
            near.y = std::clamp(near.y, f.origin.y - 5.0, f.y_max() + 5.0);
            points[kNearMisses].push_back(near);
            points[kFarMisses].push_back(c->frame().origin - kelmora::delta2(40.0, 40.0));
            connectors.push_back(std::move(c));
        }
    }

    ~Scene()
    {
        for (cairo_path_t* p : paths)
            cairo_path_destroy(p);
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }

    const kelmora::point2& point(int kind, int i) const { return points[kind == kMixed ? i % 3 : kind][i]; }
};

const Scene& scene()
{
    static const Scene* const s = new Scene();
    return *s;
}

void BM_KelmoraIsHitByPoint(benchmark::State& state)
{
    const Scene& s = scene();
    const int kind = int(state.range(0));
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kConnectors; ++i)
            hits += s.connectors[i]->is_hit_by_point(s.point(kind, i)) ? 1 : 0;
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kConnectors);
    state.counters["hits"] = double(hits);
}

void BM_CairoInStroke(benchmark::State& state)
{
    const Scene& s = scene();
    const int kind = int(state.range(0));
    long hits = 0;
    for (auto _ : state) {
        hits = 0;
        for (int i = 0; i < kConnectors; ++i) {
            const kelmora::point2& p = s.point(kind, i);
            cairo_new_path(s.cr);
            cairo_append_path(s.cr, s.paths[i]);
            hits += cairo_in_stroke(s.cr, p.x, p.y) ? 1 : 0;
        }
        benchmark::DoNotOptimize(hits);
    }
    state.SetItemsProcessed(state.iterations() * kConnectors);
    state.counters["hits"] = double(hits);
}

void kinds(benchmark::internal::Benchmark* b)
{
    b->ArgName("kind")->Arg(kHits)->Arg(kNearMisses)->Arg(kFarMisses)->Arg(kMixed)->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_KelmoraIsHitByPoint)->Apply(kinds);
BENCHMARK(BM_CairoInStroke)->Apply(kinds);

} // namespace

BENCHMARK_MAIN();
