/*
 * Drives one document controller through creating, opening, closing and quitting, and checks its
 * list of recent files, with scripted alerts and file panels playing the user. A test queues the
 * answers, triggers the action, then reads back what was asked, which documents remain and what is
 * on disk. Answers have to be queued before the action, because the questions come while the call
 * runs. A closed document is deleted later, so tests that look at one afterwards hold a QPointer
 * or compare addresses only.
 */
#include "platform/services/Log.h"
#include "tests/platform/DocumentFixture.h"

#include <QFileInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

namespace {

using doctest::TextDocument;
using platform::Document;
using platform::DocumentController;
using platform::ScriptedAlertPresenter;

class DocumentControllerTest : public doctest::DocumentFixture {};

// The bare "Untitled" counts as number 1. With 1, 2 and 3 open and 2 closed again, the next new
// document takes 2 rather than 4.
TEST_F(DocumentControllerTest, NewDocumentsAreUntitledWithTheLowestFreeNumber)
{
    EXPECT_EQ(controller.defaultType(), doctest::kType);
    EXPECT_EQ(DocumentController::sharedDocumentController(), &controller);
    TextDocument* first = makeNew();
    TextDocument* second = makeNew();
    TextDocument* third = makeNew();
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(first->displayName(), QStringLiteral("Untitled"));
    EXPECT_EQ(second->displayName(), QStringLiteral("Untitled 2"));
    EXPECT_EQ(third->displayName(), QStringLiteral("Untitled 3"));
    EXPECT_EQ(controller.documents(), (QList<Document*>{first, second, third}));
    EXPECT_TRUE(second->window()->isVisible());
    EXPECT_EQ(first->fileType(), doctest::kType);

    // Closing has to take the document out of the controller's list, or its number would still
    // count as taken. The reused number does not bring back the old place: the list then reads 1,
    // 3, 2.
    second->window()->close();
    EXPECT_EQ(alerts.presentationCount(), 0u) << "an unedited document closes without a question";
    EXPECT_EQ(makeNew()->displayName(), QStringLiteral("Untitled 2"));
    EXPECT_EQ(controller.documents().size(), 3);
    EXPECT_EQ(controller.documents().last()->displayName(), QStringLiteral("Untitled 2")) << "open order";
}

TEST_F(DocumentControllerTest, OpeningAnOpenFileBringsItsWindowToTheFront)
{
    const QString a = writeFile(QStringLiteral("a.trevance"), "a");
    const QString b = writeFile(QStringLiteral("b.trevance"), "b");
    ASSERT_TRUE(QFile::link(a, inFolder(QStringLiteral("link.trevance"))));
    TextDocument* docA = open(a);
    TextDocument* docB = open(b);
    // docB has to be in front first, otherwise finding docA active later would prove nothing.
    ASSERT_TRUE(QTest::qWaitForWindowActive(docB->window()));

    // One spelling takes a detour through a parent folder, the other is a symbolic link. Both must
    // resolve to the file docA holds; a second document on that file could overwrite the first
    // one's saves.
    for (const QString& spelling :
         {inFolder(QStringLiteral("sub/../a.trevance")), inFolder(QStringLiteral("link.trevance"))}) {
        SCOPED_TRACE(spelling.toStdString());
        ASSERT_TRUE(QTest::qWaitForWindowActive(docB->window()));
        EXPECT_EQ(open(spelling), docA);
        EXPECT_EQ(controller.documents(), (QList<Document*>{docA, docB}));
        EXPECT_TRUE(QTest::qWaitForWindowActive(docA->window()));
        EXPECT_EQ(controller.currentDocument(), docA);
        // Puts docB in front again, which the next round waits for before it opens docA's file
        // under the other name.
        docB->showWindows();
    }

    // The open panel with several files: the open one comes to the front, the other opens.
    const QString c = writeFile(QStringLiteral("c.trevance"), "c");
    // a.trevance is open already and c.trevance is not, so choosing both takes the list from two
    // documents to three, with the new one at the end.
    panels.answerOpen({a, c});
    controller.openDocument();
    EXPECT_EQ(panels.last().open.nameFilter, QStringLiteral("Text Document (*.trevance)"));
    ASSERT_EQ(controller.documents().size(), 3);
    EXPECT_EQ(static_cast<TextDocument*>(controller.documents().last())->text, QStringLiteral("c"));
    EXPECT_EQ(controller.documentForFileName(c), controller.documents().last());
    EXPECT_EQ(alerts.presentationCount(), 0u);
}

TEST_F(DocumentControllerTest, AFailedReadLeavesNoDocumentAndNoWindow)
{
    // Writing a file inside makes folder.trevance a folder, so its name looks like a document
    // while its path cannot be read as one.
    writeFile(QStringLiteral("folder.trevance/inside"), "x");
    struct Case {
        const char* name;
        QString file;
        QByteArray contents; // empty: not written
        QString reason;      // empty: any
    };
    // 65 bytes is one over the limit; the file of exactly 64 bytes after the loop shows that the
    // limit itself is allowed. A loader that throws must end in an alert too, not in an exception
    // leaving the open.
    const Case cases[] = {
        {"the loader refuses", QStringLiteral("bad.trevance"), "BAD file", QStringLiteral("Damaged.")},
        {"missing", QStringLiteral("missing.trevance"), {}, {}},
        {"a folder", QStringLiteral("folder.trevance"), {}, QStringLiteral("It is a folder.")},
        {"larger than a document can be", QStringLiteral("large.trevance"), QByteArray(65, 'x'),
         QStringLiteral("It is 65 bytes, larger than the 64 bytes a document can be.")},
        {"out of memory", QStringLiteral("oom.trevance"), "OOM",
         QStringLiteral("There is not enough memory to open it.")},
        {"the loader throws", QStringLiteral("throw.trevance"), "THROW", QStringLiteral("It could not be read: boom")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clearPresentations();
        // Nothing is written for empty contents: the path then names a missing file or the folder
        // made above.
        const QString path = c.contents.isEmpty() ? inFolder(c.file) : writeFile(c.file, c.contents);
        const int windows = visibleWindowCount();
        EXPECT_EQ(open(path), nullptr);
        EXPECT_TRUE(controller.documents().isEmpty());
        EXPECT_EQ(visibleWindowCount(), windows);
        ASSERT_EQ(alerts.presentationCount(), 1u);
        EXPECT_EQ(alerts.last().alert.title,
                  QStringLiteral("The document \u201C%1\u201D could not be opened.").arg(c.file));
        EXPECT_FALSE(alerts.last().alert.message.isEmpty());
        if (!c.reason.isEmpty()) {
            EXPECT_EQ(alerts.last().alert.message, c.reason);
        }
        if (!c.contents.isEmpty()) {
            EXPECT_EQ(contents(path), c.contents) << "the file is untouched";
        }
    }
    EXPECT_TRUE(controller.recentDocumentFileNames().isEmpty());

    // A file of the largest size opens.
    alerts.clearPresentations();
    EXPECT_NE(open(writeFile(QStringLiteral("largest.trevance"), QByteArray(64, 'x'))), nullptr);
    EXPECT_EQ(alerts.presentationCount(), 0u);
}

// Two edited documents are open with an unedited one between them, so there are two questions, not
// three. The review closes documents as it goes: the first is saved and gone even when the second
// answer is Cancel, and only the cancelled one stays.
TEST_F(DocumentControllerTest, QuittingAsksAboutEachEditedDocumentInTurn)
{
    struct Case {
        const char* name;
        QString secondAnswer;
        bool quits;
    };
    for (const Case& c : {Case{"cancel stops quitting", QStringLiteral("Cancel"), false},
                          Case{"don't save quits", QStringLiteral("Don't Save"), true}}) {
        SCOPED_TRACE(c.name);
        alerts.clearPresentations();
        QSignalSpy approved(&controller, &DocumentController::quitApproved);
        QSignalSpy cancelled(&controller, &DocumentController::quitCancelled);
        QSignalSpy lastClosed(&controller, &DocumentController::lastDocumentClosed);
        // Written again in each round, because the first round's Save leaves "a2" in the file.
        const QString a = writeFile(QStringLiteral("a.trevance"), "a");
        const QString c2 = writeFile(QStringLiteral("c.trevance"), "c");
        TextDocument* first = open(a);
        TextDocument* unedited = makeNew();
        // Don't Save lets this document be destroyed; the QPointer then turns null where a plain
        // pointer would dangle.
        QPointer<TextDocument> second = open(c2);
        first->edit(QStringLiteral("a2"));
        second->edit(QStringLiteral("c2"));

        alerts.enqueueButton(QStringLiteral("Save"));
        alerts.enqueueButton(c.secondAnswer);
        controller.reviewUnsavedDocumentsThenQuit();

        ASSERT_EQ(alerts.presentationCount(), 2u);
        EXPECT_TRUE(alerts.presentations()[0].alert.title.contains(QStringLiteral("\u201Ca.trevance\u201D")));
        EXPECT_TRUE(alerts.presentations()[1].alert.title.contains(QStringLiteral("\u201Cc.trevance\u201D")));
        EXPECT_EQ(contents(a), QByteArray("a2"));
        EXPECT_EQ(contents(c2), QByteArray("c"));
        EXPECT_FALSE(controller.documents().contains(first));
        EXPECT_FALSE(controller.documents().contains(unedited));
        EXPECT_EQ(controller.documents().contains(second.data()), !c.quits);
        EXPECT_EQ(approved.count(), c.quits ? 1 : 0);
        EXPECT_EQ(cancelled.count(), c.quits ? 0 : 1);
        EXPECT_EQ(lastClosed.count(), 0) << "closing for the quit is not a last window closing";
        EXPECT_FALSE(controller.isReviewingUnsavedDocuments());
        // Only after Cancel is the document still open. close() drops its edit without a question,
        // so the next round starts with no documents.
        if (second && !second->isClosed()) {
            EXPECT_TRUE(second->isDocumentEdited());
            second->close();
        }
        flushDeletes();
    }
}

TEST_F(DocumentControllerTest, AQuitRequestDuringTheReviewIsIgnored)
{
    // This presenter holds its sheet until the test answers, so the review is still under way when
    // the call returns and a second request can arrive in the middle.
    ScriptedAlertPresenter waiting(ScriptedAlertPresenter::SheetAnswering::OnRequest);
    QSignalSpy approved(&controller, &DocumentController::quitApproved);
    TextDocument* doc = makeNew();
    doc->edit(QStringLiteral("x"));

    controller.reviewUnsavedDocumentsThenQuit();
    EXPECT_TRUE(controller.isReviewingUnsavedDocuments());
    // A second review would ask about the same document again; one pending sheet shows that the
    // request was dropped.
    controller.reviewUnsavedDocumentsThenQuit(); // a second SIGTERM
    EXPECT_EQ(waiting.pendingSheetCount(), 1u);

    ASSERT_TRUE(waiting.answerSheet(platform::AlertResponse::Other)); // Don't Save
    EXPECT_EQ(approved.count(), 1);
    EXPECT_TRUE(controller.documents().isEmpty());
    EXPECT_FALSE(controller.isReviewingUnsavedDocuments());
}

TEST_F(DocumentControllerTest, AProgrammingErrorWhileSavingStopsTheReview)
{
    QSignalSpy cancelled(&controller, &DocumentController::quitCancelled);
    TextDocument* doc = open(writeFile(QStringLiteral("a.trevance"), "a"));
    doc->edit(QStringLiteral("b"));
    doc->throwOnWrite = true;
    alerts.enqueueButton(QStringLiteral("Save"));
    // The exception passes through the review to the caller. On the way out the controller must
    // still leave its reviewing state, or the next request would be ignored like one that arrives
    // during a review.
    EXPECT_THROW(controller.reviewUnsavedDocumentsThenQuit(), platform::InternalInconsistency);
    EXPECT_EQ(cancelled.count(), 1);
    EXPECT_FALSE(controller.isReviewingUnsavedDocuments()) << "a later quit request is heard";
    EXPECT_TRUE(doc->isDocumentEdited());

    doc->throwOnWrite = false;
    alerts.enqueueButton(QStringLiteral("Save"));
    controller.reviewUnsavedDocumentsThenQuit();
    EXPECT_TRUE(controller.documents().isEmpty());
}

TEST_F(DocumentControllerTest, ClosingTheLastDocumentIsSignalled)
{
    QSignalSpy lastClosed(&controller, &DocumentController::lastDocumentClosed);
    TextDocument* first = makeNew();
    TextDocument* second = makeNew();
    first->window()->close();
    EXPECT_EQ(lastClosed.count(), 0);
    second->window()->close();
    EXPECT_EQ(lastClosed.count(), 1);
}

TEST_F(DocumentControllerTest, DestroyingTheControllerClosesItsDocumentsWithoutAsking)
{
    QPointer<QWidget> window;
    {
        // The newest controller becomes the shared one, and its destruction hands that role back
        // to the fixture's controller.
        DocumentController inner;
        EXPECT_EQ(DocumentController::sharedDocumentController(), &inner);
        inner.registerDocumentType(
            {doctest::kType, {QStringLiteral("trevance")}, [] { return std::make_unique<TextDocument>(); }});
        auto* doc = static_cast<TextDocument*>(inner.newDocument());
        doc->edit(QStringLiteral("x"));
        window = doc->window();
        doc->close(); // waits for its deferred destruction, which the controller takes over
        static_cast<TextDocument*>(inner.newDocument())->edit(QStringLiteral("y"));
    }
    EXPECT_EQ(DocumentController::sharedDocumentController(), &controller);
    // No flushDeletes comes before this check: the controller's destructor itself has to destroy
    // the closed document and its window.
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(alerts.presentationCount(), 0u);
}

TEST_F(DocumentControllerTest, RecentDocumentsKeepTheTenNewestAcrossRuns)
{
    QSignalSpy changed(&controller, &DocumentController::recentDocumentsChanged);
    QStringList opened;
    for (int i = 0; i < 12; ++i) {
        // Prepending keeps this list newest first, like the recent list: d11 is at index 0 and d0
        // at index 11. The ten kept are d11 to d2.
        opened.prepend(writeFile(QStringLiteral("d%1.trevance").arg(i), "x"));
        open(opened.first())->close();
    }
    EXPECT_EQ(controller.maximumRecentDocumentCount(), 10);
    EXPECT_EQ(controller.recentDocumentFileNames(), opened.mid(0, 10));
    EXPECT_EQ(changed.count(), 12);

    // opened[4] is d7. Opening it again moves it instead of adding it twice: d7, d11 to d8, then
    // d6 to d2, still ten.
    open(opened[4])->close();
    const QStringList expected = QStringList{opened[4]} + opened.mid(0, 4) + opened.mid(5, 5);
    EXPECT_EQ(controller.recentDocumentFileNames(), expected);

    {
        // A second controller on the same file plays the next start of the program. Its clearing
        // reaches the file, which the first controller then reads again by being given the same
        // path.
        DocumentController nextRun;
        nextRun.setRecentDocumentsFile(controller.recentDocumentsFile());
        EXPECT_EQ(nextRun.recentDocumentFileNames(), expected) << "kept in the file";
        nextRun.clearRecentDocuments();
    }
    controller.setRecentDocumentsFile(controller.recentDocumentsFile());
    EXPECT_TRUE(controller.recentDocumentFileNames().isEmpty());

    // The capture has to exist before the damaged file is read. The list is empty already, so the
    // single log line is what tells that the file was read and rejected.
    platform::ScopedLogCapture log;
    writeFile(QStringLiteral("recent/RecentDocuments.plist"), "<plist><dict>");
    controller.setRecentDocumentsFile(controller.recentDocumentsFile());
    EXPECT_TRUE(controller.recentDocumentFileNames().isEmpty()) << "a damaged list is ignored";
    EXPECT_EQ(log.lines().size(), 1);
}

// The expected path comes from the environment, so XDG_DATA_HOME has to be set for the run; the
// folder is the application name in lower case.
TEST_F(DocumentControllerTest, TheDefaultRecentListLivesInTheApplicationDataFolder)
{
    EXPECT_EQ(platform::RecentDocuments::defaultFile(),
              QDir(qEnvironmentVariable("XDG_DATA_HOME"))
                  .filePath(QCoreApplication::applicationName().toLower() + QStringLiteral("/RecentDocuments.plist")));
}

} // namespace
