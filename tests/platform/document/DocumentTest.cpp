/*
 * Follows a document through editing, saving, reverting and closing, and checks what the user
 * would see: title, modified mark, alerts and panels. Edits go through the undo manager, whose
 * position decides whether the document counts as edited, and the windows mirror that state.
 * Closing the last window of an edited document leads to a question, from there to a save, and for
 * an untitled one to the save panel; a cancel or an error on that path keeps the document open.
 * Closed windows may be touched only until flushDeletes runs the deferred deletions.
 */
#include "tests/platform/DocumentFixture.h"

#include <QGuiApplication>
#include <QPointer>
#include <QSignalSpy>

namespace {

using doctest::TextDocument;
using platform::AlertResponse;
using platform::ScriptedFilePanels;

class DocumentTest : public doctest::DocumentFixture {
protected:
    // Qt shows the modified mark in place of [*]. Both arguments go into one arg() call, which
    // fills the markers in a single pass; with chained calls a "%1" inside a name would be
    // replaced as well.
    QString title(const QString& name) const
    {
        return QStringLiteral("%1[*] \u2014 %2").arg(name, QGuiApplication::applicationDisplayName());
    }
};

TEST_F(DocumentTest, EditedStateFollowsTheUndoManagerAcrossSaves)
{
    const QString path = writeFile(QStringLiteral("a.trevance"), "one");
    TextDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->text, QStringLiteral("one"));
    EXPECT_FALSE(doc->isDocumentEdited()) << "an opened document is not edited";
    EXPECT_FALSE(doc->undoManager()->canUndo()) << "and offers nothing to undo";
    ASSERT_NE(doc->window(), nullptr);
    EXPECT_TRUE(doc->window()->isVisible());
    EXPECT_EQ(doc->window()->windowTitle(), title(QStringLiteral("a.trevance")));
    EXPECT_FALSE(doc->window()->isWindowModified());

    // The spy counts switches of the state, not edits: edit, save, undo, redo and undo make five.
    // The edit to "three" and the last undo find the document edited already and add none.
    QSignalSpy editedChanges(doc, &platform::Document::documentEditedChanged);
    doc->edit(QStringLiteral("two"));
    EXPECT_TRUE(doc->isDocumentEdited());
    EXPECT_TRUE(doc->window()->isWindowModified());

    doc->saveDocument();
    EXPECT_EQ(contents(path), QByteArray("two"));
    EXPECT_FALSE(doc->isDocumentEdited());
    EXPECT_FALSE(doc->window()->isWindowModified());
    EXPECT_EQ(alerts.presentationCount(), 0u);
    EXPECT_EQ(panels.requests().size(), 0u) << "a document with a file saves without a panel";

    doc->undoManager()->undo();
    EXPECT_TRUE(doc->isDocumentEdited()) << "undo after a save";
    doc->undoManager()->redo();
    EXPECT_FALSE(doc->isDocumentEdited()) << "redo back to the saved state";

    doc->undoManager()->undo();
    // This edit discards the redo step that led to "two", the text on disk. Undoing it returns to
    // "one", which was unedited when opened but no longer matches the file.
    doc->edit(QStringLiteral("three"));
    EXPECT_TRUE(doc->isDocumentEdited()) << "save, undo, new edit";
    doc->undoManager()->undo();
    EXPECT_EQ(doc->text, QStringLiteral("one"));
    EXPECT_TRUE(doc->isDocumentEdited()) << "the saved state can no longer be reached";
    EXPECT_EQ(editedChanges.count(), 5);
}

// The history holds 50 steps. The 51st edit pushes out the step that made "edit 1", so undoing
// stops at that text, and the unedited starting state is out of reach.
TEST_F(DocumentTest, FiftyFirstCommandDropsTheOldestUndoStep)
{
    TextDocument* doc = makeNew();
    for (int i = 1; i <= 51; ++i)
        doc->edit(QStringLiteral("edit %1").arg(i));
    int undone = 0;
    while (doc->undoManager()->canUndo()) {
        doc->undoManager()->undo();
        ++undone;
    }
    EXPECT_EQ(undone, 50);
    EXPECT_EQ(doc->text, QStringLiteral("edit 1"));
    EXPECT_TRUE(doc->isDocumentEdited());
}

TEST_F(DocumentTest, ClosingAnEditedDocumentAsksAboutItsChanges)
{
    struct Case {
        const char* name;
        QString button;
        bool closes;
        QByteArray onDisk;
    };
    const Case cases[] = {
        {"save", QStringLiteral("Save"), true, "two"},
        {"don't save", QStringLiteral("Don't Save"), true, "one"},
        {"cancel", QStringLiteral("Cancel"), false, "one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clearPresentations();
        const QString path = writeFile(QStringLiteral("a.trevance"), "one");
        QPointer<TextDocument> doc = open(path);
        ASSERT_TRUE(doc);
        doc->edit(QStringLiteral("two"));
        // A plain pointer will do, because the closed window exists until flushDeletes; the
        // visibility check has to come before that call.
        QWidget* window = doc->window();

        alerts.enqueueButton(c.button);
        window->close(); // the window's close button

        ASSERT_EQ(alerts.presentationCount(), 1u);
        const auto& question = alerts.last();
        EXPECT_TRUE(question.sheet);
        EXPECT_EQ(question.parent, window);
        EXPECT_EQ(question.alert.title,
                  QStringLiteral("Do you want to save the changes you made in the document \u201Ca.trevance\u201D?"));
        EXPECT_EQ(question.alert.message, QStringLiteral("Your changes will be lost if you don't save them."));
        EXPECT_EQ(question.alert.buttonTitles(),
                  (QStringList{QStringLiteral("Save"), QStringLiteral("Cancel"), QStringLiteral("Don't Save")}));
        EXPECT_EQ(contents(path), c.onDisk);
        EXPECT_EQ(controller.documents().size(), c.closes ? 0 : 1);
        EXPECT_EQ(window->isVisible(), !c.closes);
        flushDeletes();
        EXPECT_EQ(doc.isNull(), c.closes);
        // After Cancel the edited document is still open. close() drops it without a question,
        // unlike the window's close button, and leaves the controller empty for the next round.
        if (doc) {
            EXPECT_TRUE(doc->isDocumentEdited());
            doc->close();
            flushDeletes();
        }
    }
}

TEST_F(DocumentTest, AnUnsavedUntitledDocumentIsSavedThroughTheSavePanel)
{
    TextDocument* doc = makeNew();
    doc->edit(QStringLiteral("plan"));
    writeFile(QStringLiteral("taken.trevance"), "keep");

    // The panel is cancelled (the user does not replace the file): the document stays.
    alerts.enqueueButton(QStringLiteral("Save"));
    // The chosen name gets the suffix and becomes taken.trevance, which exists, so the panel asks
    // about replacing it; false answers no.
    panels.answerSave(inFolder(QStringLiteral("taken")), false);
    doc->window()->close();
    ASSERT_EQ(panels.requests().size(), 1u);
    const ScriptedFilePanels::Request& request = panels.last();
    EXPECT_EQ(request.kind, ScriptedFilePanels::Kind::SaveSheet);
    EXPECT_EQ(request.parent, doc->window());
    EXPECT_EQ(request.save.requiredSuffix, QStringLiteral("trevance"));
    EXPECT_EQ(request.save.suggestedName, QStringLiteral("Untitled.trevance"));
    EXPECT_EQ(request.save.nameFilter, QStringLiteral("Text Document (*.trevance)"));
    EXPECT_TRUE(request.overwriteAsked);
    EXPECT_EQ(contents(inFolder(QStringLiteral("taken.trevance"))), QByteArray("keep"));
    EXPECT_EQ(controller.documents().size(), 1);
    EXPECT_TRUE(doc->isDocumentEdited());

    alerts.enqueueButton(QStringLiteral("Save"));
    // The same route with a free name: the file is written first and the document closes only
    // after that. Saving alone puts the path into the recent list, as this document was never
    // opened from a file.
    panels.answerSave(inFolder(QStringLiteral("plan")));
    doc->window()->close();
    EXPECT_EQ(contents(inFolder(QStringLiteral("plan.trevance"))), QByteArray("plan"));
    EXPECT_TRUE(controller.documents().isEmpty());
    EXPECT_EQ(controller.recentDocumentFileNames(), QStringList{inFolder(QStringLiteral("plan.trevance"))});
}

TEST_F(DocumentTest, SaveAsMovesTheDocumentAndSaveToWritesACopy)
{
    const QString path = writeFile(QStringLiteral("a.trevance"), "one");
    TextDocument* doc = open(path);
    doc->edit(QStringLiteral("two"));

    // Save To writes the current text to copy.trevance but leaves the document's file name and
    // edited state alone. The copy does not enter the recent list either, as the check after the
    // Save As shows.
    panels.answerSave(inFolder(QStringLiteral("copy")));
    doc->saveDocumentTo();
    EXPECT_EQ(panels.last().save.directory, folder.path());
    EXPECT_EQ(contents(inFolder(QStringLiteral("copy.trevance"))), QByteArray("two"));
    EXPECT_EQ(doc->fileName(), path);
    EXPECT_TRUE(doc->isDocumentEdited()) << "a copy leaves the document edited";

    QSignalSpy renamed(doc, &platform::Document::displayNameChanged);
    // Save As writes the new file and moves the document over to it. The old file keeps "one",
    // since the edit was never saved there.
    panels.answerSave(inFolder(QStringLiteral("b")));
    doc->saveDocumentAs();
    const QString moved = inFolder(QStringLiteral("b.trevance"));
    EXPECT_EQ(contents(moved), QByteArray("two"));
    EXPECT_EQ(contents(path), QByteArray("one"));
    EXPECT_EQ(doc->fileName(), moved);
    EXPECT_EQ(doc->displayName(), QStringLiteral("b.trevance"));
    EXPECT_EQ(doc->window()->windowTitle(), title(QStringLiteral("b.trevance")));
    EXPECT_EQ(renamed.count(), 1);
    EXPECT_FALSE(doc->isDocumentEdited());
    EXPECT_EQ(controller.recentDocumentFileNames(), (QStringList{moved, path}));

    panels.answerCancel();
    doc->edit(QStringLiteral("three"));
    doc->saveDocumentAs();
    EXPECT_EQ(doc->fileName(), moved) << "a cancelled panel changes nothing";
    EXPECT_TRUE(doc->isDocumentEdited());
}

TEST_F(DocumentTest, RevertReadsTheFileAgainAndStartsAFreshHistory)
{
    const QString path = writeFile(QStringLiteral("a.trevance"), "one");
    TextDocument* doc = open(path);
    doc->edit(QStringLiteral("two"));

    alerts.enqueueButton(QStringLiteral("Cancel"));
    doc->revertDocumentToSaved();
    EXPECT_EQ(alerts.last().alert.buttonTitles(), (QStringList{QStringLiteral("Revert"), QStringLiteral("Cancel")}));
    EXPECT_EQ(doc->text, QStringLiteral("two"));
    EXPECT_TRUE(doc->isDocumentEdited());

    // Damages the file while the document is open. Two alerts follow, the question and then the
    // error, so last() is the error. The file has to be read successfully before text and history
    // are replaced, or a failed revert would lose both.
    writeFile(QStringLiteral("a.trevance"), "BAD data");
    alerts.enqueueButton(QStringLiteral("Revert"));
    doc->revertDocumentToSaved();
    EXPECT_EQ(alerts.last().alert.title, QStringLiteral("The document \u201Ca.trevance\u201D could not be reverted."));
    EXPECT_EQ(alerts.last().alert.message, QStringLiteral("Damaged."));
    EXPECT_EQ(doc->text, QStringLiteral("two")) << "a failed revert keeps the document";
    EXPECT_TRUE(doc->isDocumentEdited());
    EXPECT_TRUE(doc->undoManager()->canUndo());

    // After a good revert the old undo steps have to go, since they belong to texts that the
    // file's contents have replaced.
    writeFile(QStringLiteral("a.trevance"), "one");
    alerts.enqueueButton(QStringLiteral("Revert"));
    doc->revertDocumentToSaved();
    EXPECT_EQ(doc->text, QStringLiteral("one"));
    EXPECT_FALSE(doc->isDocumentEdited());
    EXPECT_FALSE(doc->window()->isWindowModified());
    EXPECT_FALSE(doc->undoManager()->canUndo());
    EXPECT_FALSE(doc->undoManager()->canRedo());
}

// Tests run as root, where permissions do not stop a write; a folder that is a regular file does.
TEST_F(DocumentTest, ASaveErrorIsShownOnceAndLeavesTheDocumentEdited)
{
    // Serves as the folder in blocker/plan, where a save must fail; the last check of the test
    // shows that the attempts leave it intact.
    const QString blocker = writeFile(QStringLiteral("blocker"), "not a folder");
    enum class Failure { UntitledInAFile, FolderBecameAFile, WriterRefuses };
    struct Case {
        const char* name;
        Failure failure;
    };
    const Case cases[] = {
        {"save as into a file", Failure::UntitledInAFile},
        {"save into a folder that became a file", Failure::FolderBecameAFile},
        {"the writer refuses", Failure::WriterRefuses},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        alerts.clearPresentations();
        TextDocument* doc = nullptr;
        const QString path = writeFile(QStringLiteral("sub/a.trevance"), "one");
        // Runs before each of the two saves, since each of them asks for a file name again.
        // Documents that have a file need no panel, so nothing is queued for them.
        const auto answerPanel = [&] {
            if (c.failure == Failure::UntitledInAFile)
                panels.answerSave(blocker + QStringLiteral("/plan"));
        };
        switch (c.failure) {
        case Failure::UntitledInAFile:
            doc = makeNew();
            break;
        // The document is opened while sub is a folder. A regular file then takes the folder's
        // name, so the document's own path can no longer be written.
        case Failure::FolderBecameAFile:
            doc = open(path);
            ASSERT_TRUE(QDir(inFolder(QStringLiteral("sub"))).removeRecursively());
            writeFile(QStringLiteral("sub"), "now a file");
            break;
        case Failure::WriterRefuses:
            doc = open(path);
            doc->refuseWrite = true;
            break;
        }
        ASSERT_NE(doc, nullptr);
        // Kept to show that a failed save does not take over the path chosen in the panel: an
        // untitled document stays without a file.
        const QString fileName = doc->fileName();
        doc->edit(QStringLiteral("two"));

        answerPanel();
        doc->saveDocument();
        ASSERT_EQ(alerts.presentationCount(), 1u);
        EXPECT_EQ(alerts.last().alert.title,
                  QStringLiteral("The document \u201C%1\u201D could not be saved.").arg(doc->displayName()));
        EXPECT_FALSE(alerts.last().alert.message.isEmpty()) << "the reason";
        if (c.failure == Failure::WriterRefuses) {
            EXPECT_EQ(alerts.last().alert.message, QStringLiteral("Cannot encode."));
            EXPECT_EQ(contents(path), QByteArray("one"));
        }
        EXPECT_EQ(alerts.last().parent, doc->window());
        EXPECT_TRUE(doc->isDocumentEdited());
        EXPECT_TRUE(doc->window()->isWindowModified());
        EXPECT_EQ(doc->fileName(), fileName);
        EXPECT_TRUE(doc->saveFailedSinceLastChange());

        // Closing with Save: the failing save is reported once more and the document stays open.
        alerts.enqueueButton(QStringLiteral("Save"));
        answerPanel();
        doc->window()->close();
        // The alert of the first save is still counted: 1 + the question + one error = 3.
        EXPECT_EQ(alerts.presentationCount(), 3u) << "the question and one error";
        EXPECT_TRUE(controller.documents().contains(doc));
        EXPECT_TRUE(doc->isDocumentEdited());

        doc->edit(QStringLiteral("three"));
        EXPECT_FALSE(doc->saveFailedSinceLastChange()) << "a new change may be saved again";
        doc->close();
        // In the second case sub is now a regular file and would keep the next round from creating
        // sub/a.trevance. In the other cases it is a folder, which remove() leaves in place.
        QFile::remove(inFolder(QStringLiteral("sub")));
    }
    EXPECT_EQ(contents(blocker), QByteArray("not a folder"));
}

TEST_F(DocumentTest, OnlyTheLastWindowOfADocumentAsksBeforeClosing)
{
    TextDocument* doc = makeNew();
    doc->edit(QStringLiteral("two"));
    auto second = std::make_unique<platform::WindowController>(std::make_unique<QWidget>());
    QPointer<platform::WindowController> extra = second.get();
    doc->addWindowController(std::move(second));
    doc->showWindows();
    EXPECT_EQ(extra->window()->windowTitle(), title(QStringLiteral("Untitled")));
    EXPECT_TRUE(extra->window()->isWindowModified());

    // The document's other window is still open, so no edit is lost and no question comes. The
    // window controller leaves the list at once but is deleted only by flushDeletes.
    extra->window()->close();
    EXPECT_EQ(alerts.presentationCount(), 0u);
    EXPECT_EQ(doc->windowControllers().size(), 1);
    flushDeletes();
    EXPECT_TRUE(extra.isNull());

    alerts.enqueueButton(QStringLiteral("Don't Save"));
    doc->window()->close();
    EXPECT_EQ(alerts.presentationCount(), 1u);
    EXPECT_TRUE(controller.documents().isEmpty());
}

// Qt takes a doubled [*][*] in a window title as the literal text [*]. The name has to be doubled
// before it goes into the title, or its own [*] would be read as a place for the modified mark.
TEST_F(DocumentTest, TitlesShowMarkupInNamesAsItIs)
{
    const QString path = writeFile(QStringLiteral("odd[*]%1.trevance"), "one");
    TextDocument* doc = open(path);
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(doc->window()->windowTitle(), title(QStringLiteral("odd[*][*]%1.trevance")));
}

// A window controller that makes its window on the first request, as one loading a nib does.
class LoadingWindowController final : public platform::WindowController {
public:
    // Records the order in which the base class calls the three hooks below.
    QStringList calls;

protected:
    void windowWillLoad() override { calls.append(QStringLiteral("will load")); }
    void loadWindow() override
    {
        calls.append(QStringLiteral("load"));
        // Passes ownership of the widget to the controller, which returns it from window() from
        // then on.
        setWindow(std::make_unique<QWidget>());
    }
    void windowDidLoad() override { calls.append(QStringLiteral("did load")); }
};

TEST_F(DocumentTest, AWindowIsLoadedOnItsFirstRequest)
{
    TextDocument* doc = makeNew();
    auto made = std::make_unique<LoadingWindowController>();
    LoadingWindowController* loading = made.get();
    doc->addWindowController(std::move(made));
    // Adding the controller to a document must not load its window, not even to set a title. Title
    // and edited state therefore have to be applied once the window exists, as the last checks
    // show.
    EXPECT_FALSE(loading->isWindowLoaded());
    EXPECT_TRUE(loading->calls.isEmpty());

    QWidget* window = loading->window();
    ASSERT_NE(window, nullptr);
    // This second request returns the same widget, and the call list still has three entries, so
    // loading ran once.
    EXPECT_EQ(loading->window(), window);
    EXPECT_EQ(loading->calls,
              (QStringList{QStringLiteral("will load"), QStringLiteral("load"), QStringLiteral("did load")}));
    EXPECT_EQ(window->windowTitle(), title(QStringLiteral("Untitled")));
    doc->edit(QStringLiteral("x"));
    EXPECT_TRUE(window->isWindowModified());
}

} // namespace
