/*
 * Checks a file panel service that answers from a script, so that code asking for files can run
 * without dialogs. Constructing ScriptedFilePanels makes it FilePanelService::current() until it
 * is destroyed. The tests queue answers, call the panels through current(), then compare the
 * returned paths with the requests the script recorded. The fixture points the open and save
 * options at a temporary folder, against which relative answers resolve.
 */
#include "platform/services/ScriptedFilePanels.h"

#include "platform/services/AssertionHandler.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

using platform::FilePanelService;
using platform::ScriptedFilePanels;

class ScriptedFilePanelsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp() makes GoogleTest skip the test body, so no test runs without
        // its folder.
        ASSERT_TRUE(folder.isValid());
        save.title = QStringLiteral("Save As");
        save.nameFilter = QStringLiteral("Trevance Documents (*.trevance)");
        save.requiredSuffix = QStringLiteral("trevance");
        save.directory = folder.path();
        open.nameFilter = save.nameFilter;
        open.directory = folder.path();
    }

    QString inFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // GoogleTest builds a new fixture for each test, and the folder is deleted with it, so a file
    // made in one test can't trigger the overwrite question in another.
    QTemporaryDir folder;
    platform::SavePanelOptions save;
    platform::OpenPanelOptions open;
};

// Instances nest like a stack: destroying the inner one brings back the outer one, and destroying
// that brings back the standard service.
TEST_F(ScriptedFilePanelsTest, InstallsItselfAndRestoresThePreviousService)
{
    EXPECT_EQ(&FilePanelService::current(), &FilePanelService::standard());
    {
        ScriptedFilePanels outer;
        {
            ScriptedFilePanels inner;
            EXPECT_EQ(&FilePanelService::current(), &inner);
        }
        EXPECT_EQ(&FilePanelService::current(), &outer);
    }
    EXPECT_EQ(&FilePanelService::current(), &FilePanelService::standard());
}

TEST_F(ScriptedFilePanelsTest, OpenAnswersResolveInTheStartFolderAndAreRecorded)
{
    ScriptedFilePanels panels;
    QWidget window;
    panels.answerOpen({QStringLiteral("a.trevance"), QStringLiteral("/elsewhere/b.trevance")});
    panels.answerOpen({QStringLiteral("a.trevance"), QStringLiteral("b.trevance")});

    // The parent given is a child of window, yet the request checked below records window itself,
    // the top-level widget. The child needs no delete because window owns it.
    EXPECT_EQ(FilePanelService::current().runOpenPanel(open, new QWidget(&window)),
              (QStringList{inFolder(QStringLiteral("a.trevance")), QStringLiteral("/elsewhere/b.trevance")}));
    // With multiple selection off, an answer of two names is cut to the first.
    open.allowsMultipleSelection = false;
    EXPECT_EQ(FilePanelService::current().runOpenPanel(open, nullptr),
              QStringList{inFolder(QStringLiteral("a.trevance"))});
    EXPECT_TRUE(FilePanelService::current().runOpenPanel(open, nullptr).isEmpty()) << "an empty queue cancels";

    ASSERT_EQ(panels.requests().size(), 3u);
    EXPECT_EQ(panels.requests()[0].kind, ScriptedFilePanels::Kind::Open);
    EXPECT_EQ(panels.requests()[0].open.nameFilter, open.nameFilter);
    EXPECT_EQ(panels.requests()[0].parent, &window);
    EXPECT_EQ(panels.requests()[1].result.size(), 1);
    // The cancelled call is recorded too, as a request with an empty result.
    EXPECT_TRUE(panels.last().result.isEmpty());
}

TEST_F(ScriptedFilePanelsTest, SaveAddsTheSuffixAndAsksBeforeReplacing)
{
    {
        // The inner scope closes the file again; it exists only so that one name is already taken.
        QFile existing(inFolder(QStringLiteral("taken.trevance")));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    }
    struct Case {
        const char* name;
        QString typed; // empty: cancel
        bool replace;
        std::optional<QString> expected;
        bool asked;
    };
    // The suffix is added before the check for an existing file: "taken" becomes taken.trevance,
    // which exists, so the question is asked. An absolute answer is accepted even though its
    // folder "sub" was never created.
    const Case cases[] = {
        {"new name", "report", true, inFolder("report.trevance"), false},
        {"suffix kept", "report.trevance", true, inFolder("report.trevance"), false},
        {"absolute", folder.path() + "/sub/x", true, inFolder("sub/x.trevance"), false},
        {"replace", "taken", true, inFolder("taken.trevance"), true},
        {"keep existing", "taken", false, std::nullopt, true},
        {"cancel", {}, true, std::nullopt, false},
    };
    // One script serves all the cases. Each queues one answer and uses it up, which is why the
    // queue must be empty after the loop.
    ScriptedFilePanels panels;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.typed.isEmpty())
            panels.answerCancel();
        else
            panels.answerSave(c.typed, c.replace);
        EXPECT_EQ(FilePanelService::current().runSavePanel(save, nullptr), c.expected);
        EXPECT_EQ(panels.last().kind, ScriptedFilePanels::Kind::Save);
        EXPECT_EQ(panels.last().overwriteAsked, c.asked);
        EXPECT_EQ(panels.last().result, c.expected ? QStringList{*c.expected} : QStringList{});
        EXPECT_EQ(panels.last().save.requiredSuffix, save.requiredSuffix);
    }
    EXPECT_EQ(panels.queuedAnswerCount(), 0u);
}

TEST_F(ScriptedFilePanelsTest, SaveSheetAnswersAtOnce)
{
    ScriptedFilePanels panels;
    QWidget window;
    panels.answerSave(QStringLiteral("sheet"));
    int calls = 0;
    std::optional<QString> heard;
    // The callback captures locals by reference, which is fine here because it runs before
    // beginSavePanelSheet() returns.
    FilePanelService::current().beginSavePanelSheet(save, &window, [&](std::optional<QString> path) {
        ++calls;
        heard = path;
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(heard, inFolder(QStringLiteral("sheet.trevance")));
    EXPECT_EQ(panels.last().kind, ScriptedFilePanels::Kind::SaveSheet);
    EXPECT_EQ(panels.last().parent, &window);
    // A new script has no requests, so last() has nothing to return and throws.
    EXPECT_THROW(ScriptedFilePanels().last(), platform::InternalInconsistency);
}

} // namespace
