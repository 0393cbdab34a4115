#pragma once

#include <QString>
#include <QStringList>

// The language the programs show their texts in. Russian is the language of the sources; any
// other is a translation compiled into the programs. A program takes the language from its
// command line (--lang en), else from KV3_LANG, else from the choice remembered by the windows'
// menu, else Russian.
namespace kv3 {

inline constexpr const char* kSourceLanguage = "ru";
inline constexpr const char* kLanguageVariable = "KV3_LANG";

// Every language the programs speak, the source language first, with its name in itself: the
// one list the windows' menu, kv3ctl's --lang and its completion take.
struct LanguageEntry {
    const char* code;
    const char* name; // not a text: the same in every language
};
inline constexpr LanguageEntry kLanguages[] = {{kSourceLanguage, "Русский"}, // not a text
                                               {"en", "English"}};
QStringList languages();

// The value of --lang X or --lang=X among the arguments, or an empty text.
QString languageArgument(int argc, const char* const* argv);

// The first of the command line's language, the environment's and the remembered one that is
// not empty; the source language when all are empty. An unknown language is returned as it is:
// useLanguage() refuses it.
QString chooseLanguage(const QString& argument, const QString& environment,
                       const QString& remembered);

// The language chosen from the menu of a window, kept between runs for both windows and
// kv3ctl; empty when none was chosen.
QString rememberedLanguage();
void rememberLanguage(const QString& language);

// Shows the texts of the running application in `language` from now on: the translations of
// any other language are removed, and Qt tells every widget that the language changed. False,
// with nothing changed, for a language the programs do not speak. Needs the application object.
bool useLanguage(const QString& language);

// The language useLanguage() set last: the source language until then.
QString currentLanguage();

// The language of the application's start: chooseLanguage() of the command line, KV3_LANG and
// the remembered choice, set with useLanguage(). An unknown language is named on stderr and the
// source language is kept.
void useStartLanguage(int argc, const char* const* argv);

} // namespace kv3
