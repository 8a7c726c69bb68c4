#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
namespace holecraft {

/// Ends the program as soon as a window's first paint has finished: the paint runs while
/// the window handles its first expose (or the update request that follows it), and a
/// zero timer set then fires once that handling, flush to the screen included, is done.
/// The program ends there and then, so that tearing the widgets down is not timed. It
/// watches every window of the application, so that it can be made before the window it
/// times.
class QuitAfterFirstPaint : public QObject {
public:
    QuitAfterFirstPaint() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool painting =
            event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
        const auto* window = qobject_cast<QWindow*>(watched);
        if (painting && !quitting_ && window != nullptr && window->isExposed()) {
            quitting_ = true;
            QTimer::singleShot(0, qApp, [] {
                std::fflush(nullptr);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool quitting_ = false;
};

} // namespace holecraft
