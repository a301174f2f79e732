#pragma once

// Action targets for the responder chain tests: they record what they perform and validate as
// they are told.

#include "platform/actions/ActionTarget.h"
#include "platform/actions/MenuItemState.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

namespace testsupport {

// "target:action" for every action performed, in order, shared by the targets of a test.
using ActionLog = QStringList;

class RecordingTarget : public platform::ActionTarget {
public:
    RecordingTarget(QString name, ActionLog& log) : mName(std::move(name)), mLog(log) {}

    // Responds to the action; its items are enabled while `enabled` says so.
    void respondTo(const QString& action, bool enabled = true)
    {
        mEnabled[action] = enabled;
        addAction(
            action,
            [this, action](QObject* sender) {
                lastSender = sender;
                mLog.append(mName + QLatin1Char(':') + action);
                if (onPerform)
                    onPerform(action);
            },
            [this, action](platform::MenuItemState& item) {
                ++validations;
                lastValidated = item;
                if (onValidate)
                    onValidate(item);
                return mEnabled[action];
            });
    }
    void setActionEnabled(const QString& action, bool enabled) { mEnabled[action] = enabled; }
    void stopResponding(const QString& action) { removeAction(action); }

    const QString& name() const { return mName; }

    QPointer<QObject> lastSender;
    platform::MenuItemState lastValidated;
    int validations = 0;
    std::function<void(platform::MenuItemState&)> onValidate;
    std::function<void(const QString&)> onPerform;

private:
    QString mName;
    ActionLog& mLog;
    std::map<QString, bool> mEnabled;
};

// A widget that is an action target itself.
class TargetWidget : public QWidget, public RecordingTarget {
public:
    TargetWidget(QString name, ActionLog& log, QWidget* parent = nullptr)
        : QWidget(parent), RecordingTarget(std::move(name), log)
    {
        setFocusPolicy(Qt::StrongFocus);
    }
};

} // namespace testsupport
