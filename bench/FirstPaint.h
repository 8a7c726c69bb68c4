#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
namespace holecraft {

/// Shows a window maximized. Under a bare X server no window manager maximizes it, so it is
/// first given the whole screen, the size a maximized window has on a desktop; both start-up
/// programs open their window this way, so that both paint the same area.
inline void ShowMaximized(QWidget& window) {
    window.setGeometry(window.screen()->availableGeometry());
    window.showMaximized();
}

/// Ends the program as soon as a window's first paint has finished: the paint runs while
/// the window handles its first expose (or the update request that follows it), and a
/// zero timer set then fires once that handling, flush to the screen included, is done.
/// The program ends there and then, so that tearing the widgets down is not timed.
class QuitAfterFirstPaint : public QObject {
public:
    explicit QuitAfterFirstPaint(QWidget& window) {
        window.winId(); // creates the native window, so that its events can be watched
        window.windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        const bool painting =
            event->type() == QEvent::Expose || event->type() == QEvent::UpdateRequest;
        if (painting && !quitting_ && static_cast<QWindow*>(watched)->isExposed()) {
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
