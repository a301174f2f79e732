#pragma once

#include <QString>

namespace trevance {

// The title of one day column and the name of its background colour.
struct ColumnInfo {
    QString string;
    QString backgroundColor;

    friend bool operator==(const ColumnInfo&, const ColumnInfo&) = default;
};

} // namespace trevance
