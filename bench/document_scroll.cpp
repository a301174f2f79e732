// One rendered scroll step of the document view in a 1280 x 800 window: a wheel notch
// (BM_WheelStep) and a page of the vertical scroller (BM_PageStep), each followed by a repaint of
// the whole window, for the 500-task, 20-year document and for a small document of 80 tasks and
// 150 days that still fills the window. The steps go down and up in turn, from today's column.
#include "bench/support/BenchmarkMain.h"
#include "bench/support/GeneratedDocument.h"
#include "tests/trevance/views/GridTestDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/views/CDocumentView.h"
#include "trevance/views/CGridView.h"

#include <QApplication>
#include <QScrollBar>
#include <QWheelEvent>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 800;
// Qt gives wheel angles in eighths of a degree, so 120 is the usual 15 degree notch.
constexpr int kNotch = 120;

std::unique_ptr<CModel> largeModel()
{
    auto model = kelmora::bench::generatedModel();
    model->updateForCurrentDate();
    return model;
}

// 80 tasks over 150 days.
std::unique_ptr<CModel> smallModel()
{
    return gridtest::generatedGridModel(kelmora::bench::kGeneratedToday, {80, 150 - 121, 0});
}

// A document with its controller and an on-screen view, ready to scroll. Members are destroyed in
// reverse order: first the window with the view inside it, then the controller the view points to,
// then the model the controller refers to. Keep the declarations in this order.
struct ShownDocument {
    std::unique_ptr<CModel> model;
    std::unique_ptr<CDocumentWindowController> controller;
    std::unique_ptr<QWidget> window;
    CDocumentView* view = nullptr;

    explicit ShownDocument(std::unique_ptr<CModel> made) : model(std::move(made))
    {
        controller = std::make_unique<CDocumentWindowController>(*model);
        window = std::make_unique<QWidget>();
        window->resize(kWindowWidth, kWindowHeight);
        // The window is the parent and deletes the view, so the plain pointer must not be deleted
        // here.
        view = new CDocumentView(window.get());
        view->resize(kWindowWidth, kWindowHeight);
        controller->setDocumentView(view);
        view->setController(controller.get());
        view->setHorizontalSplitterToIdeal();
        view->setVerticalSplitterToIdeal();
        model->gridSizeChanged();
        window->show();
        QApplication::processEvents();
        // The layout is brought up to date before the view is positioned, and again after the
        // scrolling. The repaint at the end keeps the first full paint out of the timed loop.
        view->flushGridLayout();
        const unsigned today = static_cast<unsigned>(model->columnForDate(kelmora::bench::kGeneratedToday));
        view->displayColumn(today);
        // Ten rows below the top, so a step upwards has somewhere to go.
        view->scrollToY(10 * CGridView::rowHeight());
        view->flushGridLayout();
        window->repaint();
    }

    // Sends a wheel event at the centre of the view, (640, 400). Negative notches scroll down: -1
    // gives an angle of -120. The pixel delta stays empty, as with a plain mouse wheel. sendEvent
    // delivers before it returns, so the event can live on the stack.
    void wheel(int notches)
    {
        const QPointF at(kWindowWidth / 2.0, kWindowHeight / 2.0);
        QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, notches * kNotch), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view, &event);
    }
};

void wheelStep(benchmark::State& state, std::unique_ptr<CModel> model)
{
    ShownDocument document(std::move(model));
    int direction = -1;
    for (auto _ : state) {
        document.wheel(direction);
        // repaint() paints at once; update() would only queue the paint for an event loop that
        // does not run here.
        document.window->repaint();
        // Turning round after each step keeps the view near its start, however many iterations
        // run, instead of reaching the end where nothing would scroll.
        direction = -direction;
    }
}

void pageStep(benchmark::State& state, std::unique_ptr<CModel> model)
{
    ShownDocument document(std::move(model));
    QScrollBar* scroller = document.view->verticalScroller();
    bool down = true;
    for (auto _ : state) {
        // The same action as a click in the scroll bar's groove, alternating like wheelStep.
        scroller->triggerAction(down ? QAbstractSlider::SliderPageStepAdd : QAbstractSlider::SliderPageStepSub);
        document.window->repaint();
        down = !down;
    }
}

void BM_WheelStep(benchmark::State& state)
{
    // The argument picks the document, 0 the small one and 1 the large one. It is built and shown
    // before the loop, outside the timing.
    wheelStep(state, state.range(0) ? largeModel() : smallModel());
}
BENCHMARK(BM_WheelStep)->ArgName("twentyYears")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PageStep(benchmark::State& state)
{
    pageStep(state, state.range(0) ? largeModel() : smallModel());
}
BENCHMARK(BM_PageStep)->ArgName("twentyYears")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // With the platform forced to offscreen beforehand, no window appears on a desktop. The
    // widgets made in the benchmarks need this object to exist.
    QApplication application(argc, argv);
    return kelmora::bench::runBenchmarks(argc, argv);
}
