#include "AboutMenu.h"

#include "CommonTexts.h"
#include "DataFiles.h"
#include "Language.h"
#include "LanguageMenu.h"
#include "UserDialogs.h"
#include "Version.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QUrl>

namespace kv3 {

namespace {

void openManual(QMainWindow& window) {
    const QString page = manualPage(QCoreApplication::applicationDirPath(), currentLanguage());
    if (!QFileInfo(page).isFile())
        UserDialogs::current().error(
            &window, commonTexts::text(commonTexts::kNoManual).arg(QDir::toNativeSeparators(page)));
    else if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        UserDialogs::current().error(&window, commonTexts::text(commonTexts::kManualNotOpened)
                                                  .arg(QDir::toNativeSeparators(page)));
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
    about->setMenuRole(QAction::AboutRole);
    const auto retranslate = [menu, manual, about] {
        menu->setTitle(commonTexts::text(commonTexts::kHelpMenu));
        manual->setText(commonTexts::text(commonTexts::kManualItem));
        about->setText(commonTexts::text(commonTexts::kAboutItem));
    };
    retranslate();
    whenLanguageChanges(menu, retranslate);
    QObject::connect(manual, &QAction::triggered, &window, [&window] { openManual(window); });
    QObject::connect(about, &QAction::triggered, &window,
                     [&window, program, description = std::move(description)] {
                         UserDialogs::current().message(
                             &window,
                             commonTexts::text(commonTexts::kAboutBox)
                                     .arg(description(), program, QString::fromLatin1(kVersion)) +
                                 QLatin1Char('\n') + commonTexts::text(commonTexts::kLicence));
                     });
}

} // namespace kv3
