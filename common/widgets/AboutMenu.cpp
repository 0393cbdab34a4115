#include "AboutMenu.h"

#include "LanguageMenu.h"
#include "UserDialogs.h"
#include "Version.h"

#include <QAction>
#include <QCoreApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kv3 {

void addAboutMenu(QMainWindow& window, const QString& program,
                  std::function<QString()> description) {
    QMenu* menu = window.menuBar()->addMenu(QString());
    menu->setObjectName(QStringLiteral("helpMenu"));
    QAction* about = menu->addAction(QString());
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    const auto retranslate = [menu, about] {
        menu->setTitle(QCoreApplication::translate("kv3::AboutMenu", "Справка"));
        about->setText(QCoreApplication::translate("kv3::AboutMenu", "О программе"));
    };
    retranslate();
    whenLanguageChanges(menu, retranslate);
    QObject::connect(about, &QAction::triggered, &window,
                     [&window, program, description = std::move(description)] {
                         UserDialogs::current().message(
                             &window,
                             QCoreApplication::translate("kv3::AboutMenu", "%1\n%2, версия %3")
                                 .arg(description(), program, QString::fromLatin1(kVersion)));
                     });
}

} // namespace kv3
