// The windows in the pseudo-language, whose every translation is its English between ⟦ and ⟧
// (LANGUAGE=en@pseudo, as the test is run): every text a window shows, its controls, tool
// tips, menus, lists and messages after a CALC and a run of a season, goes through the
// catalog. A word shown without the marks is a text left out of it, which would stay English
// in German or French. The sheet's own captions stay English in every language.
#include "coursefile/CourseFile.h"
#include "tests/support/SheetWidgets.h"
#include "ui/Languages.h"
#include "ui/SeasonWindow.h"
#include "ui/SheetCaptions.h"
#include "ui/SheetLayout.h"
#include "ui/SheetWindow.h"
#include "ui/StrokeIndexWindow.h"
#include "ui/WindowWords.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTextBrowser>

#include <memory>

using namespace holecraft;

namespace {

const QString OakValley = QStringLiteral(HOLECRAFT_TEST_DATA "/oak-valley.course");
const QString Season = QStringLiteral(HOLECRAFT_SOURCE_DIR "/data/sample-season-cards.csv");

// A text with its marked parts taken out, innermost first, as marks nest where one
// translated sentence holds another.
QString Unmarked(QString text) {
    static const QRegularExpression marked(QStringLiteral("⟦[^⟦⟧]*⟧"));
    for (QString shorter = QString(text).replace(marked, QStringLiteral(" ")); shorter != text;
         shorter = QString(text).replace(marked, QStringLiteral(" "))) {
        text = shorter;
    }
    return text;
}

// The words no catalog gives: the sheet's captions, the files' and the courses' names, the
// program's name and the names of keys.
QSet<QString> AllowedWords() {
    QSet<QString> allowed{"Holecraft", "CALC",  "Ctrl", "Shift",     "Alt", "Esc",
                          "Return",    "Enter", "Del",  "Backspace", "Ins"};
    QStringList sources{QString::fromLatin1(SheetCaptions::CommandsTitle),
                        QString::fromLatin1(SheetCaptions::ClearTitle),
                        QString::fromLatin1(SheetCaptions::Clear),
                        QString::fromLatin1(SheetCaptions::ClearAll),
                        OakValley,
                        Season,
                        QStringLiteral("Course name Score Round Hole")};
    for (const char* command : SheetCaptions::Commands) {
        sources << QString::fromLatin1(command);
    }
    for (const auto& heading : SheetLayout::RowHeadings()) {
        sources << QString::fromLatin1(heading.text);
    }
    static const QRegularExpression word(QStringLiteral("[A-Za-zÀ-ÿ][A-Za-zÀ-ÿ'-]+"));
    for (const QString& source : sources) {
        for (auto match = word.globalMatch(source); match.hasNext();) {
            allowed << match.next().captured();
        }
    }
    return allowed;
}

// Every text a widget shows or tells: its caption, tool tip, title, list and menu entries.
QStringList ShownTexts(const QWidget& widget) {
    QStringList texts{widget.toolTip(), widget.windowTitle(), widget.accessibleName(),
                      widget.accessibleDescription()};
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        texts << label->text();
    } else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        texts << button->text();
    } else if (const auto* box = qobject_cast<const QGroupBox*>(&widget)) {
        texts << box->title();
    } else if (const auto* choice = qobject_cast<const QComboBox*>(&widget)) {
        for (int k = 0; k < choice->count(); ++k) {
            texts << choice->itemText(k);
        }
    } else if (const auto* list = qobject_cast<const QListWidget*>(&widget)) {
        for (int k = 0; k < list->count(); ++k) {
            texts << list->item(k)->text() << list->item(k)->toolTip();
        }
    } else if (const auto* page = qobject_cast<const QTextBrowser*>(&widget)) {
        texts << page->toPlainText();
    } else if (const auto* line = qobject_cast<const QLineEdit*>(&widget)) {
        texts << line->placeholderText();
    }
    return texts;
}

// The words a window shows without the marks, each with where it stands.
QStringList LeftOut(const QWidget& window, const QSet<QString>& allowed) {
    static const QRegularExpression word(QStringLiteral("[A-Za-zÀ-ÿ][A-Za-zÀ-ÿ'-]+"));
    QStringList found;
    QList<const QWidget*> widgets{&window};
    for (const QWidget* child : window.findChildren<QWidget*>()) {
        widgets << child;
    }
    for (const QWidget* widget : widgets) {
        QStringList texts = ShownTexts(*widget);
        if (const auto* menu = qobject_cast<const QMenu*>(widget)) {
            for (const QAction* action : menu->actions()) {
                texts << action->text() << action->toolTip();
            }
        }
        for (const QString& text : texts) {
            for (auto match = word.globalMatch(Unmarked(text)); match.hasNext();) {
                const QString shown = match.next().captured();
                // A tool tip of Qt's own is the widget's text, which is checked as such.
                if (!allowed.contains(shown) && !allowed.contains(shown.toLower())) {
                    found << QStringLiteral("%1 (%2): '%3' in \"%4\"")
                                 .arg(widget->metaObject()->className(), widget->objectName(),
                                      shown, text.left(120));
                }
            }
        }
    }
    found.removeDuplicates();
    return found;
}

} // namespace

class PseudoLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { SpeakTheUsersLanguage(*qApp); }
    void everyTextOfTheWindowsGoesThroughTheCatalog();
};

void PseudoLanguageTest::everyTextOfTheWindowsGoesThroughTheCatalog() {
    QVERIFY2(Tr("Season").startsWith(QStringLiteral("⟦")),
             "the pseudo-language's catalog is not in use");
    const QSet<QString> allowed = AllowedWords();
    SheetWindow sheet;
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    QVERIFY(LoadCourseFile(sheet.sheet(), OakValley.toStdString()));
    QTest::mouseClick(testing::Button(sheet, "cmdCalc"), Qt::LeftButton);
    sheet.showStrokeIndex();
    sheet.showSeason();
    SeasonWindow* season = sheet.seasonWindow();
    QVERIFY(season != nullptr);
    season->addFiles({Season});
    QTest::mouseClick(testing::Button(*season, "run"), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !season->running(); }, 20000));
    QVERIFY(season->hasResult());
    std::unique_ptr<QMenu> menu(sheet.contextMenu(sheet.cellBox(CellRef{Group::Par, 0})));
    QStringList leftOut = LeftOut(sheet, allowed) + LeftOut(*sheet.strokeIndexWindow(), allowed) +
                          LeftOut(*season, allowed) + LeftOut(*menu, allowed);
    QVERIFY2(leftOut.isEmpty(), qPrintable(leftOut.join(QLatin1Char('\n'))));
}

QTEST_MAIN(PseudoLanguageTest)
#include "PseudoLanguageTest.moc"
