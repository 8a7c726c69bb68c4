// The window in the user's language (LC_ALL=de_DE.UTF-8 or fr_FR.UTF-8, as the test is run):
// the program's own words from its catalogs and Qt's dialogs from Qt's translations.
#include "ui/Languages.h"
#include "ui/WindowWords.h"

#include <QApplication>
#include <QDialogButtonBox>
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
};

namespace {

struct Expected {
    const char* dialogTitle; // the program's own, from its catalog
    const char* cancel;      // Qt's own, from Qt's translations
};

const std::map<QLocale::Language, Expected> Languages = {
    {QLocale::German, {"Auswertung drucken", "Abbrechen"}},
    {QLocale::French, {"Imprimer l'analyse", "Annuler"}},
};

} // namespace

void LanguageWindowTest::initTestCase() {
    holecraft::SpeakTheUsersLanguage(*QCoreApplication::instance());
}

void LanguageWindowTest::speaksTheUsersLanguage() {
    const auto language = Languages.find(QLocale().language());
    QVERIFY2(language != Languages.end(),
             qPrintable("run under LC_ALL=de_DE.UTF-8 or fr_FR.UTF-8, not " + QLocale().name() +
                        " (scripts/test makes both locales)"));
    QCOMPARE(Tr("Print the analysis"), QString::fromUtf8(language->second.dialogTitle));
    // A text without a translation stays as it is written.
    QCOMPARE(Tr("A text no catalog holds"), QStringLiteral("A text no catalog holds"));
    QDialogButtonBox buttons(QDialogButtonBox::Cancel);
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text().remove('&'),
             QString::fromUtf8(language->second.cancel));
}

QTEST_MAIN(LanguageWindowTest)
#include "LanguageWindowTest.moc"
