#pragma once

#include <QString>
#include <QWidget>

#include <functional>

namespace platform {

// The widget classes of our own that nibs can hold, by the class name a .ui file gives them.
// Classes register before their first nib loads, usually through a NibClassRegistration in their
// .cpp; registering a name again replaces its factory.
class NibClassRegistry {
public:
    using Factory = std::function<QWidget*(QWidget* parent)>;

    static void registerClass(const QString& className, Factory factory);

    // Registers T under its class name (with its namespace, as moc gives it).
    template <typename T> static void registerClass()
    {
        registerClass(QString::fromLatin1(T::staticMetaObject.className()),
                      [](QWidget* parent) -> QWidget* { return new T(parent); });
    }

    static bool contains(const QString& className);

    // A new widget of the class under parent; nullptr when the class is not registered.
    static QWidget* create(const QString& className, QWidget* parent);
};

// Registers T when it is constructed: `static const NibClassRegistration<CDocumentView> r;`.
template <typename T> struct NibClassRegistration {
    NibClassRegistration() { NibClassRegistry::registerClass<T>(); }
    explicit NibClassRegistration(const QString& className)
    {
        NibClassRegistry::registerClass(className, [](QWidget* parent) -> QWidget* { return new T(parent); });
    }
};

} // namespace platform
