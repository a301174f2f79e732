#pragma once

// Trevance documents under a document controller of their own, with scripted alerts and file
// panels, a preference store in a temporary folder and a fixed current day.
#include "platform/defaults/ScopedStandardUserDefaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/document/DocumentController.h"
#include "platform/services/ScriptedAlertPresenter.h"
#include "platform/services/ScriptedFilePanels.h"
#include "platform/undo/UndoManager.h"
#include "tests/platform/DocumentFolder.h"
#include "tests/trevance/QStringPrinter.h"
#include "tests/trevance/TodayFixture.h"
#include "trevance/document/CDocument.h"
#include "trevance/document/CDocumentWindowController.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"

#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <initializer_list>
#include <memory>

namespace doctest {

class TrevanceDocumentFixture : public TodayFixture, protected DocumentFolder {
protected:
    void SetUp() override
    {
        TodayFixture::SetUp();
        ASSERT_TRUE(folder.isValid());
        controller.setRecentDocumentsFile(inFolder(QStringLiteral("recent/RecentDocuments.plist")));
        CDocument::registerDocumentType(controller);
    }

    void TearDown() override
    {
        // The documents go before the clock is restored.
        for (platform::Document* document : controller.documents())
            document->close();
        flushDeletes();
        TodayFixture::TearDown();
    }

    CDocument* makeNew() { return static_cast<CDocument*>(controller.newDocument()); }
    CDocument* open(const QString& path)
    {
        return static_cast<CDocument*>(controller.openDocumentWithContentsOfFile(path));
    }

    // One user command: ends the event, as the application object does.
    template <typename Command> static void command(Command&& run)
    {
        run();
        platform::UndoManager::closeEventGroups();
    }

    // Adds tasks with these names, one command each.
    static void addTasks(CDocument* document, std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            command([&] {
                document->newTaskWithNameStartDateTargetRangeInfo(QString::fromUtf8(name), kToday,
                                                                  CTask::defaultTargetRangeInfo());
            });
    }

    static QStringList taskNames(const CDocument* document)
    {
        QStringList names;
        for (unsigned row = 0; row < document->model().rowCount(); ++row)
            names << document->model().taskAtIndex(row)->name();
        return names;
    }

    static QWidget* windowOf(CDocument* document) { return document->windowController()->window(); }

    QTemporaryDir preferencesFolder;
    platform::UserDefaults preferences{
        {preferencesFolder.path(), QStringLiteral("com.zorvane.Trevance"), QStringLiteral("testhost")}};
    platform::ScopedStandardUserDefaults preferencesScope{preferences};
    platform::ScriptedAlertPresenter alerts;
    platform::ScriptedFilePanels panels;
    platform::DocumentController controller;
};

} // namespace doctest
