/*
 * Watches for a modal dialog with a 10 ms timer, which goes on firing inside the event loop that
 * the dialog's exec() runs. AnswerDialog returns at once, so it is called before the click that
 * opens the dialog. Each watch has its own timer and clocks, and removes itself once it has
 * answered or its patience has run out.
 */
#include "tests/support/DialogAnswer.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace holecraft::testing {

namespace {

void FailOnce(const QString& why) {
    if (!QTest::currentTestFailed()) {
        QTest::qFail(qPrintable(why), __FILE__, __LINE__);
    }
}

// Closes a dialog that nobody will close, so that its exec() returns.
void Dismiss(QDialog& dialog, const QString& why) {
    FailOnce(why);
    dialog.reject();
}

} // namespace

void AnswerDialog(const QString& objectName, std::function<void(QDialog&)> answer, int patienceMs) {
    auto* poll = new QTimer;
    auto clock = std::make_shared<QElapsedTimer>();
    auto strayFor = std::make_shared<QElapsedTimer>();
    clock->start();
    QObject::connect(poll, &QTimer::timeout, poll, [=, answer = std::move(answer)] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog != nullptr && dialog->objectName() == objectName) {
            // Stopped before the answer runs: an answer that spins the event loop would otherwise
            // be called again by the next tick.
            poll->stop();
            poll->deleteLater();
            // Becomes null if the answer deletes the dialog.
            QPointer<QDialog> open(dialog);
            answer(*dialog);
            if (open && open->isVisible()) {
                Dismiss(*open, QStringLiteral("the dialog '%1' was left open").arg(objectName));
            }
            return;
        }
        if (dialog == nullptr) {
            strayFor->invalidate();
        } else if (!strayFor->isValid()) {
            // Counted from the first poll that meets another dialog; a poll with no modal dialog
            // resets it.
            strayFor->start();
        } else if (strayFor->elapsed() > 1000) {
            Dismiss(*dialog, QStringLiteral("a dialog '%1' opened where '%2' was expected")
                                 .arg(dialog->objectName(), objectName));
        }
        if (clock->elapsed() > patienceMs) {
            poll->stop();
            poll->deleteLater();
        }
    });
    poll->start(10);
}

} // namespace holecraft::testing
