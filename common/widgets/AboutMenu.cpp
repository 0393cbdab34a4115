#include "AboutMenu.h"

#include "UserDialogs.h"
#include "Version.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kv3 {

void addAboutMenu(QMainWindow& window, const QString& program, const QString& description) {
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Справка"));
    menu->setObjectName(QStringLiteral("helpMenu"));
    QAction* about = menu->addAction(QStringLiteral("О программе"));
    about->setObjectName(QStringLiteral("aboutAction"));
    about->setMenuRole(QAction::AboutRole);
    QObject::connect(about, &QAction::triggered, &window, [&window, program, description] {
        UserDialogs::current().message(
            &window, QStringLiteral("%1\n%2, версия %3")
                         .arg(description, program, QString::fromLatin1(kVersion)));
    });
}

} // namespace kv3
