#pragma once

// A document window of a generated document, opened from a file as a user opens one, shown inside
// the scene widget so that the scene's grab holds the whole window with its menu bar. The scene
// owns the document controller and a preference store of its own, so nothing is written to the
// user's preferences or recent documents; the day is fixed.
#include "kelmora_kit/cocoa/dates/CFixedDate.h"
#include "platform/defaults/ScopedStandardUserDefaults.h"
#include "platform/defaults/UserDefaults.h"
#include "platform/document/DocumentController.h"

#include <QSize>
#include <QTemporaryDir>
#include <QWidget>

#include <memory>

class CDocument;
class CDocumentView;
class CModel;

namespace scenes {

class DocumentWindowScene : public QWidget {
public:
    static inline const CFixedDate kToday{2007, 1, 10};

    // A document of `tasks` generated tasks, some with long names, in a window of `size`.
    DocumentWindowScene(int tasks, QSize size);
    ~DocumentWindowScene() override;

    CDocument* document() const { return mDocument; }
    QWidget* documentWindow() const;
    // The window's document view; null without a window.
    CDocumentView* documentView() const;

private:
    QTemporaryDir mFolder;
    platform::UserDefaults mPreferences;
    platform::ScopedStandardUserDefaults mPreferencesScope{mPreferences};
    std::unique_ptr<platform::DocumentController> mController;
    CDocument* mDocument = nullptr;
};

} // namespace scenes
