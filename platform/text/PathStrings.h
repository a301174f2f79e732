#pragma once

#include <QString>

namespace platform {

// Path-string operations with the desktop platform's rules, which differ from QFileInfo's:
// trailing slashes are ignored ("/tmp/" has the last component "tmp"), "/" is its own last
// component, and a leading dot does not start an extension (".profile" has none).

QString lastPathComponent(const QString& path);
QString pathExtension(const QString& path);
QString stringByDeletingPathExtension(const QString& path);
// `path` and `component` joined by exactly one slash; trailing slashes of the result dropped.
QString stringByAppendingPathComponent(const QString& path, const QString& component);

} // namespace platform
