#include "ui/FirstStartHint.h"

#include "ui/WindowWords.h"
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QPoint>
#include <QSettings>
#include <QString>
#include <QTimer>
#include <QToolTip>
#include <QWidget>
#include <QWindow>

namespace holecraft {

namespace {

const QString ShownKey = QStringLiteral("hints/seasonShown");

// Sends the hint away at the first key, as the user starts to type (a tool tip goes at a
// click of its own, but not at a key), then ends its watch.
class GoesAtAKey : public QObject {
public:
    explicit GoesAtAKey(QObject* parent) : QObject(parent) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* /*watched*/, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            QToolTip::hideText();
            qApp->removeEventFilter(this);
            deleteLater();
        }
        return false;
    }
};

void ShowHint(QWidget& calc) {
    const QString keys =
        QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R).toString(QKeySequence::NativeText);
    const QString hint =
        Tr("Holecraft also rates the holes from a season of scorecard exports: %1 opens the "
           "window Season, as does \"Season...\" in the menu of a right click.")
            .arg(keys);
    // Long enough to be read; it goes sooner at the first key or click.
    constexpr int ShownFor = 20000; // milliseconds
    QToolTip::showText(calc.mapToGlobal(QPoint(0, calc.height())), hint, &calc, {}, ShownFor);
    new GoesAtAKey(&calc);
}

} // namespace

bool ShowSeasonHintOnFirstStart(QWidget& calc) {
    QSettings settings;
    if (settings.value(ShownKey, false).toBool() || !calc.isVisible()) {
        return false;
    }
    settings.setValue(ShownKey, true);
    // A hint goes when its window gains or loses the focus: it is shown once the window
    // manager has given the window the focus, and not before.
    if (calc.isActiveWindow()) {
        ShowHint(calc);
        return true;
    }
    auto* waiting = new QObject(&calc);
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, waiting, [&calc, waiting] {
        if (calc.isActiveWindow()) {
            waiting->deleteLater();
            QTimer::singleShot(0, &calc, [&calc] {
                if (calc.isActiveWindow()) { // and not closed meanwhile
                    ShowHint(calc);
                }
            });
        }
    });
    return true;
}

} // namespace holecraft
