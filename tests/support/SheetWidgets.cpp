/*
 * Finds widgets of a window for tests and reports clashes among their Alt keys. SharedMnemonics
 * gathers the captions under the key each one claims, buttons before labels, and keeps the keys
 * with more than one.
 */
#include "tests/support/SheetWidgets.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMap>
#include <QPushButton>

namespace holecraft::testing {

QPushButton* Button(const QWidget& window, const QString& name) {
    auto* button = window.findChild<QPushButton*>(name);
    if (button == nullptr) {
        // Ends the process, so callers get no null pointer to check.
        qFatal("no button %s", qPrintable(name));
    }
    return button;
}

QWidget* Focused() {
    return QApplication::focusWidget();
}

namespace {

// The letter after the single & of a caption, lower case; none for "&&" or no mark.
QChar MnemonicOf(const QString& text) {
    // Ends one short, so a trailing & counts as no mark. "Save && &Close" skips the pair and gives
    // c.
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        if (text[at] != QLatin1Char('&')) {
            continue;
        }
        if (text[at + 1] == QLatin1Char('&')) {
            ++at;
            continue;
        }
        return text[at + 1].toLower();
    }
    return {};
}

} // namespace

QStringList SharedMnemonics(const QWidget& window) {
    QMap<QChar, QStringList> takers;
    // The search goes through all depths and takes in hidden buttons too.
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (const QChar key = MnemonicOf(button->text()); !key.isNull()) {
            takers[key] << button->text();
        }
    }
    for (const QLabel* label : window.findChildren<QLabel*>()) {
        // A label's key only moves the focus to its buddy, so a label without one claims nothing.
        if (const QChar key = MnemonicOf(label->text()); !key.isNull() && label->buddy()) {
            takers[key] << label->text();
        }
    }
    QStringList shared;
    // QMap iterates in key order, so the report's order does not depend on the widgets'.
    for (auto it = takers.cbegin(); it != takers.cend(); ++it) {
        if (it.value().size() > 1) {
            shared << QString(it.key()) + QStringLiteral(": ") +
                          it.value().join(QStringLiteral(", "));
        }
    }
    return shared;
}

} // namespace holecraft::testing
