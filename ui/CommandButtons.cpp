#include "ui/CommandButtons.h"

#include "ui/MemoryGuard.h"

#include <QPushButton>

namespace holecraft {

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void RunOnClick(QPushButton* button, std::function<void()> command,
                std::function<void(const QString&)> tell) {
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, command = std::move(command), tell = std::move(tell)] {
                         RunGuarded(button->text().remove('&'), command, tell);
                     });
}

} // namespace holecraft
