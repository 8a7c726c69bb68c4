/*
 * Delivers a message synchronously: the caller resumes once the handler returns or the box is
 * closed.
 */
#include "ui/UserMessage.h"

#include <QMessageBox>

namespace holecraft {

void TellUser(const MessageHandler& handler, QWidget* parent, const QString& text) {
    // An empty std::function tests false.
    if (handler) {
        handler(text);
        return;
    }
    QMessageBox message(QMessageBox::Warning, QStringLiteral("Holecraft"), text, QMessageBox::Ok,
                        parent);
    message.setObjectName(QStringLiteral("message"));
    message.exec();
}

} // namespace holecraft
