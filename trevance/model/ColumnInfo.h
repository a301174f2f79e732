#pragma once

#include <QString>

// The title of one day column and the name of its background colour.
struct ColumnInfo {
    QString string;
    QString backgroundColor;

    friend bool operator==(const ColumnInfo&, const ColumnInfo&) = default;
};
