/*
 * Opens documents through the document fixture and checks which frame their windows get and where
 * that frame is kept afterwards. A frame remembered in the preferences under the file's path comes
 * first, then the one stored in the file, and a document with neither gets the standard frame.
 * Moving the window updates the preference, while the frame in the file changes when the document
 * is saved.
 */
#include "platform/document/SavedFrame.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/document/DocumentFile.h"

#include <QTest>

namespace {

class CDocumentWindowFrameTest : public doctest::TrevanceDocumentFixture {
protected:
    // Writes a file with one task that starts today and returns its path. With nullopt as the
    // frame the file holds none.
    QString writeDocument(const QString& name, const std::optional<QString>& frame)
    {
        CModel model;
        model.addTask(std::make_shared<CTask>(QStringLiteral("Read"), kToday, CTask::defaultTargetRangeInfo()));
        return writeFile(name, trevance::documentData(model, CModel::sDocumentTypeName, frame).value());
    }

    // Converts with the current screen layout, as the result depends on it. A text that cannot be
    // read gives an empty QRect.
    static QRect expectedGeometry(const QString& frame)
    {
        return platform::geometryFromSavedFrameString(frame, platform::currentScreenLayout()).value_or(QRect());
    }

    static QString key(const QString& path) { return CDocumentWindowController::windowFrameKeyForFilePath(path); }
};

TEST_F(CDocumentWindowFrameTest, AnUntitledDocumentOpensAtTheNibFrameAndRemembersNothing)
{
    CDocument* document = makeNew();
    QWidget* window = windowOf(document);
    EXPECT_EQ(window->size(), QSize(760, 480));
    window->resize(500, 300);
    // Lets the resize be handled first; otherwise the check below could pass merely because
    // nothing had reacted yet.
    QCoreApplication::processEvents();
    EXPECT_TRUE(preferences.objectForKey(key(QString())).isNull());
    // Qt keeps "[*]" in windowTitle as the place for its mark of unsaved changes.
    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Untitled[*] \u2014 %1").arg(QGuiApplication::applicationDisplayName()));
}

TEST_F(CDocumentWindowFrameTest, AMovedWindowReopensAtTheFrameRememberedForItsFile)
{
    const QString fileFrame = QStringLiteral("40 50 420 260 0 0 800 600");
    const QString path = writeDocument(QStringLiteral("a.trevance"), fileFrame);
    CDocument* document = open(path);
    ASSERT_NE(document, nullptr);
    QWidget* window = windowOf(document);
    EXPECT_EQ(window->geometry(), expectedGeometry(fileFrame)) << "the file's frame without a preference";
    EXPECT_EQ(document->windowController()->selectedCellColumn(), document->model().columnForDate(kToday));
    EXPECT_EQ(document->windowController()->selectedCellRow(), 0) << "today's cell is selected";

    // Differs from the file's 420 by 260, so after reopening the geometry tells which of the two
    // sources was used.
    window->setGeometry(QRect(100, 90, 480, 320));
    QCoreApplication::processEvents();
    const QString remembered = preferences.stringForKey(key(path));
    EXPECT_EQ(remembered, platform::stringWithSavedFrame(window));
    EXPECT_EQ(platform::parseSavedFrameString(remembered)->windowFrame.size(), QSize(480, 320));
    document->close();
    // Finishes the pending deletions, so that opening the path again creates a new document and
    // window.
    flushDeletes();

    CDocument* reopened = open(path);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(windowOf(reopened)->geometry(), QRect(100, 90, 480, 320)) << "the preference wins over the file";

    // A saved document keeps its window's frame in the file too.
    command([&] { reopened->newTask(); });
    reopened->saveDocument();
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    CModel model;
    const platform::Result<std::optional<QString>> read =
        trevance::readDocumentData(model, file.readAll(), CModel::sDocumentTypeName);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read.value(), platform::stringWithSavedFrame(windowOf(reopened)));
}

TEST_F(CDocumentWindowFrameTest, ADocumentWithoutAnyFrameIsZoomed)
{
    const QString path = writeDocument(QStringLiteral("plain.trevance"), std::nullopt);
    CDocument* document = open(path);
    ASSERT_NE(document, nullptr);
    QWidget* window = windowOf(document);
    // The exact size depends on the screen, so the test only rules out the nib's size and limits
    // the width.
    EXPECT_NE(window->size(), QSize(760, 480)) << "the standard frame, not the nib's";
    EXPECT_LE(window->width(), 800);
}

} // namespace
