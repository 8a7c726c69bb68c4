// The window in the user's language (LC_ALL=de_DE.UTF-8 or fr_FR.UTF-8, as the test is run):
// the program's own words from its catalogs and Qt's dialogs from Qt's translations.
#include "tests/support/SheetWidgets.h"
#include "ui/Languages.h"
#include "ui/SeasonWindow.h"
#include "ui/StrokeIndexWindow.h"
#include "ui/WindowWords.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

#include <map>

using holecraft::Tr;

class LanguageWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void speaksTheUsersLanguage();
    void theReportWindowsNameTheirControlsInIt();
};

namespace {

struct Expected {
    const char* dialogTitle; // the program's own, from its catalog
    const char* cancel;      // Qt's own, from Qt's translations
    const char* run;         // the Season window's Run, with its Alt key
    const char* files;       // the Season window's box of files
    const char* roundsFromFiles;
    const char* noCardJudged; // the start of what the Season window says of the card judged
};

const std::map<QLocale::Language, Expected> Languages = {
    {QLocale::German,
     {"Auswertung drucken", "Abbrechen", "&Auswerten", "Dateien", "&Runden aus Dateien...",
      "Keine Karte wird beurteilt"}},
    {QLocale::French,
     {"Imprimer l'analyse", "Annuler", "Ana&lyser", "Fichiers", "Parties &depuis des fichiers...",
      "Aucune carte n'est jugée"}},
};

const Expected* InTheLanguage() {
    const auto language = Languages.find(QLocale().language());
    return language == Languages.end() ? nullptr : &language->second;
}

template <typename T> T* Named(const QWidget& window, const char* name) {
    return window.findChild<T*>(QString::fromLatin1(name));
}

} // namespace

void LanguageWindowTest::initTestCase() {
    holecraft::SpeakTheUsersLanguage(*QCoreApplication::instance());
}

void LanguageWindowTest::speaksTheUsersLanguage() {
    const Expected* language = InTheLanguage();
    QVERIFY2(language != nullptr,
             qPrintable("run under LC_ALL=de_DE.UTF-8 or fr_FR.UTF-8, not " + QLocale().name() +
                        " (scripts/test makes both locales)"));
    QCOMPARE(Tr("Print the analysis"), QString::fromUtf8(language->dialogTitle));
    // A text without a translation stays as it is written.
    QCOMPARE(Tr("A text no catalog holds"), QStringLiteral("A text no catalog holds"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'),
             QString::fromUtf8(language->cancel));
}

// The controls of both report windows in the language, each Alt key still leading to one,
// and what the Season window says of the card it judges.
void LanguageWindowTest::theReportWindowsNameTheirControlsInIt() {
    const Expected* language = InTheLanguage();
    QVERIFY(language != nullptr);
    holecraft::SeasonWindow season;
    QCOMPARE(Named<QPushButton>(season, "run")->text(), QString::fromUtf8(language->run));
    const auto boxes = season.findChildren<QGroupBox*>();
    QVERIFY(!boxes.isEmpty());
    QCOMPARE(boxes.first()->title(), QString::fromUtf8(language->files));
    QVERIFY(Named<QLabel>(season, "cardInUseFrom")
                ->text()
                .startsWith(QString::fromUtf8(language->noCardJudged)));
    QCOMPARE(holecraft::testing::SharedMnemonics(season), QStringList());
    holecraft::StrokeIndexWindow report;
    QCOMPARE(Named<QPushButton>(report, "roundsFromFiles")->text(),
             QString::fromUtf8(language->roundsFromFiles));
    // The heading names the button as it is captioned, not as in English.
    QVERIFY(Named<QLabel>(report, "heading")
                ->text()
                .contains(QString::fromUtf8(language->roundsFromFiles).remove('&')));
    QCOMPARE(holecraft::testing::SharedMnemonics(report), QStringList());
}

QTEST_MAIN(LanguageWindowTest)
#include "LanguageWindowTest.moc"
