#include "tests/support/SheetWidgets.h"

#include <QApplication>
#include <QPushButton>

namespace holecraft::testing {

QPushButton* Button(const QWidget& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    if (button == nullptr) {
        qFatal("no button %s", qPrintable(name));
    }
    return button;
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

} // namespace holecraft::testing
