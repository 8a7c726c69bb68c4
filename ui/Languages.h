#pragma once

class QCoreApplication;

namespace holecraft {

/// Takes the user's language for the window: the program's own words from its catalogs, and
/// Qt's own (the file, print and message dialogs) from Qt's translations, both as the
/// environment names the language (LANGUAGE, LC_ALL, LC_MESSAGES, LANG).
void SpeakTheUsersLanguage(QCoreApplication& application);

} // namespace holecraft
