/*
 * Makes a window's buttons and ties their clicks to commands run through RunGuarded, while closing
 * goes straight to the window.
 */
#include "ui/CommandButtons.h"

#include "ui/MemoryGuard.h"

#include <QKeySequence>
#include <QPushButton>
#include <QShortcut>

namespace holecraft {

QPushButton* CommandButton(const QString& caption, const QString& name, QWidget* parent) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    return button;
}

void RunOnClick(QPushButton* button, std::function<void()> command,
                std::function<void(const QString&)> tell) {
    // The button is also the connection's context, so the connection ends with it and the captured
    // pointer stays valid.
    QObject::connect(button, &QPushButton::clicked, button,
                     [button, command = std::move(command), tell = std::move(tell)] {
                         // The caption is read at the click, without its key marker: "&Print" is
                         // told as "Print".
                         RunGuarded(button->text().remove('&'), command, tell);
                     });
}

void WireCommands(QWidget* window,
                  const std::vector<std::pair<QPushButton*, std::function<void()>>>& commands,
                  QPushButton* print, QPushButton* close,
                  const std::function<void(const QString&)>& tell) {
    for (const auto& entry : commands) {
        RunOnClick(entry.first, entry.second, tell);
    }
    QObject::connect(close, &QPushButton::clicked, window, &QWidget::close);
    auto* printKey = new QShortcut(QKeySequence::Print, window);
    // Going through click() makes the key do nothing while the button is disabled.
    QObject::connect(printKey, &QShortcut::activated, print, &QPushButton::click);
}

} // namespace holecraft
