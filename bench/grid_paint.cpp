// A full paint of a 2560 x 1440 window of day cells into an image, countdowns on, by the day-cell
// grid and by a QTableView whose delegate paints the same cells from a table model of the same
// document; the same window of a 500-task, 20-year document against a small document that just
// fills it; and the repaint of one cell.
#include "bench/support/GeneratedDocument.h"
#include "kelmora_kit/cocoa/drawing/CUImageExtensions.h"
#include "kelmora_kit/cocoa/geometry/Alignment.h"
#include "platform/graphics/CompositingOperation.h"
#include "platform/graphics/GraphicsContext.h"
#include "tests/trevance/views/GridTestDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CGlobal.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/views/CMainGridView.h"
#include "trevance/views/CompletionMarkerImages.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>

namespace {

constexpr int kWindowWidth = 2560;
constexpr int kWindowHeight = 1440;
const CFixedDate& kToday = kelmora::bench::kGeneratedToday;

// The document of the document-reading benchmark: 500 tasks over 20 years.
std::unique_ptr<CModel> largeModel()
{
    auto model = kelmora::bench::generatedModel();
    model->toggleCountdownPresent();
    model->toggleCountdownFuture();
    model->updateForCurrentDate();
    return model;
}

// 80 tasks over 150 days: just fills the window.
std::unique_ptr<CModel> smallModel()
{
    auto model = gridtest::generatedGridModel(kToday, {80, 150 - 121, 0});
    // The toggle flips the setting, so the test keeps it from switching off countdowns that are
    // already on.
    if (!model->showCountdownFuture())
        model->toggleCountdownFuture();
    return model;
}

// A document with its controller and a grid that is never shown, only rendered. The grid is
// destroyed before the controller, and the controller before the model it refers to, which follows
// from the order of the members.
struct Document {
    std::unique_ptr<CModel> model;
    std::unique_ptr<CDocumentWindowController> controller;
    std::unique_ptr<CMainGridView> grid;
    // The window's rectangle in the grid: the last columns, the first rows.
    QRect window;

    explicit Document(std::unique_ptr<CModel> made) : model(std::move(made))
    {
        controller = std::make_unique<CDocumentWindowController>(*model);
        grid = std::make_unique<CMainGridView>();
        grid->setController(controller.get());
        // The grid takes the size of the whole document, with no scroll view round it; a benchmark
        // chooses the visible part by the region it renders.
        grid->resize(static_cast<int>(grid->widthForColumns()), static_cast<int>(grid->heightForRows()));
        // Clamped for a grid smaller than the window. A grid of 3000 x 1200 gives x = 440, width
        // 2560 and height 1200; one 2000 wide gives x = 0 and width 2000.
        window = QRect(std::max(0, grid->width() - kWindowWidth), 0, std::min(kWindowWidth, grid->width()),
                       std::min(kWindowHeight, grid->height()));
        controller->setSelectedCellRow(3, model->columnCount() - 30);
    }
};

void paintGrid(benchmark::State& state, Document& document, const QRect& area)
{
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        // Qt places the top left of the region at the target offset, here the image's origin, so
        // an image of the window's size is enough even for an area far to the right. The empty
        // flags leave out the widget background and child widgets that render() draws by default.
        document.grid->render(&image, QPoint(), QRegion(area), QWidget::RenderFlags());
        benchmark::DoNotOptimize(image.constBits());
    }
    // The area in cells, for relating the time to the work: if cells were 20 pixels square, a full
    // window would be 128 x 72 = 9216.
    state.counters["cells"] =
        static_cast<double>(area.width() / CGridView::columnWidth()) * (area.height() / CGridView::rowHeight());
}

// Built on the first call and then shared by the benchmarks of the large document, also when the
// library repeats a run to settle the iteration count. A function-local static is needed because
// widgets cannot be made before main has its QApplication.
Document& large()
{
    static Document document(largeModel());
    return document;
}

Document& small()
{
    static Document document(smallModel());
    return document;
}

void BM_GridFullPaintSmall(benchmark::State& state)
{
    paintGrid(state, small(), small().window);
}

void BM_GridFullPaintLarge(benchmark::State& state)
{
    // The painted area is limited to the same window as for the small document, so a difference in
    // time per cell points to a cost that grows with the document.
    paintGrid(state, large(), large().window);
}

void BM_GridOneCellRepaint(benchmark::State& state)
{
    Document& document = large();
    const int side = static_cast<int>(CGridView::columnWidth());
    // An area of one cell's size, 40 cell widths into the window and ten down, so the grid is
    // asked to paint only this part of itself.
    const QRect cell(document.window.x() + 40 * side, 10 * side, side, side);
    paintGrid(state, document, cell);
}

// The peer: the same cells from a table model, painted by a delegate.
class CellTableModel : public QAbstractTableModel {
public:
    // Keeps a reference only, so the document must outlive the table model.
    explicit CellTableModel(const CModel& model) : mModel(model) {}
    int rowCount(const QModelIndex& = {}) const override { return static_cast<int>(mModel.rowCount()); }
    int columnCount(const QModelIndex& = {}) const override { return static_cast<int>(mModel.columnCount()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // The delegate fetches everything it paints through this one role; the other roles get an
        // empty value.
        if (role != Qt::UserRole)
            return {};
        const auto info = mModel.infoForTaskColumn(*mModel.taskAtIndex(static_cast<unsigned>(index.row())),
                                                   static_cast<unsigned>(index.column()));
        // An empty value marks a cell without information, for which the delegate draws only the
        // dividers.
        return info ? QVariant::fromValue(*info) : QVariant();
    }

private:
    const CModel& mModel;
};

class CellDelegate : public QStyledItemDelegate {
public:
    // Replaces the styled painting completely, without calling the base class, so no selection,
    // focus or item text is drawn. The order matters: background, marker, target mark and
    // countdown are laid over each other, and the dividers come last.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QVariant value = index.data(Qt::UserRole);
        const QRect cell = option.rect;
        if (value.isValid()) {
            const auto info = value.value<trevance::CellInfo>();
            if (const auto background = CDocumentWindowController::sharedColorForName(info.backgroundColor))
                painter->fillRect(cell, background->toQColor());
            // Leaves the last column and row of pixels to the dividers: a 20 x 20 cell at the
            // origin has content from 0 to 18 and dividers at 19.
            const QRect content = cell.adjusted(0, 0, -1, -1);
            if (info.completion) {
                const auto& markers = trevance::CompletionMarkerImages::forMarker(0);
                const auto& image =
                    (info.foregroundColor == QStringLiteral("ForegroundGray") ? markers.gray : markers.normal)
                        .representations()
                        .front()
                        .image();
                painter->drawImage(content.topLeft(), image);
            }
            if (info.hasTargetRange) {
                const int side = content.width() / 4;
                // A quarter of the content wide, two pixels clear of its right and bottom edges.
                // For content of 19 pixels side is 4, and the mark covers 13 to 16.
                const QRect mark(content.right() - 1 - side, content.bottom() - 1 - side, side, side);
                painter->fillRect(mark, Qt::white);
                painter->setPen(Qt::black);
                // An outline drawn with a one-pixel pen reaches one pixel past its rectangle, so
                // it is shrunk to stay on the white square.
                painter->drawRect(mark.adjusted(0, 0, -1, -1));
            }
            if (!info.completion && info.showCountdown) {
                painter->setPen(QColor(0, 0, 0, 128));
                painter->setFont(mFont);
                // The number is drawn without its sign, so -3 and 3 look alike.
                painter->drawText(content.adjusted(2, 2, -2, -2), Qt::AlignCenter,
                                  QString::number(std::abs(info.countdown)));
            }
        }
        const QColor divider(0, 0, 0, 32);
        painter->fillRect(QRect(cell.left(), cell.bottom(), cell.width(), 1), divider);
        // One pixel shorter than the cell, because the bottom divider already covers the corner;
        // painting the translucent colour twice would darken it.
        painter->fillRect(QRect(cell.right(), cell.top(), 1, cell.height() - 1), divider);
    }

private:
    // Made once for each delegate, so that paint() does not set up a font for every cell.
    QFont mFont = [] {
        QFont font = QApplication::font();
        font.setPixelSize(10);
        return font;
    }();
};

void BM_TableViewFullPaintSmall(benchmark::State& state)
{
    Document& document = small();
    CellTableModel tableModel(*document.model);
    CellDelegate delegate;
    QTableView table;
    table.setModel(&tableModel);
    table.setItemDelegate(&delegate);
    // The delegate draws its own dividers, so the view's grid lines would add a second set.
    table.setShowGrid(false);
    table.horizontalHeader()->hide();
    table.verticalHeader()->hide();
    const int side = static_cast<int>(CGridView::columnWidth());
    // The style's minimum section size may exceed a day cell and would then make the sections
    // larger than those of the grid.
    table.horizontalHeader()->setMinimumSectionSize(1);
    table.verticalHeader()->setMinimumSectionSize(1);
    table.horizontalHeader()->setDefaultSectionSize(side);
    table.verticalHeader()->setDefaultSectionSize(side);
    table.setFrameShape(QFrame::NoFrame);
    table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table.resize(document.window.size());
    // Scrolls to the last columns, while the rows stay at the first, to match the window rectangle
    // of the document.
    table.horizontalScrollBar()->setValue(table.horizontalScrollBar()->maximum());
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    for (auto _ : state) {
        // Only the viewport, where the cells are, is rendered.
        table.viewport()->render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}

BENCHMARK(BM_GridFullPaintSmall)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridFullPaintLarge)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GridOneCellRepaint)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TableViewFullPaintSmall)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Qt and the benchmark library have taken out their own options by now, so anything left is a
    // mistake and ends the program before a document is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
