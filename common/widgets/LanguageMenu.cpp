#include "LanguageMenu.h"

#include "Language.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace kv3 {

namespace {

// Widgets hear of a new language through a LanguageChange event; a menu or a window hears it
// and passes it on to the texts it shows.
class LanguageWatch : public QObject {
public:
    LanguageWatch(QObject* watched, std::function<void()> retranslate)
        : QObject(watched), retranslate_(std::move(retranslate)) {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == parent() && event->type() == QEvent::LanguageChange)
            retranslate_();
        return false;
    }

private:
    std::function<void()> retranslate_;
};

} // namespace

void whenLanguageChanges(QObject* watched, std::function<void()> retranslate) {
    new LanguageWatch(watched, std::move(retranslate));
}

void addLanguageMenu(QMainWindow& window) {
    // The menu's title is in both languages, so that it is found whatever language is shown.
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("Язык / Language")); // not a text
    menu->setObjectName(QStringLiteral("languageMenu"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (const LanguageEntry& entry : kLanguages) {
        QAction* action = menu->addAction(QString::fromUtf8(entry.name));
        action->setObjectName(QStringLiteral("language_%1").arg(QLatin1String(entry.code)));
        action->setData(QString::fromLatin1(entry.code));
        action->setCheckable(true);
        group->addAction(action);
        QObject::connect(action, &QAction::triggered, &window, [code = entry.code] {
            const QString language = QString::fromLatin1(code);
            if (useLanguage(language))
                rememberLanguage(language);
        });
    }
    const auto showCurrent = [group] {
        for (QAction* action : group->actions())
            action->setChecked(action->data().toString() == currentLanguage());
    };
    showCurrent();
    QObject::connect(menu, &QMenu::aboutToShow, menu, showCurrent);
    whenLanguageChanges(menu, showCurrent);
}

} // namespace kv3
