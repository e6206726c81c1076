// Which languages the user reads messages in, and under which names their
// catalogues are looked for, as GNU gettext has it.
#include "platform/core/Translations.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// A null pointer stands for a variable that is not set, while "" stands for one that is set but
// empty.
struct TEnvironment {
    const char* LcAll;
    const char* LcMessages;
    const char* Lang;
    const char* Language;
    QStringList Expected;
};

void Set(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

}

TEST(Translations, TheLanguageListComesFirstExceptUnderC)
{
    // In "fr:ja::es" the empty item between the two colons is dropped and the locale of LC_ALL
    // comes last, which gives fr, ja, es, de_DE.UTF-8. An empty LC_ALL or LC_MESSAGES counts as
    // not set, so the es_ES row falls through to LANG.
    const TEnvironment cases[] = {
        {"de_DE.UTF-8", nullptr, nullptr, nullptr, {"de_DE.UTF-8"}},
        {nullptr, "fr_FR.UTF-8", "de_DE.UTF-8", nullptr, {"fr_FR.UTF-8"}},
        {nullptr, nullptr, "ja_JP.UTF-8", nullptr, {"ja_JP.UTF-8"}},
        {"", "", "es_ES.UTF-8", nullptr, {"es_ES.UTF-8"}},
        {"de_DE.UTF-8", nullptr, nullptr, "fr:ja::es", {"fr", "ja", "es", "de_DE.UTF-8"}},
        // LC_ALL outranks LC_MESSAGES, which outranks LANG.
        {"en_US.UTF-8", "de_DE.UTF-8", nullptr, "", {"en_US.UTF-8"}},
        // Under C the messages are the program's own, whatever LANGUAGE says.
        {"C", nullptr, "de_DE.UTF-8", "de", {}},
        {"C.UTF-8", nullptr, nullptr, "de", {}},
        {"POSIX", nullptr, nullptr, "ja", {}},
        {nullptr, "C", "de_DE.UTF-8", "de", {}},
        {nullptr, nullptr, nullptr, "de", {}},
    };
    // The variables belong to the process, so each row sets or unsets the four of them and nothing
    // is left over from the row before.
    for (const TEnvironment& environment : cases) {
        Set("LC_ALL", environment.LcAll);
        Set("LC_MESSAGES", environment.LcMessages);
        Set("LANG", environment.Lang);
        Set("LANGUAGE", environment.Language);
        EXPECT_EQ(MessageLanguages(), environment.Expected)
            << (environment.LcAll ? environment.LcAll : "-") << " " << (environment.Language ? environment.Language : "-");
    }
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("LANGUAGE");
    unsetenv("LC_MESSAGES");
}

TEST(Translations, ACatalogueIsLookedForByTheLanguageWithItsTerritoryThenWithout)
{
    // The codeset and the modifier are cut off before the territory: de_AT.UTF-8@euro gives de_AT,
    // then de. Without a territory there is one name, and an empty language gives none.
    const std::pair<const char*, QStringList> cases[] = {
        {"de_AT.UTF-8@euro", {"de_AT", "de"}},
        {"de_DE.UTF-8", {"de_DE", "de"}},
        {"ja", {"ja"}},
        {"pt_BR", {"pt_BR", "pt"}},
        {"sr@latin", {"sr"}},
        {"", {}},
    };
    for (const auto& [language, names] : cases)
        EXPECT_EQ(CatalogueNames(QString::fromLatin1(language)), names) << language;
}
