#pragma once

#include "platform/nib/NibOutlet.h"
#include "platform/services/Result.h"

#include <QString>

class QObject;
class QWidget;

namespace platform {

class Bundle;

// Loads nibs: Qt Designer .ui files among a bundle's resources (name.ui), built with the classes
// registered in NibClassRegistry and Qt's own widget classes.
//
// A load connects, in this order:
// - outlets: the owner's outlets given to the load, and those of every nib widget that is a
//   NibObject, each found by objectName among the objects the nib made, with its type;
// - actions: a widget or QAction with an "action" property (a method name) calls the owner's
//   Q_INVOKABLE method or slot of that name, taking no argument or the sender as a QObject*,
//   when it sends its action signal: the "actionSignal" property if set, else the class's
//   "NibActionSignal" class information, else clicked (buttons), triggered (QAction),
//   valueChanged (sliders), activated (combo boxes) or editingFinished (line edits, spin boxes);
// then sends awakeFromNib to the nib's NibObjects in the order they were made and to the owner.
//
// The load fails, and leaves the owner and its outlets untouched, when the nib is missing or not
// well-formed, names a class that is neither registered nor one of Qt's, or when an outlet's
// object is missing, of another class or named twice, or an action has no method or signal.
class NibLoader {
public:
    // Loads the nib name of the bundle (the main bundle when nullptr) for owner: the nib's
    // top-level widget, never null. It belongs to the owner and goes with it unless it has been
    // given a parent widget by then; without an owner it belongs to the caller. A bundle without a
    // nib of that name fails with ErrorKind::Missing; every other failure is logged with its
    // reason.
    static Result<QWidget*> loadNibNamed(const QString& name, QObject* owner, const NibOutlets& outlets = {},
                                         const Bundle* bundle = nullptr);
};

} // namespace platform
