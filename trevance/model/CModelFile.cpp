// The document file: the root dictionary of the tasks, the switches and the platform values.
#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"
#include "trevance/model/CModel.h"
#include "trevance/model/CTask.h"
#include "trevance/model/PropertyListScalars.h"
#include "trevance/model/TaskListReading.h"

#include <QMetaType>
#include <QVariantList>

#include <cstdint>
#include <optional>

namespace {

// Writing and reading share these keys. Changing one would cut off existing files without an
// error: with another kTasksKey, for instance, they would load as documents without tasks.
const QString kTasksKey = QStringLiteral("Tasks");
const QString kFormatKey = QStringLiteral("Format");
const QString kMajorVersionKey = QStringLiteral("MajorVerion"); // spelt so in every file
const QString kMinorVersionKey = QStringLiteral("MinorVersion");
const QString kShowCountdownPastKey = QStringLiteral("ShowCountdownPast");
const QString kShowCountdownPresentKey = QStringLiteral("ShowCountdownPresent");
const QString kShowCountdownFutureKey = QStringLiteral("ShowCountdownFuture");
const QString kPlatformValuesKey = QStringLiteral("PlatformValues");

// Written into files and named in the refusal message, but loading compares with a literal 2; the
// two have to be raised together.
constexpr int kMajorVersion = 1;
constexpr int kMinorVersion = 0;

platform::Result<void> refusal(platform::ErrorKind kind, const QString& message)
{
    return platform::Error{message, kind, false};
}

// YES when present and true; a value of another kind counts as missing.
bool switchValue(const QVariantMap& root, const QString& key)
{
    return trevance::flagValue(root.value(key)).value_or(false);
}

} // namespace

// The type is written as given, without a check against sDocumentTypeName. The sort order, the
// autosort setting and the grid extent are not part of the file.
platform::Result<QByteArray> CModel::dataRepresentationOfType(const QString& type,
                                                              const QVariantMap* platformValues) const
{
    QVariantMap root{
        {kTasksKey, trevance::taskListRepresentation(mTasks)},
        {kFormatKey, type},
        {kMajorVersionKey, kMajorVersion},
        {kMinorVersionKey, kMinorVersion},
        {kShowCountdownPastKey, mShowCountdownPast},
        {kShowCountdownPresentKey, mShowCountdownPresent},
        {kShowCountdownFutureKey, mShowCountdownFuture},
    };
    // A null pointer leaves the key out, while an empty map is written as an empty dictionary.
    if (platformValues)
        root.insert(kPlatformValuesKey, *platformValues);
    QString reason;
    QByteArray data = XMLDataFromPropertyList(root, &reason);
    // Null data is the writer's sign of failure, and reason then carries its explanation.
    if (data.isNull())
        return platform::Error{reason, platform::ErrorKind::Failed, false};
    return data;
}

// Works in two phases: the steps that can refuse fill only local variables, and members change
// once none of them is left. This is what keeps the model intact on a refusal, so a new check
// belongs before the first assignment.
platform::Result<void> CModel::loadDataRepresentation(const QByteArray& data, const QString& type,
                                                      QVariantMap* platformValues)
{
    // This is the type the caller names; the "Format" entry in the file is not consulted.
    if (type != sDocumentTypeName)
        return refusal(platform::ErrorKind::WrongType,
                       QStringLiteral("Documents of the type \"%1\" cannot be read.").arg(type));

    QString parseError;
    const QVariant plist = PropertyListFromXMLData(data, &parseError);
    if (!plist.isValid())
        return refusal(platform::ErrorKind::Unreadable,
                       QStringLiteral("The file is no property list: %1").arg(parseError));
    if (plist.typeId() != QMetaType::QVariantMap)
        return refusal(platform::ErrorKind::Unreadable,
                       QStringLiteral("The file holds no document: its property list is %1, not a dictionary.")
                           .arg(trevance::kindOfValue(plist)));
    const QVariantMap root = plist.toMap();

    // A file without the key is accepted. The version is judged before the tasks, so a newer
    // format is reported as VersionTooNew and not as a fault in its tasks.
    const auto version = root.constFind(kMajorVersionKey);
    if (version != root.cend()) {
        const std::optional<std::int64_t> major = trevance::integerValue(*version);
        if (!major)
            return refusal(platform::ErrorKind::Unreadable,
                           QStringLiteral("The file's \"MajorVerion\" is %1, not an integer.")
                               .arg(trevance::foundValue(*version)));
        // Versions 1 and 0 pass, 2 is refused.
        if (*major >= 2)
            return refusal(platform::ErrorKind::VersionTooNew,
                           QStringLiteral("The file has the format version %1; this application reads version %2.")
                               .arg(*major)
                               .arg(kMajorVersion));
    }

    trevance::TaskList tasks;
    const QVariant tasksValue = root.value(kTasksKey);
    // A missing "Tasks" gives an empty document, whereas a value of another kind is refused.
    if (tasksValue.isValid()) {
        if (tasksValue.typeId() != QMetaType::QVariantList)
            return refusal(
                platform::ErrorKind::Unreadable,
                QStringLiteral("The file's \"Tasks\" is %1, not an array.").arg(trevance::kindOfValue(tasksValue)));
        auto read = trevance::readTaskList(tasksValue.toList());
        if (!read.ok())
            return refusal(platform::ErrorKind::Unreadable, read.errorString());
        tasks = std::move(read).value();
    }

    // From here on nothing refuses. No notification is posted and the extent still belongs to the
    // previous tasks, so the caller has to follow with updateForCurrentDate or gridSizeChanged.
    mTasks = std::move(tasks);
    // A switch missing from the file is turned off, even if it was on before the load.
    mShowCountdownPast = switchValue(root, kShowCountdownPastKey);
    mShowCountdownPresent = switchValue(root, kShowCountdownPresentKey);
    mShowCountdownFuture = switchValue(root, kShowCountdownFutureKey);
    const QVariant platform = root.value(kPlatformValuesKey);
    // A "PlatformValues" of another kind is skipped, not refused.
    if (platformValues && platform.typeId() == QMetaType::QVariantMap) {
        const QVariantMap entries = platform.toMap();
        // Entries are merged: a map holding A=1 and B=2 that meets B=3 in the file ends with A=1
        // and B=3.
        for (auto it = entries.cbegin(); it != entries.cend(); ++it)
            platformValues->insert(it.key(), it.value());
    }
    return platform::Result<void>::success();
}
