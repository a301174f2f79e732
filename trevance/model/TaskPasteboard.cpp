/*
 * Wraps the task-list conversion in XML property-list bytes for the pasteboard. Reading checks
 * only that the bytes parse and hold an array, and leaves the elements to readTaskList.
 */
#include "trevance/model/TaskPasteboard.h"

#include "kelmora_kit/cocoa/extensions/PropertyListConversions.h"
#include "trevance/model/PropertyListScalars.h"

#include <QMetaType>

namespace trevance {

QByteArray tasksPasteboardData(const TaskList& tasks)
{
    return XMLDataFromPropertyList(taskListRepresentation(tasks));
}

platform::Result<TaskList> tasksFromPasteboardData(const QByteArray& data)
{
    using Result = platform::Result<TaskList>;
    QString error;
    const QVariant plist = PropertyListFromXMLData(data, &error);
    // Tested before the type, so that the parser's own message is reported for unreadable data.
    if (!plist.isValid())
        return Result::failure(QStringLiteral("The pasteboard's tasks are no property list: %1").arg(error));
    if (plist.typeId() != QMetaType::QVariantList)
        return Result::failure(QStringLiteral("The pasteboard's tasks are %1, not an array.").arg(kindOfValue(plist)));
    return readTaskList(plist.toList());
}

} // namespace trevance
