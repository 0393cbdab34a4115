/*
 * Builds the help menu with its manual and about items, and carries out both. The manual goes to
 * the desktop's browser first; showManualText() is the fallback when that fails, and a missing
 * page ends in an error box. Texts and the page's path are looked up when they are needed, so a
 * change of language shows at the next request, while the menu's own titles are set again by a
 * language watch.
 */
#include "AboutMenu.h"

#include "CommonTexts.h"
#include "DataFiles.h"
#include "Language.h"
#include "LanguageMenu.h"
#include "UserDialogs.h"
#include "Version.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace kv3 {

namespace {

// The manual's page in a window of the program's own, where no browser opens it: one window per
// main window, shown again (with the page of the language of the moment) at each request.
void showManualText(QMainWindow& window, const QString& page) {
    // The object name is how a later request finds the window: closing only hides the dialog,
    // which stays a child of the main window.
    auto* shown = window.findChild<QDialog*>(QStringLiteral("manualWindow"));
    QTextBrowser* text = nullptr;
    if (shown) {
        text = shown->findChild<QTextBrowser*>(QStringLiteral("manualText"));
    } else {
        shown = new QDialog(&window);
        shown->setObjectName(QStringLiteral("manualWindow"));
        text = new QTextBrowser(shown);
        text->setObjectName(QStringLiteral("manualText"));
        // The page's own links lead to its sections; it has no others.
        text->setOpenLinks(true);
        text->setOpenExternalLinks(false);
        auto* close = new QDialogButtonBox(QDialogButtonBox::Close, shown);
        QObject::connect(close, &QDialogButtonBox::rejected, shown, &QDialog::close);
        auto* layout = new QVBoxLayout(shown);
        layout->addWidget(text);
        layout->addWidget(close);
        shown->resize(760, 600);
    }
    QFile file(page);
    // A page that can't be read clears the text, so the page of an earlier request doesn't stay on
    // show.
    text->setHtml(file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString());
    // The title comes from the page's own HTML, so it is read after setHtml().
    shown->setWindowTitle(text->documentTitle());
    shown->show();
    shown->raise();
    shown->activateWindow();
}

// The file is tested first, so that a missing page is reported by name and not handed to the
// browser.
void openManual(QMainWindow& window) {
    const QString page = manualPage(QCoreApplication::applicationDirPath(), currentLanguage());
    if (!QFileInfo(page).isFile())
        UserDialogs::current().error(
            &window, commonTexts::text(commonTexts::kNoManual).arg(QDir::toNativeSeparators(page)));
    else if (!UserDialogs::current().openInBrowser(QUrl::fromLocalFile(page)))
        showManualText(window, page);
}

} // namespace

QString manualPage(const QString& programDir, const QString& language) {
    return installedFile(QStringLiteral("manual/%1.html").arg(language), programDir);
}

void addAboutMenu(QMainWindow& window, const QString& program,
                  std::function<QString()> description) {
    QMenu* menu = window.menuBar()->addMenu(QString());
    menu->setObjectName(QStringLiteral("helpMenu"));
    QAction* manual = menu->addAction(QString());
    manual->setObjectName(QStringLiteral("manualAction"));
    manual->setShortcut(QKeySequence(Qt::Key_F1));
    QAction* about = menu->addAction(QString());
    about->setObjectName(QStringLiteral("aboutAction"));
    // The role is set outright because Qt otherwise guesses it from the item's text, which changes
    // with the language.
    about->setMenuRole(QAction::AboutRole);
    const auto retranslate = [menu, manual, about] {
        menu->setTitle(commonTexts::text(commonTexts::kHelpMenu));
        manual->setText(commonTexts::text(commonTexts::kManualItem));
        about->setText(commonTexts::text(commonTexts::kAboutItem));
    };
    // The menu and its items were made with empty texts, so this first call fills them in.
    retranslate();
    whenLanguageChanges(menu, retranslate);
    QObject::connect(manual, &QAction::triggered, &window, [&window] { openManual(window); });
    QObject::connect(about, &QAction::triggered, &window,
                     [&window, program, description = std::move(description)] {
                         // The three-argument arg() fills all places in one pass, so a "%2" inside
                         // the description would stay as it is.
                         UserDialogs::current().message(
                             &window,
                             commonTexts::text(commonTexts::kAboutBox)
                                     .arg(description(), program, QString::fromLatin1(kVersion)) +
                                 QLatin1Char('\n') + commonTexts::text(commonTexts::kLicence));
                     });
}

} // namespace kv3
