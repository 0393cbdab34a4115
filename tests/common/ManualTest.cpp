// The manual that "Справка › Руководство" opens: its pages, where the build folder and an
// installation put them, and the menu command that opens them. This program runs from its own
// folder directly under the build folder, as the programs do, so that the command finds the
// build folder's pages.
#include "AboutMenu.h"
#include "Language.h"
#include "RecordingDialogs.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString sourcePage(const char* language) {
    return QStringLiteral(KV3_SOURCE_DIR "/docs/manual/%1.html").arg(QLatin1String(language));
}

} // namespace

// Each language the programs speak has its page, beside both windows' folders in the build
// folder, and the page stands alone: no script, style sheet, picture, font or link outside it.
TEST(Manual, EveryLanguageHasASelfContainedPageBesideTheBuiltPrograms) {
    for (const kv3::LanguageEntry& language : kv3::kLanguages) {
        SCOPED_TRACE(language.code);
        const QByteArray source = contents(sourcePage(language.code));
        ASSERT_FALSE(source.isEmpty());
        for (const char* programDir : {DEVCONFIG_DIR, TRVKCONFIG_DIR}) {
            const QString page =
                kv3::manualPage(QString::fromUtf8(programDir), QLatin1String(language.code));
            EXPECT_EQ(contents(page), source) << page.toStdString();
        }
        const QString html = QString::fromUtf8(source);
        EXPECT_TRUE(html.contains(QStringLiteral("<html lang=\"%1\"").arg(language.code)));
        for (const char* outside :
             {"<script", "<link", "<img", "<iframe", "<object", "src=", "url(", "@import", "://"})
            EXPECT_FALSE(html.contains(QLatin1String(outside), Qt::CaseInsensitive)) << outside;
        // Links go only to the page's own sections, and each section linked is there.
        const QRegularExpression href(QStringLiteral("href=\"([^\"]*)\""));
        for (const QRegularExpressionMatch& m : href.globalMatch(html)) {
            const QString target = m.captured(1);
            ASSERT_TRUE(target.startsWith(QLatin1Char('#'))) << target.toStdString();
            EXPECT_TRUE(html.contains(QStringLiteral("id=\"%1\"").arg(target.mid(1))))
                << target.toStdString();
        }
    }
}

// The package's install rule puts the pages where a program in <prefix>/bin looks for them, and
// the documentation folder links to them.
TEST(Manual, AnInstallationHoldsThePagesWhereItsProgramsLook) {
    QTemporaryDir prefix;
    ASSERT_TRUE(prefix.isValid());
    QProcess install;
    install.setProcessChannelMode(QProcess::MergedChannels);
    install.start(QStringLiteral(KV3_CMAKE),
                  {QStringLiteral("--install"), QStringLiteral(KV3_BUILD_DIR),
                   QStringLiteral("--prefix"), prefix.path(), QStringLiteral("--component"),
                   QStringLiteral("manual")});
    ASSERT_TRUE(install.waitForFinished(60000));
    ASSERT_EQ(install.exitCode(), 0) << install.readAll().toStdString();
    for (const kv3::LanguageEntry& language : kv3::kLanguages) {
        SCOPED_TRACE(language.code);
        const QString page =
            kv3::manualPage(prefix.filePath(QStringLiteral("bin")), QLatin1String(language.code));
        EXPECT_TRUE(page.startsWith(prefix.path() + QLatin1Char('/'))) << page.toStdString();
        EXPECT_EQ(contents(page), contents(sourcePage(language.code))) << page.toStdString();
        const QString documented = prefix.filePath(
            QStringLiteral("share/doc/kv3-tools/manual/%1.html").arg(language.code));
        EXPECT_EQ(contents(documented), contents(page)) << documented.toStdString();
    }
}

// "Руководство" (F1) before "О программе" opens the page of the language shown, in the desktop's
// browser; no box opens.
TEST(Manual, TheHelpMenuOpensThePageOfTheLanguageShown) {
    kv3::test::RecordingDialogs dialogs;
    {
        QMainWindow window;
        kv3::addAboutMenu(window, QStringLiteral("program"), [] { return QString(); });
        auto* manual = window.findChild<QAction*>(QStringLiteral("manualAction"));
        ASSERT_NE(manual, nullptr);
        EXPECT_EQ(manual->shortcut(), QKeySequence(Qt::Key_F1));
        const QString programDir = QCoreApplication::applicationDirPath();
        manual->trigger();
        ASSERT_TRUE(kv3::useLanguage(QStringLiteral("en")));
        manual->trigger();
        kv3::useLanguage(QString::fromLatin1(kv3::kSourceLanguage));
        EXPECT_EQ(
            dialogs.browsed,
            (QList<QUrl>{QUrl::fromLocalFile(kv3::manualPage(programDir, QStringLiteral("ru"))),
                         QUrl::fromLocalFile(kv3::manualPage(programDir, QStringLiteral("en")))}));
        for (const QUrl& url : dialogs.browsed)
            EXPECT_TRUE(QFileInfo(url.toLocalFile()).isFile()) << url.toString().toStdString();
        EXPECT_EQ(window.findChild<QDialog*>(QStringLiteral("manualWindow")), nullptr);
    }
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u"; ").toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

// Where no browser opens the page, the program shows the manual's text in a window of its own,
// titled as the page is, with its sections' links working; no box names a file. F1 again shows
// the same window, with the page of the language shown then.
TEST(Manual, WithNoBrowserTheManualShowsInAWindowOfItsOwn) {
    kv3::test::RecordingDialogs dialogs;
    dialogs.browserOpens = false;
    QMainWindow window;
    kv3::addAboutMenu(window, QStringLiteral("program"), [] { return QString(); });
    auto* manual = window.findChild<QAction*>(QStringLiteral("manualAction"));
    ASSERT_NE(manual, nullptr);
    struct Case {
        const char* language;
        const char* title;
    } cases[] = {{"ru", "Kestrivane V3: руководство владельца платы"},
                 {"en", "Kestrivane V3: the board owner's manual"}};
    QDialog* first = nullptr;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        ASSERT_TRUE(kv3::useLanguage(QLatin1String(c.language)));
        manual->trigger();
        auto* shown = window.findChild<QDialog*>(QStringLiteral("manualWindow"));
        ASSERT_NE(shown, nullptr);
        if (!first)
            first = shown;
        EXPECT_EQ(shown, first);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_FALSE(shown->isModal());
        EXPECT_EQ(shown->windowTitle(), QString::fromUtf8(c.title));
        auto* text = shown->findChild<QTextBrowser*>(QStringLiteral("manualText"));
        ASSERT_NE(text, nullptr);
        EXPECT_TRUE(text->toPlainText().startsWith(QString::fromUtf8(c.title)))
            << text->toPlainText().left(80).toStdString();
        EXPECT_GT(text->toPlainText().size(), 2000);
        EXPECT_FALSE(text->openExternalLinks());
    }
    kv3::useLanguage(QString::fromLatin1(kv3::kSourceLanguage));
    EXPECT_EQ(dialogs.browsed.size(), 2);
    EXPECT_TRUE(dialogs.errors.isEmpty()) << dialogs.errors.join(u"; ").toStdString();
    EXPECT_TRUE(dialogs.messages.isEmpty());
}

