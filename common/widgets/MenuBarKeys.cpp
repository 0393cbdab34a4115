/*
 * Gives a menu bar its F10 and Alt-letter keys through shortcuts owned by the window. An event
 * filter on the bar sees actions being added, changed or removed and calls assignLetters(), which
 * deals the letters out afresh from left to right. Pressing a key ends in openMenu(), which opens
 * the menu and selects its first usable item.
 */
#include "MenuBarKeys.h"

#include <QAction>
#include <QActionEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSet>
#include <QShortcut>

#include <vector>

namespace kv3 {

namespace {

// Opens `menu` from the menu bar with its first item selected, as a mnemonic does.
void openMenu(QMenuBar* bar, QAction* menu) {
    bar->setActiveAction(menu);
    if (QMenu* popup = menu->menu()) {
        for (QAction* item : popup->actions()) {
            if (!item->isSeparator() && item->isEnabled() && item->isVisible()) {
                popup->setActiveAction(item);
                break;
            }
        }
    }
}

// The shortcuts of one window's menu bar, made again whenever a menu is added, removed or
// renamed.
class MenuBarKeys final : public QObject {
public:
    explicit MenuBarKeys(QMainWindow& window) : QObject(&window), window_(window) {
        auto* first = new QShortcut(QKeySequence(Qt::Key_F10), &window);
        connect(first, &QShortcut::activated, this, [this] {
            // The menus are looked up at the key press, so F10 follows menus that were added,
            // hidden or disabled since.
            for (QAction* menu : window_.menuBar()->actions()) {
                if (menu->isVisible() && menu->isEnabled()) {
                    openMenu(window_.menuBar(), menu);
                    return;
                }
            }
        });
        window.menuBar()->installEventFilter(this);
        assignLetters();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::ActionAdded:
        case QEvent::ActionChanged:
        case QEvent::ActionRemoved:
            assignLetters();
            break;
        default:
            break;
        }
        // The event is only watched; the menu bar still gets it.
        return QObject::eventFilter(watched, event);
    }

private:
    // The shortcuts are kept and given new keys, never deleted: a language change is sent to
    // the window's children one by one while the titles change.
    void assignLetters() {
        // Letters are compared in upper case: with "File" and "Format" the first menu takes F, and
        // the second, finding F taken, gets O. A title with no free letter gets no shortcut.
        QSet<QChar> taken;
        std::size_t used = 0;
        for (QAction* menu : window_.menuBar()->actions()) {
            if (!menu->menu())
                continue;
            for (const QChar c : menu->text()) {
                const QChar letter = c.toUpper();
                if (!letter.isLetter() || taken.contains(letter))
                    continue;
                taken.insert(letter);
                // The list grows only when more menus need a letter than ever before.
                if (used == letters_.size())
                    addLetter();
                // Qt's key codes for letters are those of the upper-case characters, hence the
                // conversion above.
                letters_[used].shortcut->setKey(
                    QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(letter.unicode()))));
                letters_[used].menu = menu;
                ++used;
                break;
            }
        }
        // Shortcuts left over after a menu has gone lose their key and menu, but stay for later
        // use.
        for (; used < letters_.size(); ++used) {
            letters_[used].shortcut->setKey(QKeySequence());
            letters_[used].menu = nullptr;
        }
    }

    void addLetter() {
        const std::size_t index = letters_.size();
        auto* shortcut = new QShortcut(&window_);
        // The index is captured, not a reference to the entry, since push_back may move the
        // entries.
        connect(shortcut, &QShortcut::activated, this, [this, index] {
            if (QAction* menu = letters_[index].menu)
                openMenu(window_.menuBar(), menu);
        });
        letters_.push_back({shortcut, nullptr});
    }

    struct Letter {
        QShortcut* shortcut;
        // Becomes null by itself when the action is deleted, so a late key press finds no menu.
        QPointer<QAction> menu;
    };
    QMainWindow& window_;
    std::vector<Letter> letters_;
};

} // namespace

void addMenuBarKeys(QMainWindow& window) {
    new MenuBarKeys(window);
}

} // namespace kv3
