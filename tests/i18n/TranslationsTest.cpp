// The English catalogues against the sources as they are now: the catalogues are brought up to
// date in a temporary folder (as `./kv3 translations` would do in the tree), and then every
// Russian text must have a finished English translation.
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

#include <map>

namespace {

const QString kRoot = QString::fromUtf8(KV3_SOURCE_DIR);

struct Message {
    QString context;
    QString source;
    QString comment; // the disambiguation, if any
    QString translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty
};

bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4ff; });
}

std::vector<Message> readCatalogue(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<Message> out;
    QXmlStreamReader xml(&file);
    QString context;
    Message message;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        if (xml.name() == QLatin1String("name"))
            context = xml.readElementText();
        else if (xml.name() == QLatin1String("message"))
            message = Message{context, {}, {}, {}, {}};
        else if (xml.name() == QLatin1String("source"))
            message.source = xml.readElementText();
        else if (xml.name() == QLatin1String("comment"))
            message.comment = xml.readElementText();
        else if (xml.name() == QLatin1String("translation")) {
            message.type = xml.attributes().value(QLatin1String("type")).toString();
            message.translation = xml.readElementText();
            out.push_back(message);
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return out;
}

// The catalogues by name, each with the source folders whose texts it holds.
std::map<QString, QStringList> catalogueList() {
    QFile list(kRoot + QStringLiteral("/translations/catalogues"));
    EXPECT_TRUE(list.open(QIODevice::ReadOnly));
    std::map<QString, QStringList> out;
    for (const QByteArray& line : list.readAll().split('\n')) {
        const QStringList words =
            QString::fromUtf8(line).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty() && !words[0].startsWith(QLatin1Char('#')))
            out[words[0]] = words.mid(1);
    }
    return out;
}

// The catalogues, updated from today's sources, once for all tests here.
const std::map<QString, std::vector<Message>>& updatedCatalogues() {
    static const auto catalogues = [] {
        std::map<QString, std::vector<Message>> out;
        static QTemporaryDir dir;
        QProcess update;
        update.start(kRoot + QStringLiteral("/translations/update.sh"),
                     {QString::fromUtf8(LUPDATE_EXE), dir.path()});
        EXPECT_TRUE(update.waitForFinished(120000));
        EXPECT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
        for (const auto& [name, dirs] : catalogueList())
            out[name] = readCatalogue(dir.filePath(name + QStringLiteral("_en.ts")));
        return out;
    }();
    return catalogues;
}

QSet<QString> placeholders(const QString& text) {
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QSet<QString> out;
    for (auto it = marker.globalMatch(text); it.hasNext();)
        out.insert(it.next().captured());
    return out;
}

TEST(Translations, EveryTextHasAFinishedEnglishTranslation) {
    std::size_t total = 0;
    for (const auto& [name, messages] : updatedCatalogues()) {
        total += messages.size();
        for (const Message& m : messages) {
            const std::string where = name.toStdString() + " / " + m.context.toStdString() +
                                      ": \"" + m.source.toStdString() + "\"";
            EXPECT_TRUE(m.type.isEmpty()) << where << " is " << m.type.toStdString();
            EXPECT_FALSE(m.translation.trimmed().isEmpty()) << where << " has no translation";
            EXPECT_FALSE(hasCyrillic(m.translation))
                << where << " is left Russian: \"" << m.translation.toStdString() << "\"";
            EXPECT_EQ(placeholders(m.source), placeholders(m.translation))
                << where << " and \"" << m.translation.toStdString()
                << "\" differ in their %-markers";
        }
    }
    EXPECT_GT(total, 0u) << "the catalogues hold no text at all";
}

// A text that means the same thing lives once, in the catalogue of the lowest code that shows it,
// and is used from there. The same words with two meanings carry a disambiguation comment.
TEST(Translations, EachTextLivesOnce) {
    std::map<std::pair<QString, QString>, QString> homes;
    for (const auto& [name, messages] : updatedCatalogues())
        for (const Message& m : messages) {
            const QString home = name + QStringLiteral(" / ") + m.context;
            const auto [at, added] = homes.emplace(std::pair(m.source, m.comment), home);
            EXPECT_TRUE(added) << "\"" << m.source.toStdString() << "\" is in "
                               << at->second.toStdString() << " and in " << home.toStdString();
        }
    EXPECT_FALSE(homes.empty());
}

// A quoted literal with a Cyrillic letter, where it stands.
struct Literal {
    QString file;
    int line;
    QString text;
    QString lineText;
};

// The double-quoted literals of a C++ source, comments and character literals left out.
std::vector<Literal> cyrillicLiterals(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QString source = QString::fromUtf8(file.readAll());
    const QStringList lines = source.split(QLatin1Char('\n'));
    std::vector<Literal> out;
    int line = 1;
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QChar c = source[i];
        if (c == QLatin1Char('\n')) {
            ++line;
        } else if (source.mid(i, 2) == QLatin1String("//")) {
            while (i < source.size() && source[i] != QLatin1Char('\n'))
                ++i;
            --i;
        } else if (source.mid(i, 2) == QLatin1String("/*")) {
            const qsizetype end = source.indexOf(QLatin1String("*/"), i + 2);
            line += int(source.mid(i, end - i).count(QLatin1Char('\n')));
            i = end + 1;
        } else if (c == QLatin1Char('\'')) {
            ++i;
            while (i < source.size() && source[i] != QLatin1Char('\''))
                i += source[i] == QLatin1Char('\\') ? 2 : 1;
        } else if (c == QLatin1Char('"')) {
            QString text;
            const int start = line;
            for (++i; i < source.size() && source[i] != QLatin1Char('"'); ++i) {
                if (source[i] == QLatin1Char('\\') && i + 1 < source.size()) {
                    const QChar e = source[++i];
                    text += e == QLatin1Char('n')   ? QLatin1Char('\n')
                            : e == QLatin1Char('t') ? QLatin1Char('\t')
                                                    : e;
                } else {
                    text += source[i];
                }
            }
            if (hasCyrillic(text))
                out.push_back({path.mid(kRoot.size() + 1), start, text, lines.value(start - 1)});
        }
    }
    return out;
}

// Every Russian text of the sources reaches the user through a translation: each literal with a
// Cyrillic letter is (part of) a text of the catalogues. A literal that is no text (a glyph
// table, a string to measure a font by) says so on its line with the comment "not a text".
TEST(Translations, NoRussianLiteralBypassesTheCatalogues) {
    QStringList sources;
    for (const auto& [name, messages] : updatedCatalogues())
        for (const Message& m : messages)
            sources << m.source;
    int checked = 0;
    QStringList dirs;
    for (const auto& [name, folders] : catalogueList())
        dirs << folders;
    for (const QString& dir : dirs) {
        QDirIterator files(kRoot + QLatin1Char('/') + dir,
                           {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            for (const Literal& literal : cyrillicLiterals(files.next())) {
                ++checked;
                if (literal.lineText.contains(QLatin1String("not a text")))
                    continue;
                const bool found =
                    std::any_of(sources.begin(), sources.end(),
                                [&](const QString& s) { return s.contains(literal.text); });
                EXPECT_TRUE(found)
                    << literal.file.toStdString() << ":" << literal.line << ": \""
                    << literal.text.toStdString() << "\" is shown without a translation";
            }
        }
    }
    EXPECT_GT(checked, 0) << "no Russian literal found: the scan reads nothing";
}

} // namespace
