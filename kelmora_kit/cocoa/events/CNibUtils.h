#pragma once

#include "platform/nib/NibOutlet.h"

#include <QString>

class QObject;

// Loads the main bundle's nib name for owner, connecting the owner's outlets
// (platform::NibLoader); the nib's top-level widget goes with the owner. Without an owner it
// lives until the application quits. On failure logs "Had trouble loading the nib named: " and
// the name, beeps and returns false; callers go on.
bool LoadNib(const QString& name, QObject* owner, const platform::NibOutlets& outlets = {});
