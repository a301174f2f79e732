/*
 * Takes a generated model through a full save and open before each test, so the grids show data
 * that has passed through the file format. SetUp runs strictly in order: write the file, open it,
 * show the window, lay out the grids, then keep pointers for the test body.
 */
#pragma once

// A generated document written through the document writer, opened through the reader in its
// window, with the grids laid out and today's cell selected.
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "tests/trevance/views/GridTestDocument.h"
#include "trevance/views/CDatesGridView.h"
#include "trevance/views/CDocumentView.h"
#include "trevance/views/CMainGridView.h"

#include <QFile>
#include <QImage>
#include <QTest>

namespace gridtest {

class GridDocumentFixture : public doctest::TrevanceDocumentFixture {
protected:
    void SetUp() override
    {
        doctest::TrevanceDocumentFixture::SetUp();
        // shape() is virtual and called from SetUp, not a constructor, so a derived fixture's
        // override takes effect.
        const auto generated = generatedGridModel(kToday, shape());
        const auto data = generated->dataRepresentationOfType(QString(CModel::sDocumentTypeName), nullptr);
        ASSERT_TRUE(data.ok());
        const QString path = inFolder(QStringLiteral("grid.trevance"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(data.value());
        // Closing flushes the buffered bytes, so the reader below sees the whole file.
        file.close();
        document = open(path);
        ASSERT_NE(document, nullptr);
        document->showWindows();
        window = windowOf(document);
        ASSERT_TRUE(QTest::qWaitForWindowActive(window));
        view = window->findChild<CDocumentView*>();
        ASSERT_NE(view, nullptr);
        view->flushGridLayout();
        grid = view->mainGridView();
        dates = view->datesGridView();
        side = static_cast<int>(CGridView::columnWidth());
    }

    virtual GridDocumentShape shape() const { return {}; }

    CDocumentWindowController& windowController() const { return *document->windowController(); }
    CModel& model() const { return document->model(); }
    // The top-left pixel of a cell in the grid.
    QPoint cellOrigin(unsigned row, unsigned column) const
    {
        // With a side of 20, row 2 and column 3 give the point (60, 40).
        return QPoint(static_cast<int>(column) * side, static_cast<int>(row) * side);
    }

    CDocument* document = nullptr;
    QWidget* window = nullptr;
    CDocumentView* view = nullptr;
    CMainGridView* grid = nullptr;
    CDatesGridView* dates = nullptr;
    int side = 0;
};

} // namespace gridtest
