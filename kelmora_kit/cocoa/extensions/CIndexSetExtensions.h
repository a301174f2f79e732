#pragma once

#include <QList>

#include <set>

// Every index of the set, increasing.
QList<unsigned> allIndexes(const std::set<unsigned>& indexes);
