/*
 * Checks how the interface language is picked, switched and remembered. The first two tests pass
 * plain strings in and compare the answer. The next two call useLanguage(), which acts on the
 * whole process, and then look at what translate() returns; each sets the language it needs first,
 * so neither leans on the other's outcome.
 */
#include "Language.h"
#include "BoardTexts.h"
#include "CommonTexts.h"

#include <QCoreApplication>
#include <QSettings>
#include <gtest/gtest.h>

#include <vector>

namespace {

// One row: the three sources in falling precedence, an empty string where a source gives nothing,
// then the expected code.
struct Choice {
    const char* argument;
    const char* environment;
    const char* remembered;
    const char* chosen;
};

TEST(Language, CommandLineThenEnvironmentThenRememberedThenRussian) {
    // A lone space in the environment counts as nothing given, so the remembered "en" wins; "EN"
    // comes back in lower case.
    const Choice cases[] = {
        {"", "", "", "ru"},     {"en", "ru", "ru", "en"}, {"", "en", "ru", "en"},
        {"", "", "en", "en"},   {"", " ", "en", "en"},    {"EN", "", "", "en"},
        {"de", "en", "", "de"}, // unknown: useLanguage() refuses it
    };
    for (const Choice& c : cases)
        EXPECT_EQ(kv3::chooseLanguage(QString::fromLatin1(c.argument),
                                      QString::fromLatin1(c.environment),
                                      QString::fromLatin1(c.remembered)),
                  QLatin1String(c.chosen))
            << c.argument << "|" << c.environment << "|" << c.remembered;
}

TEST(Language, ArgumentInBothSpellingsAnywhereOnTheLine) {
    struct Line {
        std::vector<const char*> argv;
        const char* language;
    };
    // A trailing --lang without a value, a longer option that merely starts with --lang, and a
    // bare "en" all give an empty string.
    const Line lines[] = {
        {{"prog", "--lang", "en"}, "en"},
        {{"prog", "file.pct", "--lang=en"}, "en"},
        {{"prog", "--lang"}, ""},
        {{"prog", "--language", "en"}, ""},
        {{"prog", "en"}, ""},
    };
    // Unlike main's argv, these vectors end without a null pointer, so languageArgument() has to
    // stop at the count.
    for (const Line& l : lines)
        EXPECT_EQ(kv3::languageArgument(int(l.argv.size()), l.argv.data()),
                  QLatin1String(l.language))
            << l.argv.back();
}

// Every catalogue the program carries follows the language, whichever library compiled it in:
// here the shared layer's (kv3core) and the board library's (kv3board).
TEST(Language, EnglishTranslatesAndRussianGoesBack) {
    struct Text {
        const char* context;
        const char* source;
        const char* english;
    };
    const Text texts[] = {
        {"kv3_common", kv3::commonTexts::kAboutItem, "About"},
        {kv3::texts::kCatalogue, kv3::texts::kDisplayAnalog, "Dorvik V2/V3 compatible"},
    };
    ASSERT_TRUE(kv3::useLanguage(QStringLiteral("en")));
    EXPECT_EQ(kv3::currentLanguage(), QLatin1String("en"));
    for (const Text& t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source).toStdString(), t.english)
            << t.context;

    // Tried while English is active, so that a silent fall back to Russian would show.
    EXPECT_FALSE(kv3::useLanguage(QStringLiteral("de")));
    EXPECT_EQ(kv3::currentLanguage(), QLatin1String("en")) << "a refused language changes nothing";

    ASSERT_TRUE(kv3::useLanguage(QStringLiteral("ru")));
    // The Russian sources are themselves the lookup keys, so Russian must return each key
    // unchanged.
    for (const Text& t : texts)
        EXPECT_EQ(QCoreApplication::translate(t.context, t.source).toStdString(), t.source)
            << t.context;
}

// Qt's own texts (here a standard button of the file dialogs and boxes) follow the language:
// Russian from Qt's translations, English as Qt's sources have them.
TEST(Language, QtsOwnTextsFollowTheLanguage) {
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    ASSERT_TRUE(kv3::useLanguage(QStringLiteral("ru")));
    EXPECT_EQ(cancel(), QString::fromUtf8("Отмена"));
    ASSERT_TRUE(kv3::useLanguage(QStringLiteral("en")));
    EXPECT_EQ(cancel(), QLatin1String("Cancel"));
    // Russian again, since Qt's texts must also return after a switch away.
    ASSERT_TRUE(kv3::useLanguage(QStringLiteral("ru")));
    EXPECT_EQ(cancel(), QString::fromUtf8("Отмена"));
}

TEST(Language, ChoiceIsRemembered) {
    kv3::rememberLanguage(QStringLiteral("en"));
    EXPECT_EQ(kv3::rememberedLanguage(), QLatin1String("en"));
    // An empty choice replaces "en" and reads back as empty, which chooseLanguage() passes over.
    kv3::rememberLanguage(QString());
    EXPECT_EQ(kv3::rememberedLanguage(), QString());
}

} // namespace
