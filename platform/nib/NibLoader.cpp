/*
 * Builds a widget tree from a .ui file and wires it to an owner. NibUiLoader makes the objects and
 * lists them, NibConnector looks up outlets and actions by name, and one NibActionRelay per action
 * passes the sender's signal on. All lookups are done before anything is assigned or connected, so
 * a failed load leaves the owner as it was and frees the tree. After a successful one a
 * NibRootKeeper ties the root to the owner, and awakeFromNib runs last.
 */
#include "platform/nib/NibLoader.h"

#include "platform/bundle/Bundle.h"
#include "platform/nib/NibClassRegistry.h"
#include "platform/nib/NibObject.h"
#include "platform/services/Log.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAbstractSpinBox>
#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLayout>
#include <QLineEdit>
#include <QMetaMethod>
#include <QPointer>
#include <QUiLoader>
#include <QWidget>

#include <memory>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Calls the owner's action method when the sender (its parent) sends its action signal.
class NibActionRelay : public QObject {
    Q_OBJECT
public:
    // Being a child of the sender, the relay goes with it, and parent() is what send() hands on as
    // the sender.
    NibActionRelay(QObject* sender, QObject* target, QMetaMethod method)
        : QObject(sender), mTarget(target), mMethod(method)
    {
    }

public slots:
    void send()
    {
        // The owner can be destroyed while the widgets still live; the action then does nothing.
        if (!mTarget)
            return;
        // findActionMethod accepts just two forms, one QObject* parameter or none, so the count
        // alone decides.
        if (mMethod.parameterCount() == 1)
            mMethod.invoke(mTarget, Qt::DirectConnection, Q_ARG(QObject*, parent()));
        else
            mMethod.invoke(mTarget, Qt::DirectConnection);
    }

private:
    QPointer<QObject> mTarget;
    QMetaMethod mMethod;
};

// Keeps a nib's top-level widget while its owner lives.
class NibRootKeeper : public QObject {
public:
    NibRootKeeper(QObject* owner, QWidget* root) : QObject(owner), mRoot(root) {}
    ~NibRootKeeper() override
    {
        // The root may already be deleted, which clears the pointer, or sit in a parent widget,
        // which then deletes it.
        if (mRoot && !mRoot->parentWidget())
            delete mRoot.data();
    }

private:
    QPointer<QWidget> mRoot;
};

// Builds the nib's widgets and keeps the objects it makes, in order.
class NibUiLoader final : public QUiLoader {
public:
    NibUiLoader()
    {
        clearPluginPaths();
        // Read after the plugin paths are cleared, so the list holds the classes Qt's loader
        // builds itself.
        mQtWidgetClasses = availableWidgets();
        mQtWidgetClasses.append(QStringLiteral("Line")); // Designer's line: a QFrame
    }

    QWidget* createWidget(const QString& className, QWidget* parent, const QString& name) override
    {
        QWidget* widget = nullptr;
        // Registered classes come first, so one registered under a Qt class name replaces Qt's.
        if (NibClassRegistry::contains(className)) {
            widget = NibClassRegistry::create(className, parent);
            if (widget)
                widget->setObjectName(name);
        } else if (mQtWidgetClasses.contains(className)) {
            widget = QUiLoader::createWidget(className, parent, name);
        }
        // An unknown class is noted here, and loadNibNamed fails on the note even if a root widget
        // was built.
        if (widget)
            mObjects.emplace_back(widget);
        else
            mErrors.append(QStringLiteral("there is no class %1 for the widget %2").arg(className, name));
        return widget;
    }

    QLayout* createLayout(const QString& className, QObject* parent, const QString& name) override
    {
        return recorded(QUiLoader::createLayout(className, parent, name));
    }

    QAction* createAction(QObject* parent, const QString& name) override
    {
        return recorded(QUiLoader::createAction(parent, name));
    }

    QActionGroup* createActionGroup(QObject* parent, const QString& name) override
    {
        return recorded(QUiLoader::createActionGroup(parent, name));
    }

    const std::vector<QPointer<QObject>>& objects() const { return mObjects; }
    const QStringList& errors() const { return mErrors; }

private:
    template <typename T> T* recorded(T* object)
    {
        if (object)
            mObjects.emplace_back(object);
        return object;
    }

    QStringList mQtWidgetClasses;
    std::vector<QPointer<QObject>> mObjects;
    QStringList mErrors;
};

QByteArray actionSignalName(const QObject* sender)
{
    // An explicit property wins, then the class info, then a default for the Qt class. A property
    // that is set but empty gives an empty name, which resolveActions reports as an error.
    const QVariant property = sender->property("actionSignal");
    if (property.isValid())
        return property.toString().toLatin1();
    const QMetaObject* meta = sender->metaObject();
    const int info = meta->indexOfClassInfo("NibActionSignal");
    if (info >= 0)
        return QByteArray(meta->classInfo(info).value());
    if (qobject_cast<const QAction*>(sender))
        return "triggered";
    // setChecked() does not send clicked, while a slider's valueChanged below is sent for changes
    // made from code too.
    if (qobject_cast<const QAbstractButton*>(sender))
        return "clicked";
    if (qobject_cast<const QAbstractSlider*>(sender))
        return "valueChanged";
    if (qobject_cast<const QComboBox*>(sender))
        return "activated";
    if (qobject_cast<const QLineEdit*>(sender) || qobject_cast<const QAbstractSpinBox*>(sender))
        return "editingFinished";
    return {};
}

// The signal of that name with the fewest parameters.
QMetaMethod findSignal(const QMetaObject* meta, const QByteArray& name)
{
    QMetaMethod found;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        // moc lists a signal with a default argument twice, so clicked(bool) also appears as
        // clicked(), and that one is taken.
        if (method.methodType() == QMetaMethod::Signal && method.name() == name
            && (!found.isValid() || method.parameterCount() < found.parameterCount()))
            found = method;
    }
    return found;
}

// The owner's method or slot of that name taking the sender, or else nothing.
QMetaMethod findActionMethod(const QMetaObject* meta, const QByteArray& name)
{
    QMetaMethod withoutSender;
    for (int i = 0; i < meta->methodCount(); ++i) {
        const QMetaMethod method = meta->method(i);
        if ((method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot)
            || method.name() != name)
            continue;
        // The form with the sender ends the search; the one without is kept while looking on, and
        // a later match, such as one from a more derived class, replaces it.
        if (method.parameterCount() == 1 && method.parameterType(0) == QMetaType::QObjectStar)
            return method;
        if (method.parameterCount() == 0)
            withoutSender = method;
    }
    return withoutSender;
}

struct ActionConnection {
    QObject* sender;
    QMetaMethod signal;
    QMetaMethod method;
};

struct OutletConnection {
    // Points into the caller's list, which must stay in place until connect() has run.
    const NibOutlet* outlet;
    QObject* object;
};

// Works in two steps: the resolve methods check everything and collect errors, and connect() then
// carries out what they stored.
class NibConnector {
public:
    NibConnector(const NibUiLoader& loader, QObject* owner) : mOwner(owner)
    {
        for (const QPointer<QObject>& object : loader.objects()) {
            if (!object)
                continue;
            const QString name = object->objectName();
            // The first object of a name stays in mByName. A repeated name is an error only when
            // an outlet asks for it, which is why resolveOutlets tests mNamedTwice before the
            // lookup.
            if (!name.isEmpty() && mByName.contains(name))
                mNamedTwice.append(name);
            else if (!name.isEmpty())
                mByName.insert(name, object);
            mObjects.push_back(object);
        }
    }

    void resolveOutlets(const NibOutlets& outlets)
    {
        for (const NibOutlet& outlet : outlets) {
            if (mNamedTwice.contains(outlet.name())) {
                mErrors.append(QStringLiteral("two objects are named %1").arg(outlet.name()));
                continue;
            }
            QObject* object = mByName.value(outlet.name());
            if (!object)
                mErrors.append(QStringLiteral("there is no object named %1").arg(outlet.name()));
            else if (!outlet.accepts(object))
                mErrors.append(QStringLiteral("the outlet %1 is a %2, not a %3")
                                   .arg(outlet.name(), QLatin1String(object->metaObject()->className()),
                                        QLatin1String(outlet.type().className())));
            else
                mOutlets.push_back({&outlet, object});
        }
    }

    void resolveActions()
    {
        for (QObject* sender : mObjects) {
            const QVariant action = sender->property("action");
            if (!action.isValid())
                continue;
            const QByteArray methodName = action.toString().toLatin1();
            const QString senderName = sender->objectName();
            if (methodName.isEmpty()) {
                mErrors.append(QStringLiteral("the action of %1 is empty").arg(senderName));
                continue;
            }
            const QByteArray signalName = actionSignalName(sender);
            const QMetaMethod signal =
                signalName.isEmpty() ? QMetaMethod() : findSignal(sender->metaObject(), signalName);
            // With no owner the method stays invalid, so a nib holding any action then fails to
            // load.
            const QMetaMethod method = mOwner ? findActionMethod(mOwner->metaObject(), methodName) : QMetaMethod();
            if (!signal.isValid())
                mErrors.append(QStringLiteral("%1 has no action signal %2").arg(senderName, QLatin1String(signalName)));
            else if (!method.isValid())
                mErrors.append(QStringLiteral("the owner has no action method %1 for %2")
                                   .arg(QLatin1String(methodName), senderName));
            else
                mActions.push_back({sender, signal, method});
        }
    }

    const QStringList& errors() const { return mErrors; }
    const std::vector<QObject*>& objects() const { return mObjects; }

    void connect() const
    {
        // Outlets are set first, so no action of this nib reaches the owner before they are in
        // place.
        for (const OutletConnection& connection : mOutlets)
            connection.outlet->assign(connection.object);
        for (const ActionConnection& action : mActions) {
            auto* relay = new NibActionRelay(action.sender, mOwner, action.method);
            const QMetaObject* relayMeta = relay->metaObject();
            // send() takes no arguments, so it fits a signal with any parameters. The signal is
            // known only at run time, hence the connection by QMetaMethod.
            QObject::connect(action.sender, action.signal, relay, relayMeta->method(relayMeta->indexOfSlot("send()")));
        }
    }

private:
    QObject* mOwner;
    std::vector<QObject*> mObjects;
    QHash<QString, QObject*> mByName;
    QStringList mNamedTwice;
    std::vector<OutletConnection> mOutlets;
    std::vector<ActionConnection> mActions;
    QStringList mErrors;
};

Result<QWidget*> failure(const QString& name, QString error, bool missing)
{
    // A missing nib is left to the caller to judge and is not logged.
    if (!missing)
        Log::write(QStringLiteral("Cannot load the nib %1: %2").arg(name, error));
    return Error{std::move(error), missing ? ErrorKind::Missing : ErrorKind::Failed, false};
}

// Qt's loader loads every Designer plugin on the library paths while it is constructed (the
// Quick widget plugin brings the whole of QML with it), before clearPluginPaths() can stop it:
// it is made while the library paths are empty.
std::unique_ptr<NibUiLoader> makeLoader()
{
    const QStringList paths = QCoreApplication::libraryPaths();
    // The paths belong to the whole application, so they are put back as soon as the loader
    // exists.
    QCoreApplication::setLibraryPaths({});
    auto loader = std::make_unique<NibUiLoader>();
    QCoreApplication::setLibraryPaths(paths);
    return loader;
}

} // namespace

Result<QWidget*> NibLoader::loadNibNamed(const QString& name, QObject* owner, const NibOutlets& outlets,
                                         const Bundle* bundle)
{
    const Bundle& source = bundle ? *bundle : Bundle::mainBundle();
    const QString path = source.pathForResource(name, QStringLiteral("ui"));
    if (path.isEmpty())
        return failure(name, QStringLiteral("there is no nib of that name"), true);
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return failure(name, file.errorString(), false);

    const std::unique_ptr<NibUiLoader> madeLoader = makeLoader();
    NibUiLoader& loader = *madeLoader;
    loader.setWorkingDirectory(QFileInfo(path).absoluteDir());
    // Owned here until release(), so each failure return below deletes the whole tree.
    std::unique_ptr<QWidget> root(loader.load(&file));
    QStringList errors = loader.errors();
    if (!root) {
        // Whatever was made before the failure and has no parent is ours to free.
        for (const QPointer<QObject>& object : loader.objects())
            if (object && !object->parent())
                delete object.data();
        const QString reason = loader.errorString();
        errors.prepend(reason.isEmpty() ? QStringLiteral("the file holds no widget") : reason);
        return failure(name, errors.join(QStringLiteral("; ")), false);
    }

    NibConnector connector(loader, owner);
    connector.resolveOutlets(outlets);
    // The QObject is tracked weakly beside the NibObject pointer to tell whether the object still
    // lives when its turn to wake comes.
    std::vector<std::pair<QPointer<QObject>, NibObject*>> nibObjects;
    // All lists are gathered before the first is resolved: the connector keeps addresses of their
    // outlets, and a growing vector would move the lists.
    std::vector<NibOutlets> objectOutlets;
    for (QObject* object : connector.objects()) {
        if (auto* nibObject = dynamic_cast<NibObject*>(object)) {
            nibObjects.emplace_back(object, nibObject);
            objectOutlets.push_back(nibObject->nibOutlets());
        }
    }
    for (const NibOutlets& list : objectOutlets)
        connector.resolveOutlets(list);
    connector.resolveActions();
    errors += connector.errors();
    errors.removeDuplicates();
    if (!errors.isEmpty())
        return failure(name, errors.join(QStringLiteral("; ")), false);

    connector.connect();
    // Without an owner no keeper is made, and freeing the root falls to the caller.
    if (owner)
        new NibRootKeeper(owner, root.get());
    // Released before the awake calls, so one that deletes or reparents the root cannot lead to a
    // second deletion.
    Result<QWidget*> result = root.release();
    // Objects wake in the order they were made, with every outlet and action in place. One may
    // delete a later one, hence the check.
    for (const auto& [object, nibObject] : nibObjects)
        if (object)
            nibObject->awakeFromNib();
    // The owner wakes last and finds the nib's objects already awake; a null owner casts to null
    // and is skipped.
    if (auto* ownerObject = dynamic_cast<NibObject*>(owner))
        ownerObject->awakeFromNib();
    return result;
}

} // namespace platform

#include "NibLoader.moc"
