#pragma once

#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace platform {

// A typed outlet: the nib object whose objectName is name goes into a pointer field, provided it
// is a T (a class with the Q_OBJECT macro). Made with outlet(name, field); the field must
// outlive the load.
class NibOutlet {
public:
    const QString& name() const { return mName; }
    // The class the object must be or derive from.
    const QMetaObject& type() const { return *mType; }
    bool accepts(const QObject* object) const { return object && object->metaObject()->inherits(mType); }
    // Sets the field; object must be accepted.
    void assign(QObject* object) const { mAssign(object); }

private:
    template <typename T> friend NibOutlet outlet(QString name, T*& field);

    NibOutlet(QString name, const QMetaObject* type, std::function<void(QObject*)> assign)
        : mName(std::move(name)), mType(type), mAssign(std::move(assign))
    {
    }

    QString mName;
    const QMetaObject* mType;
    std::function<void(QObject*)> mAssign;
};

using NibOutlets = QList<NibOutlet>;

template <typename T> NibOutlet outlet(QString name, T*& field)
{
    return NibOutlet(std::move(name), &T::staticMetaObject,
                     [&field](QObject* object) { field = qobject_cast<T*>(object); });
}

} // namespace platform
