#include "ui/Languages.h"

#include "text/Translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace holecraft {

void SpeakTheUsersLanguage(QCoreApplication& application) {
    UseTheUsersLanguage();
    // Qt's own words: the language of the first of the user's languages that Qt has
    // translations for, none under English.
    auto* qt = new QTranslator(&application);
    if (qt->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
}

} // namespace holecraft
