/*
 * Supplies a small text document whose loading and writing can be made to fail on demand, and a
 * test fixture that runs a document controller on it. The fixture's `SetUp` registers the document
 * type and keeps the recent documents list in a temporary folder, so `open` and `makeNew` work
 * from the start of a test. Failures are chosen by the first bytes of a file when loading and by
 * flags on the document when writing.
 */
#pragma once

#include "platform/document/Document.h"
#include "platform/document/DocumentController.h"
#include "platform/document/WindowController.h"
#include "platform/services/AssertionHandler.h"
#include "platform/services/ScriptedAlertPresenter.h"
#include "platform/services/ScriptedFilePanels.h"
#include "platform/undo/UndoManager.h"
#include "tests/platform/DocumentFolder.h"

#include <QFile>
#include <QWidget>

#include <gtest/gtest.h>
#include <memory>
#include <new>
#include <stdexcept>

namespace doctest {

// A document holding one string; a file starting with "BAD" cannot be read, one starting with
// "OOM" runs out of memory and one starting with "THROW" throws, and files of more than
// sizeBound bytes are refused.
class TextDocument final : public platform::Document {
public:
    TextDocument() { undoManager()->setLevelsOfUndo(50); }

    QString text;
    bool refuseWrite = false;  // the writer answers nothing
    bool throwOnWrite = false; // the writer hits a programming error
    qint64 sizeBound = 64;

    // One user command: changes the text and registers the inverse, then ends the event.
    void edit(const QString& newText)
    {
        setText(newText);
        platform::UndoManager::closeEventGroups();
    }

    void setText(const QString& newText)
    {
        const QString old = text;
        text = newText;
        // The inverse calls `setText` again and so registers an inverse of its own, which lets an
        // undo be undone. Changing "a" to "b" registers a return to "a"; running that registers a
        // return to "b". `old` is captured by value because `text` has changed by then.
        undoManager()->registerUndo(this, [this, old] { setText(old); });
    }

    platform::Result<QByteArray> dataRepresentationOfType(const QString&) override
    {
        // Checked before `refuseWrite`, so the assertion wins when both flags are set.
        PLATFORM_ASSERT(!throwOnWrite, "TextDocument", QStringLiteral("cannot write"));
        if (refuseWrite)
            return platform::Result<QByteArray>::failure(QStringLiteral("Cannot encode."));
        return text.toUtf8();
    }

    platform::Result<void> loadDataRepresentation(const QByteArray& data, const QString&) override
    {
        // The prefixes are tested before `text` is assigned, so a load that throws or fails leaves
        // the previous text in place.
        if (data.startsWith("OOM"))
            throw std::bad_alloc();
        if (data.startsWith("THROW"))
            throw std::runtime_error("boom");
        if (data.startsWith("BAD"))
            return platform::Result<void>::failure(QStringLiteral("Damaged."));
        text = QString::fromUtf8(data);
        return platform::Result<void>::success();
    }

    qint64 maximumFileSize() const override { return sizeBound; }

    void makeWindowControllers() override
    {
        addWindowController(std::make_unique<platform::WindowController>(std::make_unique<QWidget>()));
    }

    // Null until `makeWindowControllers` has run; with several controllers it gives the first
    // one's window.
    QWidget* window() const { return windowControllers().isEmpty() ? nullptr : windowControllers().first()->window(); }
};

inline const QString kType = QStringLiteral("Text Document");

class DocumentFixture : public ::testing::Test, protected DocumentFolder {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        controller.setRecentDocumentsFile(inFolder(QStringLiteral("recent/RecentDocuments.plist")));
        controller.registerDocumentType(
            {kType, {QStringLiteral("trevance")}, [] { return std::make_unique<TextDocument>(); }});
    }

    static QByteArray contents(const QString& path)
    {
        // A file that cannot be opened gives a marker, which keeps it apart from an empty file.
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    TextDocument* open(const QString& path)
    {
        // The cast relies on `SetUp` registering a single type whose factory makes a
        // `TextDocument`. A null result stays null.
        return static_cast<TextDocument*>(controller.openDocumentWithContentsOfFile(path));
    }

    TextDocument* makeNew() { return static_cast<TextDocument*>(controller.newDocument()); }

    platform::ScriptedAlertPresenter alerts;
    platform::ScriptedFilePanels panels;
    // Declared last, so it is destroyed before the alerts and panels, and all three go before the
    // temporary folder in the base class.
    platform::DocumentController controller;
};

} // namespace doctest
