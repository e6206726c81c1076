#pragma once

#include <QStringList>

// The languages the user reads messages in, most wanted first, as GNU
// gettext finds them: the LANGUAGE list, then the messages locale (LC_ALL,
// LC_MESSAGES, LANG, the first one set). Under the C or POSIX locale, or
// none, there are none: messages are the program's own English.
QStringList MessageLanguages();

// The catalogue names to look for a language under, most exact first:
// "de_AT.UTF-8@euro" is looked for as "de_AT", then "de".
QStringList CatalogueNames(const QString& language);

// Installs into the running application the program's catalogue
// (`<program>_<name>.qm`, the first found in `folders`) for the first of
// `languages` that has one, with Qt's own catalogue for that language: the
// texts of Qt's dialogs and of the command line. English without a
// catalogue of its own ends the search: the texts are written in English.
// The application owns the catalogues.
// Returns the name of the catalogue installed, empty for English.
QString InstallTranslations(const QString& program, const QStringList& languages, const QStringList& folders);
