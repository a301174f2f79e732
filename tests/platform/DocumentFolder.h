#pragma once

// What document test fixtures share: a temporary folder for the files, and the deferred
// deletions and visible windows that opening and closing documents leave.
#include "tests/platform/TestFiles.h"

#include <QApplication>
#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

namespace doctest {

class DocumentFolder {
public:
    QString inFolder(const QString& name) const { return QDir(folder.path()).filePath(name); }

    // Writes the file (making its folders) and gives its path.
    QString writeFile(const QString& name, const QByteArray& contents) const
    {
        const QString path = inFolder(name);
        testfiles::writeTestFile(path, contents);
        return path;
    }

    // Runs the destruction of closed documents.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    static int visibleWindowCount()
    {
        int count = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets())
            count += widget->isVisible() ? 1 : 0;
        return count;
    }

    QTemporaryDir folder;
};

} // namespace doctest
