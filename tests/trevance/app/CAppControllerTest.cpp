#include "trevance/app/CAppController.h"

#include "platform/defaults/UserDefaults.h"
#include "platform/services/Log.h"
#include "tests/trevance/TrevanceDocumentFixture.h"
#include "trevance/document/DocumentFile.h"

#include <QSignalSpy>

namespace {

class CAppControllerTest : public doctest::TrevanceDocumentFixture {};

TEST_F(CAppControllerTest, ALaunchOpensItsFilesOrElseAnUntitledDocument)
{
    const QString path = writeFile(QStringLiteral("a.trevance"),
                                   trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    const QString broken = writeFile(QStringLiteral("broken.trevance"), "not a document");
    struct Case {
        const char* name;
        QStringList files;
        QString opened; // the display name of the only document
    };
    const Case cases[] = {
        {"no files", {}, QStringLiteral("Untitled")},
        {"a file", {path}, QStringLiteral("a.trevance")},
        {"a file that cannot be read", {broken}, QStringLiteral("Untitled")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CAppController app(controller);
        app.openLaunchDocuments(c.files);
        ASSERT_EQ(controller.documents().size(), 1);
        EXPECT_EQ(controller.documents().first()->displayName(), c.opened);
        controller.documents().first()->close();
        flushDeletes();
    }
}

// With the preference off a launch still opens a window: a Linux application without one has
// nothing to show and no way to be quit.
TEST_F(CAppControllerTest, ALaunchWithNothingToOpenOpensAnUntitledDocumentWhateverThePreference)
{
    platform::UserDefaults::standard().setBool(false, CAppController::kStartupCreateNewDocumentKey);
    CAppController app(controller);
    EXPECT_FALSE(app.shouldCreateNewDocumentAtStartup());
    platform::ScopedLogCapture log;
    app.openLaunchDocuments({});
    ASSERT_EQ(controller.documents().size(), 1);
    EXPECT_EQ(controller.documents().first()->displayName(), QStringLiteral("Untitled"));
    EXPECT_TRUE(log.contains(QStringLiteral("Nothing to open at launch")));
}

TEST_F(CAppControllerTest, ALaterLaunchOpensItsFilesInThisInstance)
{
    const QString path = writeFile(QStringLiteral("a.trevance"),
                                   trevance::documentData(CModel(), CModel::sDocumentTypeName, std::nullopt).value());
    CAppController app(controller);
    // Without files and without documents: an untitled one; with documents: nothing new.
    app.openRequestedDocuments({});
    ASSERT_EQ(controller.documents().size(), 1);
    app.openRequestedDocuments({});
    EXPECT_EQ(controller.documents().size(), 1);
    // A file opens once; asking again brings it forward.
    app.openRequestedDocuments({path});
    app.openRequestedDocuments({path});
    ASSERT_EQ(controller.documents().size(), 2);
    EXPECT_EQ(controller.documents().last()->displayName(), QStringLiteral("a.trevance"));
}

TEST_F(CAppControllerTest, ClosingTheLastDocumentRunsTheQuitSequence)
{
    CAppController app(controller);
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    CDocument* first = makeNew();
    CDocument* second = makeNew();
    windowOf(first)->close();
    EXPECT_EQ(approved.count(), 0);
    windowOf(second)->close();
    EXPECT_EQ(approved.count(), 1);
}

TEST_F(CAppControllerTest, QuittingAsksAboutEditedDocumentsAndMayBeCancelled)
{
    CAppController app(controller);
    QSignalSpy approved(&controller, &platform::DocumentController::quitApproved);
    QSignalSpy cancelled(&controller, &platform::DocumentController::quitCancelled);
    CDocument* document = makeNew();
    addTasks(document, {"Read"});
    alerts.enqueue(platform::AlertResponse::Alternate);
    app.terminate();
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_EQ(controller.documents().size(), 1);
    alerts.enqueue(platform::AlertResponse::Other);
    app.terminate();
    EXPECT_EQ(approved.count(), 1);
    EXPECT_TRUE(controller.documents().isEmpty());
}

} // namespace
