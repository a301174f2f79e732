// Renders named scenes to PNG files: kelmora_scenes <output folder> [scene ...] (all without names).
#include "tests/screenshots/Scene.h"

#include <QApplication>
#include <QDir>
#include <QStyleFactory>

#include <cstdio>

namespace scenes {

std::map<QString, SceneFactory>& registry()
{
    // Built on the first call, because registrations in other source files run before main in no
    // fixed order and may need the map at any point.
    static std::map<QString, SceneFactory> scenes;
    return scenes;
}

} // namespace scenes

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    // A fixed style keeps the pictures from following the desktop's own theme.
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QStringList arguments = QApplication::arguments().mid(1);
    if (arguments.isEmpty()) {
        std::fprintf(stderr, "usage: kelmora_scenes <output folder> [scene ...]\n");
        return 2;
    }
    const QDir folder(arguments.front());
    QDir().mkpath(folder.path());
    QStringList names = arguments.mid(1);
    if (names.isEmpty())
        for (const auto& [name, factory] : scenes::registry())
            names.append(name);
    // A scene that fails sets this to 1 and the loop goes on, so one bad name does not cost the
    // other pictures; 2 is kept for wrong usage.
    int status = 0;
    for (const QString& name : names) {
        const auto found = scenes::registry().find(name);
        if (found == scenes::registry().end()) {
            std::fprintf(stderr, "no scene named %s\n", qPrintable(name));
            status = 1;
            continue;
        }
        // Destroyed at the end of each pass, before the next scene is made.
        const std::unique_ptr<QWidget> widget = found->second();
        widget->show();
        QApplication::processEvents();
        const QString path = folder.filePath(name + QStringLiteral(".png"));
        if (!widget->grab().save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            status = 1;
            continue;
        }
        std::printf("%s\n", qPrintable(path));
    }
    return status;
}
