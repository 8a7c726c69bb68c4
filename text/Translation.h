#pragma once

#include <string>

namespace holecraft {

/// Takes the user's language for the program's own words, as gettext reads it from LANGUAGE,
/// LC_ALL, LC_MESSAGES and LANG, with the catalogs beside the program: those of the build
/// (`locale/` beside the folder of the executable) or those installed with it
/// (`share/locale/`). Only the words follow the language: numbers, dates and every file the
/// program writes keep their own rules. Under C or an English locale every word stays the
/// English it is written in. Called once, at the start, before any thread.
void UseTheUsersLanguage();

/// The program's words in the user's language: the catalog's translation of `english`, or
/// `english` itself where the catalog has none. Safe from any thread.
const char* Translated(const char* english);

/// A text with a count in it, in the plural form the language takes for `count`: `one` and
/// `many` are the English forms.
const char* Translated(const char* one, const char* many, unsigned long count);

/// A text whose English alone does not tell its sense (a mark, a short word), told apart by
/// its `context` for the translator, as gettext's contexts are.
const char* TranslatedIn(const char* context, const char* english);

} // namespace holecraft
