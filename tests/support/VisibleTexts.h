#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSet>
#include <QStatusBar>
#include <QString>
#include <QStringList>
#include <QTextDocumentFragment>
#include <QWidget>

#include <algorithm>

namespace kv3::test {

namespace visibleTextsDetail {

// A text as it is read: rich text as plain text.
inline QString plain(const QString& text) {
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The text of a button, label or menu item without the "&" that marks its mnemonic.
inline QString shown(QString text) {
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
    return plain(text);
}

inline void addMenu(const QList<QAction*>& actions, QStringList& out) {
    for (const QAction* action : actions) {
        if (!action->isVisible() || action->isSeparator())
            continue;
        out << shown(action->text());
        if (action->toolTip() != action->text())
            out << plain(action->toolTip());
        if (action->menu())
            addMenu(action->menu()->actions(), out);
    }
}

} // namespace visibleTextsDetail

// Every text a user can read in `window` and its menus: its title, each visible control's
// text, entries, tooltip and the like, and each menu item. `except` names controls whose
// entries are the system's, not the program's (a list of device paths).
inline QStringList visibleTexts(QWidget& window, const QStringList& except = {}) {
    using visibleTextsDetail::plain;
    using visibleTextsDetail::shown;
    QStringList out{window.windowTitle()};
    QList<QWidget*> widgets = window.findChildren<QWidget*>();
    widgets.prepend(&window);
    for (QWidget* w : widgets) {
        if (w != &window && !w->isVisibleTo(&window))
            continue;
        if (qobject_cast<QMenu*>(w))
            continue;
        bool excepted = false;
        for (const QWidget* in = w; in && in != &window; in = in->parentWidget())
            excepted = excepted || except.contains(in->objectName());
        if (excepted)
            continue;
        out << plain(w->toolTip()) << w->accessibleName();
        if (auto* label = qobject_cast<QLabel*>(w))
            out << plain(label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            out << shown(button->text());
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            out << shown(box->title());
        else if (auto* list = qobject_cast<QComboBox*>(w))
            for (int i = 0; i < list->count(); ++i)
                out << list->itemText(i) << plain(list->itemData(i, Qt::ToolTipRole).toString());
        else if (auto* line = qobject_cast<QLineEdit*>(w))
            out << line->text() << line->placeholderText();
        else if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            out << edit->toPlainText();
        else if (auto* items = qobject_cast<QListWidget*>(w))
            for (int i = 0; i < items->count(); ++i)
                out << items->item(i)->text() << plain(items->item(i)->toolTip());
        else if (auto* line = qobject_cast<QStatusBar*>(w))
            out << line->currentMessage();
    }
    if (auto* main = qobject_cast<QMainWindow*>(&window))
        visibleTextsDetail::addMenu(main->menuBar()->actions(), out);
    out.removeAll(QString());
    return out;
}

inline bool hasCyrillic(const QString& text) {
    return std::any_of(text.begin(), text.end(),
                       [](QChar c) { return c.unicode() >= 0x400 && c.unicode() <= 0x4ff; });
}

// The English words a Russian window shows, all of them the board's and the programs' own:
// the names of products, signals, formats and settings as the board's documents and silk
// screen give them, and the version names. Anything else in Latin letters is a text that was
// not translated.
inline const QSet<QString>& ownLatinWords() {
    static const QSet<QString> words = [] {
        QSet<QString> out;
        for (const char* word :
             {// names of the board, its maker's parts, the programs and the menu of languages
              "Kestrivane", "Dorvik", "TRVK", "TRVKconfig", "devconfig", "Language", "English",
              "COM", "LED", "OK", "Connect", "V1", "V2", "V3",
              // the clock, the output, its formats and options
              "Fs", "MCLKI", "MCLKO", "invert", "STEREO", "DUAL", "MONO", "NOS", "DAC", "I2S",
              "Philips", "RJ", "LJ", "bit", "stop", "continue", "BCLK", "full", "half", "speed",
              "complement", "offset", "binary", "PCM", "ONLY", "DSD", "BCK_DSD", "OFF", "FORMAT",
              "DSD64", "DSD128", "DSD256", "DSD512", "DoP", "DoP64",
              // the outputs, their signals and the mux table
              "OUT", "OUT_1", "OUT_3", "OUT_5", "OUT_7", "OUT_9", "OUT_R", "not", "used", "RESET",
              "NORM", "MUTE", "PLAY", "CONNECT", "x44", "x48", "mux0", "mux1",
              // the selector's inputs and USB power
              "USB", "PDIF", "AUX", "POWER", "on", "off", "always", "Slave", "Master",
              // the port dialog's line names
              "RTS", "CTS", "XON", "XOFF", "Mark", "Space",
              // files
              "pct", "kv3", "bmp", "png", "PNG", "BMP", "GIF", "JPEG",
              // the keys of the keyboard, named as they are printed on it
              "Ctrl"})
            out.insert(QString::fromLatin1(word));
        return out;
    }();
    return words;
}

// The words of `texts` in Latin letters that are not the programs' own.
inline QStringList foreignLatinWords(const QStringList& texts) {
    static const QRegularExpression latin(QStringLiteral("[A-Za-z][A-Za-z0-9_]*"));
    QStringList out;
    for (const QString& text : texts)
        for (auto m = latin.globalMatch(text); m.hasNext();) {
            const QString word = m.next().captured();
            if (word.size() > 1 && !ownLatinWords().contains(word) && !out.contains(word))
                out << word;
        }
    return out;
}

} // namespace kv3::test
