#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class QWidget;

namespace platform {

struct OpenPanelOptions {
    QString title;
    QString nameFilter; // e.g. "Trevance Documents (*.trevance)"; empty: every file
    QString directory;  // where the panel starts; empty: the user's documents folder
    bool allowsMultipleSelection = true;
};

struct SavePanelOptions {
    QString title;
    QString nameFilter;
    QString requiredSuffix; // e.g. "trevance": added to a chosen name that lacks it
    QString directory;
    QString suggestedName; // the name the panel offers
};

// Open and save panels. The process has one current service (file dialogs unless a test
// installed a scripted one); callers use current() on the main thread. Without a user interface
// (no QApplication, or another thread) the file dialogs log the request and answer cancelled.
//
// A save panel adds the required suffix to the chosen name before anything else and asks before
// it replaces an existing file, so the name it answers is the file that will be written.
class FilePanelService {
public:
    using SaveCompletion = std::function<void(std::optional<QString>)>;

    virtual ~FilePanelService();
    FilePanelService(const FilePanelService&) = delete;
    FilePanelService& operator=(const FilePanelService&) = delete;

    // Application-modal; the chosen existing files as absolute paths, empty when cancelled
    // (also when the parent window is destroyed meanwhile, as for the save panel).
    virtual QStringList runOpenPanel(const OpenPanelOptions& options, QWidget* parent) = 0;
    // Application-modal; the absolute path to write, nothing when cancelled.
    virtual std::optional<QString> runSavePanel(const SavePanelOptions& options, QWidget* parent) = 0;
    // The save panel as a sheet on parentWindow's window; returns at once and done hears the
    // path later (not at all when the window is destroyed first).
    virtual void beginSavePanelSheet(const SavePanelOptions& options, QWidget* parentWindow, SaveCompletion done) = 0;

    static FilePanelService& current();
    // The service for users: non-native file dialogs.
    static FilePanelService& standard();
    // Makes service current (nullptr: the standard one) and answers the one it replaces
    // (nullptr when that was the standard one). Replacements are undone in reverse order.
    static FilePanelService* setCurrent(FilePanelService* service);

    // path with "." + suffix appended unless its file name already ends so after at least one
    // more character (letter case ignored); a trailing "." is not doubled. An empty suffix or
    // file name leaves path as it is.
    static QString fileNameWithRequiredSuffix(const QString& path, const QString& suffix);
    // The folder a panel starts in: directory when given, else the user's documents folder
    // when it exists, else the home folder.
    static QString startDirectory(const QString& directory);

protected:
    FilePanelService() = default;
};

} // namespace platform
