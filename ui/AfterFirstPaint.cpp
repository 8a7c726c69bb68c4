/*
 * Watches every event of the application until a window is exposed, then stops watching, calls
 * `exposed_` at once and leaves `then_` to the event loop.
 */
#include "ui/AfterFirstPaint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

#include <utility>

namespace holecraft {

AfterFirstPaint::AfterFirstPaint(QObject* parent, std::function<void()> then,
                                 std::function<void()> exposed)
    : QObject(parent), then_(std::move(then)), exposed_(std::move(exposed)) {
    qApp->installEventFilter(this);
}

bool AfterFirstPaint::eventFilter(QObject* watched, QEvent* event) {
    const bool painting = event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
    const auto* window = qobject_cast<QWindow*>(watched);
    if (painting && !painted_ && window != nullptr && window->isExposed()) {
        painted_ = true;
        qApp->removeEventFilter(this);
        if (exposed_) {
            exposed_();
        }
        QTimer::singleShot(0, this, [this] { then_(); });
    }
    // The event is never held back: the window still has to handle it, or nothing would be
    // painted.
    return false;
}

} // namespace holecraft
