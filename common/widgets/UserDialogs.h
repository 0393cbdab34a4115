#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;
class QUrl;
class QWidget;

namespace kv3 {

struct PortSettings;
class PortProber;

// Every modal box and file dialog the programs show goes through here, so that tests can
// record the texts and answer the dialogs instead of blocking on them.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // Modal information box with an OK button; returns when the user has dismissed it.
    virtual void message(QWidget* parent, const QString& text) = 0;
    // Closes the information or error box that is open, as if the user had dismissed it: what
    // it said has stopped being true. Nothing happens when none is open.
    virtual void closeMessage() = 0;
    // Modal error box (failures the framework reports, e.g. a port that will not open).
    virtual void error(QWidget* parent, const QString& text) = 0;
    // Modal question box with one button per entry of `buttons`, the one at `defaultButton`
    // the default (Enter); returns the index of the button pressed. Escape and closing the box
    // answer with the last one. Shows the real box unless overridden.
    virtual int choose(QWidget* parent, const QString& text, const QStringList& buttons,
                       int defaultButton = 0);
    // Modal list of `items` under `text`, with OK and Cancel; returns the index of the entry
    // chosen, or -1 when cancelled. Shows the real dialog unless overridden.
    virtual int chooseItem(QWidget* parent, const QString& text, const QStringList& items);
    // Modal file dialogs; filter in the form "Text|*.ext". An empty result means cancelled.
    // The save dialog adds the chosen entry's extension to a name typed without one.
    virtual QString openFileName(QWidget* parent, const QString& filter) = 0;
    virtual QString saveFileName(QWidget* parent, const QString& filter) = 0;
    // Modal port setup dialog preset to `settings`; true (and `settings` changed) on OK. With
    // a prober, the dialog can look for the board on every listed port.
    virtual bool portSetup(QWidget* parent, PortSettings& settings, PortProber* prober) = 0;
    // Opens `url` in the desktop's browser; false where no browser could be started. Opens the
    // real one unless overridden.
    virtual bool openInBrowser(const QUrl& url);

    // The dialogs in force: the real ones unless a test installed others.
    static UserDialogs& current();
    // Installs `dialogs` (not owned); nullptr brings back the real ones.
    static void install(UserDialogs* dialogs);

    // Held for as long as a modal dialog or box is open: each of the methods above holds one,
    // in every implementation, and so does a window for a dialog of its own.
    class Open {
    public:
        Open();
        ~Open();
        Open(const Open&) = delete;
        Open& operator=(const Open&) = delete;
    };
    // Whether a modal dialog or box is open (its loop runs further down the stack).
    static bool anyOpen();
    // Runs `then` from the event loop once no dialog is open any more, unless `context` is gone
    // by then. A box that waits for it never opens inside another dialog's loop.
    static void whenNoneOpen(QObject* context, std::function<void()> then);
};

// Asks `question` about changes not kept yet, with the buttons "Да", "Нет" and "Отмена".
enum class KeepChanges { Yes, No, Cancel };
KeepChanges askAboutChanges(QWidget* parent, const QString& question);

// The save dialog of every file the programs write: the name chosen, and when a regular file
// of that name is there already, the question whether to replace it ("Да"/"Нет"). Empty when the user
// cancelled or declined.
QString chooseFileToSave(QWidget* parent, const QString& filter);

// Turns a filter of the form "Text|*.ext|Text2|*.e2" into the form Qt's file dialogs take.
QString qtFileFilter(const QString& filter);

} // namespace kv3
