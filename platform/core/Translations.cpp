/*
 * Turns the environment's locale settings into catalogue names and loads the first match into the
 * running application. MessageLanguages supplies a list that InstallTranslations can walk;
 * CatalogueNames widens an entry from territory to bare language, and Load seeks one name folder
 * by folder. The application object must exist before InstallTranslations is called, since it owns
 * the translators.
 */
#include "platform/core/Translations.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {

bool IsCLocale(const QString& name)
{
    return name.isEmpty() || name == QLatin1String("C") || name == QLatin1String("POSIX")
        || name.startsWith(QLatin1String("C."));
}

// The catalogue, if it is in one of the folders; owned by the application.
QTranslator* Load(const QString& file, const QStringList& folders)
{
    // Looked for by its exact name: QTranslator would fall back on shorter
    // ones by itself.
    for (const QString& folder : folders) {
        const QString path = QDir(folder).filePath(file);
        if (!QFileInfo::exists(path))
            continue;
        auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
        // A file that exists but does not load is freed at the end of this pass, and the next
        // folder is tried.
        if (translator->load(path))
            return translator.release();
    }
    return nullptr;
}

} // namespace

QStringList MessageLanguages()
{
    QString locale;
    for (const char* variable : { "LC_ALL", "LC_MESSAGES", "LANG" })
        if (!(locale = qEnvironmentVariable(variable)).isEmpty())
            break;
    // Tested before LANGUAGE is read, so LANG=C with LANGUAGE=de still gives an empty list.
    if (IsCLocale(locale))
        return {};
    QStringList languages = qEnvironmentVariable("LANGUAGE").split(QLatin1Char(':'), Qt::SkipEmptyParts);
    languages << locale;
    return languages;
}

QStringList CatalogueNames(const QString& language)
{
    QString name = language;
    name.truncate(name.indexOf(QLatin1Char('@')) < 0 ? name.size() : name.indexOf(QLatin1Char('@')));
    name.truncate(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
    if (name.isEmpty())
        return {};
    QStringList names { name };
    // Above 0, so that a name starting with "_" does not add an empty language.
    if (const int territory = name.indexOf(QLatin1Char('_')); territory > 0)
        names << name.left(territory);
    return names;
}

QString InstallTranslations(const QString& program, const QStringList& languages, const QStringList& folders)
{
    for (const QString& language : languages) {
        for (const QString& name : CatalogueNames(language)) {
            QTranslator* own = Load(program + QLatin1Char('_') + name + QStringLiteral(".qm"), folders);
            // For "en_GB" then "de" with only a German catalogue, en_GB returns here and German is
            // not loaded.
            if (!own) {
                // The texts are written in English.
                if (name == QLatin1String("en") || name.startsWith(QLatin1String("en_")))
                    return {};
                continue;
            }
            // Looked up last-installed first: the program's own texts win.
            if (QTranslator* qt = Load(QStringLiteral("qtbase_") + name + QStringLiteral(".qm"),
                    { QLibraryInfo::path(QLibraryInfo::TranslationsPath) }))
                QCoreApplication::installTranslator(qt);
            // Qt's catalogue is optional: without one under this same name the program's is still
            // installed.
            QCoreApplication::installTranslator(own);
            return name;
        }
    }
    return {};
}
