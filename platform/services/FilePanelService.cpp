/*
 * Runs Qt file dialogs as open and save panels behind a replaceable service. Options set up a
 * dialog, its result is copied out as absolute paths, and the dialog is then deleted. The save
 * dialog settles the final name in accept(), before it closes, so the modal and sheet forms share
 * the same suffix and replacement checks.
 */
#include "platform/services/FilePanelService.h"

#include "platform/services/AlertPresenter.h"
#include "platform/services/Log.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QPointer>
#include <QStandardPaths>
#include <QThread>

#include <utility>

namespace platform {
namespace {

// Lets callers give the suffix with or without its dot: ".txt" and "txt" both give "txt". A suffix
// of dots alone becomes empty.
QString bareSuffix(const QString& suffix)
{
    QString bare = suffix;
    while (bare.startsWith(QLatin1Char('.')))
        bare.remove(0, 1);
    return bare;
}

// Dialogs need the application object and its thread; elsewhere a panel is logged and cancelled.
bool canShowWidgets(const QString& title)
{
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    if (app && QThread::currentThread() == app->thread())
        return true;
    Log::write(QStringLiteral("File panel not shown (no user interface): %1").arg(title));
    return false;
}

void configureCommon(QFileDialog& dialog, const QString& title, const QString& nameFilter, const QString& directory)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    if (!nameFilter.isEmpty())
        dialog.setNameFilter(nameFilter);
    dialog.setDirectory(FilePanelService::startDirectory(directory));
}

// The save dialog: the required suffix is added to the typed name before the dialog asks about
// replacing a file, so the question and the answer name the file that will be written.
class SavePanelDialog final : public QFileDialog {
public:
    SavePanelDialog(QWidget* parent, const SavePanelOptions& options)
        : QFileDialog(parent), mSuffix(options.requiredSuffix)
    {
        configureCommon(*this, options.title, options.nameFilter, options.directory);
        setAcceptMode(QFileDialog::AcceptSave);
        setFileMode(QFileDialog::AnyFile);
        // Qt's own question would concern the name as typed, before the suffix is added; accept()
        // asks about the final name instead.
        setOption(QFileDialog::DontConfirmOverwrite);
        if (!options.suggestedName.isEmpty())
            selectFile(options.suggestedName);
    }

    const std::optional<QString>& chosenPath() const { return mChosen; }

    // Closes the dialog only once a final path is settled. Each earlier return leaves it open, so
    // the user can go on browsing or type another name.
    void accept() override
    {
        const QStringList files = selectedFiles();
        if (files.isEmpty() || QFileInfo(files.first()).isDir()) {
            QFileDialog::accept(); // moves into the folder
            return;
        }
        const QString path = FilePanelService::fileNameWithRequiredSuffix(files.first(), mSuffix);
        const QFileInfo info(path);
        // Adding the suffix can turn the name into that of an existing folder, which the check
        // above could not see. The dialog then enters that folder.
        if (info.isDir()) {
            setDirectory(path);
            return;
        }
        if (info.exists() && !confirmReplace(info))
            return;
        // Set just before closing, so chosenPath() has a value once the dialog is accepted.
        // QDialog::accept() is called directly because QFileDialog::accept() would work from the
        // typed name again, without the added suffix.
        mChosen = info.absoluteFilePath();
        QDialog::accept();
    }

private:
    // Cancel is the default button, so Return does not overwrite the file. Escape also answers
    // Default, because cancelResponse() finds the button titled "Cancel" there; only an explicit
    // Replace gives Alternate.
    bool confirmReplace(const QFileInfo& info)
    {
        Alert question;
        question.style = AlertStyle::Warning;
        question.title =
            QStringLiteral("\u201C%1\u201D already exists. Do you want to replace it?").arg(info.fileName());
        question.message =
            QStringLiteral("A file with the same name already exists in \u201C%1\u201D. Replacing it will "
                           "overwrite its current contents.")
                .arg(QDir::toNativeSeparators(info.absolutePath()));
        question.defaultButton = QStringLiteral("Cancel");
        question.alternateButton = QStringLiteral("Replace");
        return runModalAlert(question, this) == AlertResponse::Alternate;
    }

    QString mSuffix;
    std::optional<QString> mChosen;
};

class DialogFilePanelService final : public FilePanelService {
public:
    QStringList runOpenPanel(const OpenPanelOptions& options, QWidget* parent) override
    {
        if (!canShowWidgets(options.title))
            return {};
        // On the heap: the parent window may be destroyed while the dialog runs, and it with it.
        QPointer<QFileDialog> dialog = new QFileDialog(parent ? parent->window() : nullptr);
        configureCommon(*dialog, options.title, options.nameFilter, options.directory);
        dialog->setAcceptMode(QFileDialog::AcceptOpen);
        dialog->setFileMode(options.allowsMultipleSelection ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
        dialog->setWindowModality(Qt::ApplicationModal);
        const int result = dialog->exec();
        // The pointer is null when the parent took the dialog with it; there is then nothing to
        // read or delete.
        if (!dialog)
            return {};
        QStringList paths;
        if (result == QDialog::Accepted)
            for (const QString& file : dialog->selectedFiles())
                paths.append(QFileInfo(file).absoluteFilePath());
        // The paths are copied out first. Without this delete, a dialog with a parent would stay
        // in memory until that parent goes.
        delete dialog.data();
        return paths;
    }

    std::optional<QString> runSavePanel(const SavePanelOptions& options, QWidget* parent) override
    {
        if (!canShowWidgets(options.title))
            return std::nullopt;
        QPointer<SavePanelDialog> dialog = new SavePanelDialog(parent ? parent->window() : nullptr, options);
        dialog->setWindowModality(Qt::ApplicationModal);
        const int result = dialog->exec();
        if (!dialog)
            return std::nullopt;
        std::optional<QString> path;
        if (result == QDialog::Accepted)
            path = dialog->chosenPath();
        delete dialog.data();
        return path;
    }

    void beginSavePanelSheet(const SavePanelOptions& options, QWidget* parentWindow, SaveCompletion done) override
    {
        if (!canShowWidgets(options.title)) {
            // Without a user interface, done runs before this method returns, so callers must be
            // ready for an immediate answer.
            if (done)
                done(std::nullopt);
            return;
        }
        auto* dialog = new SavePanelDialog(parentWindow ? parentWindow->window() : nullptr, options);
        // The dialog is also the context object of the connection, so destroying it drops the
        // handler and done is not called.
        QObject::connect(dialog, &QDialog::finished, dialog, [dialog, done = std::move(done)](int result) mutable {
            std::optional<QString> path;
            if (result == QDialog::Accepted)
                path = dialog->chosenPath();
            // The callback is moved out so that it runs at most once. Deletion is deferred because
            // the dialog is still emitting its signal here.
            SaveCompletion callback = std::exchange(done, nullptr);
            dialog->deleteLater();
            if (callback)
                callback(path);
        });
        dialog->setWindowModality(Qt::WindowModal);
        dialog->open();
    }
};

// Holds the installed replacement, or null for the standard service. The pointer does not own it,
// so whoever installs a service must keep it alive while it is current.
FilePanelService*& currentService()
{
    static FilePanelService* service = nullptr;
    return service;
}

} // namespace

FilePanelService::~FilePanelService() = default;

FilePanelService& FilePanelService::current()
{
    FilePanelService* service = currentService();
    return service ? *service : standard();
}

FilePanelService& FilePanelService::standard()
{
    static DialogFilePanelService service;
    return service;
}

FilePanelService* FilePanelService::setCurrent(FilePanelService* service)
{
    // Storing the standard service as null keeps one form for it, so the value returned by a later
    // call can be passed straight back to restore it.
    if (service == &standard())
        service = nullptr;
    return std::exchange(currentService(), service);
}

QString FilePanelService::fileNameWithRequiredSuffix(const QString& path, const QString& suffix)
{
    const QString bare = bareSuffix(suffix);
    // Without a slash, lastIndexOf() gives -1 and the name starts at 0, the whole path.
    const QStringView name = QStringView(path).mid(path.lastIndexOf(QLatin1Char('/')) + 1);
    if (bare.isEmpty() || name.isEmpty())
        return path;
    const QString ending = QLatin1Char('.') + bare;
    // For "trevance", "Plan.TREVANCE" is kept. The bare name ".trevance" has 9 characters, no more
    // than the ending, so it becomes ".trevance.trevance".
    if (name.size() > ending.size() && name.endsWith(ending, Qt::CaseInsensitive))
        return path;
    // "Plan." becomes "Plan.trevance", and "Plan" gives the same.
    return name.endsWith(QLatin1Char('.')) ? path + bare : path + ending;
}

QString FilePanelService::startDirectory(const QString& directory)
{
    // A given folder is passed on without checking that it exists; only the documents folder is
    // checked.
    if (!directory.isEmpty())
        return directory;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

} // namespace platform
