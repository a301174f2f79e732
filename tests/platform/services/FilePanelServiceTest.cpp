/*
 * Drives the standard file panel service through real Qt dialogs and checks the paths it answers.
 * The first tests cover the static helpers for suffixes and start folders. The rest share a
 * fixture with a temporary folder and a parent window: sheets are found as children of that window
 * and pressed directly, while modal panels block the caller and so are answered from a timer.
 * Replace questions go to a ScriptedAlertPresenter. Dialogs are freed through deferred deletion,
 * which the tests flush by hand.
 */
#include "platform/services/FilePanelService.h"

#include "platform/services/ScriptedAlertPresenter.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QPointer>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>

// The standard service's file dialogs, driven headless.

namespace {

using platform::FilePanelService;

TEST(FilePanelService, RequiredSuffixIsAddedWhenMissing)
{
    struct Case {
        QString path;
        QString suffix;
        QString expected;
    };
    // The suffix is compared without regard to case, and a leading dot in it is ignored. A
    // trailing dot in the name is reused, so report. becomes report.trevance. A name that is
    // nothing but .trevance counts as having no suffix, and a dot in a folder name does not count
    // either. A path without a file name, or an empty suffix, leaves the path as it was.
    const Case cases[] = {
        {"/d/report", "trevance", "/d/report.trevance"},
        {"/d/report", ".trevance", "/d/report.trevance"},
        {"/d/report.trevance", "trevance", "/d/report.trevance"},
        {"/d/Report.TREVANCE", "trevance", "/d/Report.TREVANCE"},
        {"/d/report.txt", "trevance", "/d/report.txt.trevance"},
        {"/d/report.", "trevance", "/d/report.trevance"},
        {"/d/.trevance", "trevance", "/d/.trevance.trevance"},
        {"/d.trevance/report", "trevance", "/d.trevance/report.trevance"},
        {"report", "trevance", "report.trevance"},
        {"/d/report", "", "/d/report"},
        {"/d/", "trevance", "/d/"},
        {"", "trevance", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePanelService::fileNameWithRequiredSuffix(c.path, c.suffix), c.expected)
            << c.path.toStdString() << " + " << c.suffix.toStdString();
}

TEST(FilePanelService, StartDirectoryPrefersTheDocumentsFolder)
{
    EXPECT_EQ(FilePanelService::startDirectory(QStringLiteral("/tmp")), QStringLiteral("/tmp"));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    ASSERT_FALSE(documents.isEmpty());
    const bool existed = QDir(documents).exists();
    QDir(documents).removeRecursively();
    EXPECT_EQ(FilePanelService::startDirectory({}), QDir::homePath());
    ASSERT_TRUE(QDir().mkpath(documents));
    EXPECT_EQ(FilePanelService::startDirectory({}), documents);
    if (!existed)
        QDir(documents).removeRecursively();
}

// Clicks the dialog's Save or Open button, as the user does.
void pressAccept(QFileDialog* dialog)
{
    auto* box = dialog->findChild<QDialogButtonBox*>();
    // A fatal assertion here returns from this helper alone; the calling test carries on and fails
    // at its own checks.
    ASSERT_NE(box, nullptr);
    for (QAbstractButton* button : box->buttons()) {
        // The role is matched instead of the text, because the label differs between saving and
        // opening.
        if (box->buttonRole(button) == QDialogButtonBox::AcceptRole) {
            // A click on a disabled button would do nothing, and the test would fail later with a
            // less clear message.
            ASSERT_TRUE(button->isEnabled());
            QTest::mouseClick(button, Qt::LeftButton);
            return;
        }
    }
    FAIL() << "no accept button";
}

void writeFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

// Holds what the panel tests share. The folder is declared first, so it is destroyed last, after
// the window and any dialog that still shows its contents.
class StandardFilePanels : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A replacement service left installed by another test would make these checks
        // meaningless, so the fixture stops here in that case.
        ASSERT_EQ(&FilePanelService::current(), &FilePanelService::standard());
        ASSERT_TRUE(folder.isValid());
        window = std::make_unique<QWidget>();
        window->resize(600, 400);
        window->show();
        options.title = QStringLiteral("Save As");
        options.nameFilter = QStringLiteral("Trevance Documents (*.trevance)");
        options.requiredSuffix = QStringLiteral("trevance");
        options.directory = folder.path();
        options.suggestedName = QStringLiteral("Untitled");
    }

    void TearDown() override
    {
        window.reset();
        // Objects released with deleteLater wait for this event. Sending it here keeps them from
        // living on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Begins the save sheet; the dialog found on the window, with the answer kept in `heard`.
    QFileDialog* beginSheet()
    {
        FilePanelService::current().beginSavePanelSheet(options, window.get(), [this](std::optional<QString> path) {
            ++calls;
            heard = path;
        });
        return window->findChild<QFileDialog*>();
    }

    QTemporaryDir folder;
    std::unique_ptr<QWidget> window;
    platform::SavePanelOptions options;
    // Counted apart from the answer, because a cancelled panel answers with an empty optional,
    // which is also the value before any call.
    int calls = 0;
    std::optional<QString> heard;
};

TEST_F(StandardFilePanels, SaveSheetAddsTheSuffixToTheTypedName)
{
    // The service deletes the dialog later, and a QPointer turns null when that happens, which the
    // end of the test relies on.
    QPointer<QFileDialog> dialog = beginSheet();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptSave);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Save As"));
    EXPECT_EQ(dialog->nameFilters(), QStringList{options.nameFilter});
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir(folder.path()).canonicalPath());
    ASSERT_EQ(dialog->selectedFiles().size(), 1);
    // The suggested name is shown without the suffix, which is added on acceptance.
    EXPECT_EQ(QFileInfo(dialog->selectedFiles().first()).fileName(), QStringLiteral("Untitled"));
    EXPECT_EQ(calls, 0);

    dialog->selectFile(QStringLiteral("report"));
    pressAccept(dialog);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(heard.has_value());
    EXPECT_TRUE(QFileInfo(*heard).isAbsolute());
    EXPECT_EQ(QDir(QFileInfo(*heard).absolutePath()).canonicalPath(), QDir(folder.path()).canonicalPath());
    EXPECT_EQ(QFileInfo(*heard).fileName(), QStringLiteral("report.trevance"));
    // The dialog outlives its answer until the deferred deletion is delivered.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(StandardFilePanels, CancelledSaveSheetAnswersNothing)
{
    QFileDialog* dialog = beginSheet();
    ASSERT_NE(dialog, nullptr);
    dialog->reject();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(heard.has_value());
}

TEST_F(StandardFilePanels, ReplacingAnExistingFileIsAskedForTheSuffixedName)
{
    // Both names exist, so the number and title of the questions show which one was checked:
    // typing report must ask about report.trevance and not about the bare report.
    writeFile(folder.filePath(QStringLiteral("report.trevance")));
    writeFile(folder.filePath(QStringLiteral("report")));
    platform::ScriptedAlertPresenter alerts;
    // Answers are used in order: the first press of Save is refused, the second goes through.
    alerts.enqueueButton(QStringLiteral("Cancel"));
    alerts.enqueueButton(QStringLiteral("Replace"));

    QFileDialog* dialog = beginSheet();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QStringLiteral("report"));
    pressAccept(dialog);
    ASSERT_EQ(alerts.presentationCount(), 1u);
    EXPECT_TRUE(alerts.last().alert.title.contains(QStringLiteral("report.trevance")));
    // Cancel sits in the default slot, so replacing takes a deliberate choice of the other button.
    EXPECT_EQ(alerts.last().alert.cancelResponse(), platform::AlertResponse::Default);
    EXPECT_EQ(alerts.last().parent, dialog) << "asked over the panel";
    EXPECT_EQ(calls, 0) << "Cancel leaves the panel open";
    EXPECT_TRUE(dialog->isVisible());

    // The name is still in the dialog, so pressing again repeats the question and this time takes
    // Replace.
    pressAccept(dialog);
    EXPECT_EQ(alerts.presentationCount(), 2u);
    EXPECT_EQ(calls, 1);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(QFileInfo(*heard).fileName(), QStringLiteral("report.trevance"));
}

TEST_F(StandardFilePanels, SaveSheetCallbackMayDestroyTheParentWindow)
{
    FilePanelService::current().beginSavePanelSheet(options, window.get(), [this](std::optional<QString> path) {
        heard = path;
        // Destroys the dialog's parent while the dialog is still handling the click. The service
        // must not touch the window or rely on it after calling back.
        window.reset();
    });
    QPointer<QFileDialog> dialog = window->findChild<QFileDialog*>();
    ASSERT_NE(dialog, nullptr);
    pressAccept(dialog);
    EXPECT_EQ(window, nullptr);
    ASSERT_TRUE(heard.has_value());
    EXPECT_EQ(QFileInfo(*heard).fileName(), QStringLiteral("Untitled.trevance"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(dialog.isNull());
}

TEST_F(StandardFilePanels, ChoosingAFolderMovesIntoIt)
{
    // The folder carries the suffix, so the typed name inner becomes inner.trevance and meets a
    // folder instead of a file. The panel must then enter it, without a replace question and
    // without an answer.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("inner.trevance")));
    platform::ScriptedAlertPresenter alerts;
    QFileDialog* dialog = beginSheet();
    ASSERT_NE(dialog, nullptr);
    dialog->selectFile(QStringLiteral("inner"));
    pressAccept(dialog);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(alerts.presentationCount(), 0u);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(QDir(dialog->directory()).canonicalPath(),
              QDir(folder.filePath(QStringLiteral("inner.trevance"))).canonicalPath());
    dialog->reject();
}

TEST_F(StandardFilePanels, OpenPanelRunsModallyAndAnswersTheChosenFiles)
{
    writeFile(folder.filePath(QStringLiteral("a.trevance")));
    writeFile(folder.filePath(QStringLiteral("b.trevance")));
    platform::OpenPanelOptions open;
    open.nameFilter = QStringLiteral("Trevance Documents (*.trevance)");
    open.directory = folder.path();

    // Copied while the dialog is open, since it cannot be inspected once the modal call has
    // returned.
    struct Seen {
        Qt::WindowModality modality = Qt::NonModal;
        QFileDialog::FileMode mode = QFileDialog::AnyFile;
        QStringList filters;
    } seen;
    // Must be called before the panel runs: the modal call blocks this function, and the timer
    // fires inside the panel's own event loop. An empty file name means cancel. The file name is
    // captured by value because the closure outlives this call.
    const auto answerWith = [&](const QString& file) {
        auto* poll = new QTimer;
        QObject::connect(poll, &QTimer::timeout, poll, [&seen, poll, file] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // The timer may fire before the panel is up, so it keeps polling until a visible one
            // is found.
            if (!dialog || !dialog->isVisible())
                return;
            seen = {dialog->windowModality(), dialog->fileMode(), dialog->nameFilters()};
            if (file.isEmpty()) {
                dialog->reject();
            } else {
                dialog->selectFile(file);
                pressAccept(dialog);
            }
            // The timer is deleted later because this code runs inside its own signal.
            poll->deleteLater();
        });
        poll->start(5);
    };

    answerWith(QStringLiteral("a.trevance"));
    const QStringList chosen = FilePanelService::current().runOpenPanel(open, window.get());
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(QFileInfo(chosen.first()).canonicalFilePath(),
              QFileInfo(folder.filePath(QStringLiteral("a.trevance"))).canonicalFilePath());
    EXPECT_EQ(seen.modality, Qt::ApplicationModal);
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFiles);
    EXPECT_EQ(seen.filters, QStringList{open.nameFilter});

    // Turning multiple selection off must change the file mode from ExistingFiles to ExistingFile.
    open.allowsMultipleSelection = false;
    answerWith(QString());
    EXPECT_TRUE(FilePanelService::current().runOpenPanel(open, window.get()).isEmpty());
    EXPECT_EQ(seen.mode, QFileDialog::ExistingFile);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(StandardFilePanels, ModalPanelsSurviveTheDestructionOfTheirWindow)
{
    // Polls until a modal file dialog is active, then destroys its parent window from inside the
    // panel's event loop. The timer is captured by reference, so it has to outlive the blocking
    // call.
    const auto destroyWindowOnceShown = [this](QTimer& poll) {
        QObject::connect(&poll, &QTimer::timeout, [this, &poll] {
            if (!qobject_cast<QFileDialog*>(QApplication::activeModalWidget()))
                return;
            // Stopped before the window goes, so no further tick runs while the panel unwinds.
            poll.stop();
            window.reset();
        });
        poll.start(5);
    };
    {
        QTimer poll;
        destroyWindowOnceShown(poll);
        // Losing the window counts as a cancel: the call returns with no path instead of hanging
        // or touching the destroyed parent.
        EXPECT_FALSE(FilePanelService::current().runSavePanel(options, window.get()).has_value());
        EXPECT_EQ(window, nullptr);
    }
    // The first half destroyed the fixture's window, so the open panel needs a new one.
    window = std::make_unique<QWidget>();
    window->show();
    {
        QTimer poll;
        destroyWindowOnceShown(poll);
        platform::OpenPanelOptions open;
        open.directory = folder.path();
        EXPECT_TRUE(FilePanelService::current().runOpenPanel(open, window.get()).isEmpty());
        EXPECT_EQ(window, nullptr);
    }
}

} // namespace
