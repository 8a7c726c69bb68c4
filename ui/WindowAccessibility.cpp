/*
 * Hooks a factory into Qt's accessibility lookup that gives marked top-level widgets the Window
 * role.
 */
#include "ui/WindowAccessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace holecraft {

namespace {

QAccessibleInterface* OwnWindow(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || !widget->isWindow() ||
        !widget->property("holecraftOwnWindow").toBool()) {
        // Null lets Qt try its other factories.
        return nullptr;
    }
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void AnnounceOwnWindows() {
    // The static's initializer runs once, however many windows call this.
    static const bool installed = [] {
        QAccessible::installFactory(OwnWindow);
        return true;
    }();
    (void)installed;
}

} // namespace holecraft
