#include "Language.h"
#include "UserSettings.h"

#include "CommonTexts.h"
#include "Console.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace kv3 {

namespace {

const QString kLanguageKey = QStringLiteral("language");

std::vector<std::unique_ptr<QTranslator>>& installed() {
    static std::vector<std::unique_ptr<QTranslator>> translators;
    return translators;
}

QString& current() {
    static QString language = QString::fromLatin1(kSourceLanguage);
    return language;
}

QSettings settings() {
    return userSettings(QStringLiteral("kv3-tools"));
}

} // namespace

QStringList languages() {
    QStringList out;
    for (const LanguageEntry& entry : kLanguages)
        out << QString::fromLatin1(entry.code);
    return out;
}

QString languageArgument(int argc, const char* const* argv) {
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--lang") == 0)
            return i + 1 < argc ? QString::fromUtf8(argv[i + 1]) : QString();
        if (std::strncmp(argv[i], "--lang=", 7) == 0)
            return QString::fromUtf8(argv[i] + 7);
    }
    return {};
}

QString chooseLanguage(const QString& argument, const QString& environment,
                       const QString& remembered) {
    for (const QString& language : {argument, environment, remembered})
        if (!language.trimmed().isEmpty())
            return language.trimmed().toLower();
    return QString::fromLatin1(kSourceLanguage);
}

QString rememberedLanguage() {
    return settings().value(kLanguageKey).toString();
}

void rememberLanguage(const QString& language) {
    QSettings s = settings();
    s.setValue(kLanguageKey, language);
    s.sync();
}

bool useLanguage(const QString& language) {
    if (!languages().contains(language))
        return false;
    std::vector<std::unique_ptr<QTranslator>> loaded;
    if (language != QLatin1String(kSourceLanguage)) {
        // Every catalogue the program carries: each library and program that has texts compiles
        // its own into its resources as :/i18n/<name>_<language>.qm, so the program holds those
        // of the code it is made of.
        const QDir catalogues(QStringLiteral(":/i18n"));
        for (const QString& file : catalogues.entryList({QStringLiteral("*_%1.qm").arg(language)},
                                                        QDir::Files, QDir::Name)) {
            auto translator = std::make_unique<QTranslator>();
            if (translator->load(catalogues.filePath(file)))
                loaded.push_back(std::move(translator));
        }
        if (loaded.empty())
            return false;
    }
    // Qt's own texts (the file dialogs' labels and buttons, the standard buttons) in the same
    // language, from Qt's translations where it has them: its sources are English.
    auto qtTexts = std::make_unique<QTranslator>();
    if (qtTexts->load(QStringLiteral("qtbase_") + language,
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        loaded.push_back(std::move(qtTexts));
    for (const auto& translator : installed())
        QCoreApplication::removeTranslator(translator.get());
    installed() = std::move(loaded);
    for (const auto& translator : installed())
        QCoreApplication::installTranslator(translator.get());
    // Installing and removing a translator tells every widget that the language changed.
    current() = language;
    return true;
}

QString currentLanguage() {
    return current();
}

void useStartLanguage(int argc, const char* const* argv) {
    const QString language =
        chooseLanguage(languageArgument(argc, argv), qEnvironmentVariable(kLanguageVariable),
                       rememberedLanguage());
    if (!useLanguage(language))
        console::write(stderr,
                       "kv3: " +
                           commonTexts::text(commonTexts::kUnknownLanguage)
                               .arg(language, languages().join(QStringLiteral(", ")))
                               .toUtf8() +
                           '\n',
                       nullptr);
}

} // namespace kv3
