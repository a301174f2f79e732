// The day cells of a generated document of 30 tasks under their date row, scrolled to today with
// a cell selected: target ranges, completions (grey in the future), later starts and countdowns.
#include "tests/screenshots/Scene.h"
#include "tests/trevance/views/GridTestDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/views/CDocumentView.h"

#include <QVBoxLayout>

#include <algorithm>

namespace {

const CFixedDate kSceneToday{2007, 1, 10};

class GridScene : public QWidget {
public:
    GridScene()
        : mModel(gridtest::generatedGridModel(kSceneToday, {}))
        , mController(std::make_unique<CDocumentWindowController>(*mModel))
    {
        resize(900, 640);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        mView = new CDocumentView(this);
        layout->addWidget(mView);
        mController->setDocumentView(mView);
        mView->setController(mController.get());
        // What the window controller does once its window is loaded.
        mView->setHorizontalSplitterToIdeal();
        mView->setVerticalSplitterToIdeal();
        mModel->gridSizeChanged();
        mView->flushGridLayout();
        mController->setSelectedCellRow(kSelectedRow, today());
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        // Today's column a few columns in from the right edge, once the viewport has its size.
        mView->revealRowColumn(kSelectedRow, std::min(today() + 6, mModel->columnCount() - 1));
        mView->flushGridLayout();
        mView->makeMainViewFirstResponder();
    }

private:
    static constexpr unsigned kSelectedRow = 4;
    unsigned today() const { return static_cast<unsigned>(mModel->columnForDate(kSceneToday)); }

    std::unique_ptr<CModel> mModel;
    std::unique_ptr<CDocumentWindowController> mController;
    CDocumentView* mView = nullptr;
};

const scenes::Registration sGrid(QStringLiteral("grid"), [] { return std::make_unique<GridScene>(); });

} // namespace
