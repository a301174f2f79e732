#pragma once

// Named scenes of the screenshot program: each makes the widget to be captured.
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

namespace scenes {

using SceneFactory = std::function<std::unique_ptr<QWidget>()>;

std::map<QString, SceneFactory>& registry();

// Registers a scene when the program starts: `static const scenes::Registration r("name", make);`
struct Registration {
    Registration(const QString& name, SceneFactory factory) { registry().emplace(name, std::move(factory)); }
};

} // namespace scenes
