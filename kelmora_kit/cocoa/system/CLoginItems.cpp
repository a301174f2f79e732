/*
 * Keeps the login items as a list in the login window's defaults and mirrors them to the user's
 * autostart folder. Changes follow one path: read the whole list, edit the copy, and write it back
 * through SetLoginItems, which updates both places. Items are found by path, with the alias as a
 * second chance, or by the last path component alone.
 */
#include "kelmora_kit/cocoa/system/CLoginItems.h"

#include "kelmora_kit/cocoa/files/CAliases.h"
#include "kelmora_kit/cocoa/system/CThreadSafeUserDefaults.h"
#include "platform/desktop/LoginItemAutostart.h"
#include "platform/text/PathStrings.h"

#include <chrono>

namespace {

const QString kLoginWindowDomain = QStringLiteral("loginwindow");
const QString kLoginItemsKey = QStringLiteral("AutoLaunchedApplicationDictionary");
const QString kPathKey = QStringLiteral("Path");
const QString kAliasDataKey = QStringLiteral("AliasData");
const QString kHideKey = QStringLiteral("Hide");

QVariantList currentItems()
{
    return GetLoginItems().value_or(QVariantList());
}

// Login items are programs, rarely moved: resolution looks no further than the home folder's
// own entries, so that a check stays quick.
platform::AliasResolutionOptions loginItemResolution()
{
    platform::AliasResolutionOptions options;
    options.documentExtension.clear();
    options.searchLimits.maxDepth = 0;
    options.searchLimits.maxTime = std::chrono::milliseconds(100);
    return options;
}

} // namespace

std::optional<QVariantList> GetLoginItems()
{
    const QVariant items = CThreadSafeUserDefaults::sharedInstance().objectForKeyForApplicationSynchronizing(
        kLoginItemsKey, kLoginWindowDomain, false);
    // A missing value or one of another type gives nothing, which callers can tell from an empty
    // list; currentItems treats both as empty.
    if (items.typeId() != QMetaType::QVariantList)
        return std::nullopt;
    return items.toList();
}

void SetLoginItems(const std::optional<QVariantList>& items)
{
    // No list is stored as an invalid QVariant rather than an empty list, and the autostart folder
    // is then given no entries.
    CThreadSafeUserDefaults::sharedInstance().setObjectForKeyForApplicationSynchronizing(
        items ? QVariant(*items) : QVariant(), kLoginItemsKey, kLoginWindowDomain, false);

    QList<platform::LoginItemEntry> entries;
    for (const QVariant& item : items.value_or(QVariantList())) {
        const QVariantMap fields = item.toMap();
        const QVariant path = fields.value(kPathKey);
        // An item without a usable path stays in the stored list but gets no autostart entry.
        if (path.typeId() == QMetaType::QString && !path.toString().isEmpty())
            entries.append({path.toString(), fields.value(kHideKey).toBool()});
    }
    platform::mirrorLoginItems(entries, platform::userAutostartFolder());
}

bool MatchLoginItem(const QString& path, const QVariantMap& item)
{
    const QVariant itemPath = item.value(kPathKey);
    // The stored path is compared first because resolving an alias may search the disk.
    if (itemPath.typeId() == QMetaType::QString && itemPath.toString() == path)
        return true;
    const QVariant alias = item.value(kAliasDataKey);
    if (alias.typeId() != QMetaType::QByteArray)
        return false;
    // An item stored as /a/X whose alias now resolves to /b/X matches /b/X here, and still matches
    // /a/X by its stored path.
    const auto resolved = ResolveAliasData(alias.toByteArray(), loginItemResolution());
    return resolved && *resolved == path;
}

bool IsLoginItem(const QString& path)
{
    for (const QVariant& item : currentItems())
        if (MatchLoginItem(path, item.toMap()))
            return true;
    return false;
}

bool RemoveLoginItem(const QString& path)
{
    QVariantList items = currentItems();
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (MatchLoginItem(path, items[i].toMap())) {
            // The removal shifts the later items, so the loop ends here; a second matching item
            // would stay in the list.
            items.removeAt(i);
            SetLoginItems(items);
            return true;
        }
    }
    return false;
}

bool RemoveLoginItemLike(const QString& name)
{
    QVariantList items = currentItems();
    for (qsizetype i = 0; i < items.size(); ++i) {
        const QVariant itemPath = items[i].toMap().value(kPathKey);
        // Folders are ignored: the name "X" matches both /a/X and /b/X, and the first in the list
        // is removed.
        if (itemPath.typeId() == QMetaType::QString && platform::lastPathComponent(itemPath.toString()) == name) {
            items.removeAt(i);
            SetLoginItems(items);
            return true;
        }
    }
    return false;
}

bool SetLoginItem(const QString& path, bool hide)
{
    // Replacement goes by name, so setting /b/X removes an item for /a/X. This must come before
    // the list is read below, or writing that older copy would bring the removed item back.
    const bool replaced = RemoveLoginItemLike(platform::lastPathComponent(path));
    QVariantMap item{{kPathKey, path}, {kHideKey, hide}};
    // Without an alias the item is still stored, but it can then be matched by its path alone.
    if (const auto alias = AliasFromPath(path))
        item.insert(kAliasDataKey, *alias);
    QVariantList items = currentItems();
    items.append(item);
    SetLoginItems(items);
    // True means that no item of this name was there before; false means that one was replaced,
    // not that the call failed.
    return !replaced;
}
