/*
 * Prints a widget's descendants by walking depth first, each child's line coming before those of
 * its own children. The starting widget itself gets no line.
 */
#include "kelmora_kit/cocoa/events/CViewHierarchy.h"

#include "kelmora_base/foundation/area.h"

#include <QWidget>

#include <cstdio>
#include <string>

namespace {

kelmora::area areaOf(const QRect& r)
{
    return kelmora::area(r.x(), r.y(), r.width(), r.height());
}

// Gives the runtime class, the address and, unless empty, the object name, as in <QLabel: 0x1234
// "title">.
std::string description(const QWidget* widget)
{
    char address[32];
    std::snprintf(address, sizeof address, "%p", static_cast<const void*>(widget));
    std::string text = "<" + std::string(widget->metaObject()->className()) + ": " + address;
    if (!widget->objectName().isEmpty())
        text += " \"" + widget->objectName().toStdString() + "\"";
    return text + ">";
}

} // namespace

void PrintViewHierarchy(const QWidget* view, unsigned depth, std::ostream& out)
{
    if (!view)
        return;
    for (const QWidget* child : view->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // Skipping a child window also leaves out everything below it.
        if (child->isWindow())
            continue;
        out << std::string(depth, '\t') << description(child) << " Frame:" << areaOf(child->geometry()).to_string()
            << " Bounds:" << areaOf(child->rect()).to_string() << '\n';
        PrintViewHierarchy(child, depth + 1, out);
    }
}
