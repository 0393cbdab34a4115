#pragma once

#include "UserDialogs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <functional>

namespace kv3::test {

// Stands in for the user at the programs' boxes and dialogs while it lives (it installs
// itself): boxes are recorded, file dialogs answered from a queue (empty: cancelled), question
// boxes with the queued choices (empty: the second button, "Нет"), the port setup dialog with
// `device` (empty: cancelled).
class RecordingDialogs : public UserDialogs {
public:
    RecordingDialogs() { install(this); }
    ~RecordingDialogs() override { install(nullptr); }
    RecordingDialogs(const RecordingDialogs&) = delete;
    RecordingDialogs& operator=(const RecordingDialogs&) = delete;

    QStringList messages;
    QStringList errors;
    QStringList questions; // each with its buttons after " | ", "/" between them
    QList<int> defaultButtons; // of each question, the index of the button Enter presses
    // Lists to choose from: the text, then its entries after " | ", "/" between them. They are
    // answered with the queued choices too (empty: cancelled).
    QStringList lists;
    QStringList filters; // of each file dialog, with "open:" or "save:" before it
    QStringList fileAnswers;
    std::deque<int> choices; // the index of the button
    QString device;
    int portSetups = 0;
    QStringList offeredPorts; // the port each port setup was preset to
    // How long a message stays open, as a modal box does: events go on being handled meanwhile,
    // and the program may close it (closeMessage) before its time is up.
    int messageOpenMs = 0;
    int closedByProgram = 0;
    // How long the other dialogs (questions, lists, file dialogs, the port setup) stay open,
    // events going on being handled meanwhile.
    int dialogOpenMs = 0;
    // Boxes and dialogs open at the same time: more than one means one opened inside another's
    // loop.
    int mostOpenAtOnce = 0;
    // Called with a message's or an error's text as it opens (what the program did before it).
    std::function<void(const QString&)> boxOpened;
    // The pages the browser was asked to open, and whether one opens (false: no browser).
    QList<QUrl> browsed;
    bool browserOpens = true;

    void message(QWidget*, const QString& text) override;
    void closeMessage() override;
    void error(QWidget*, const QString& text) override;
    int choose(QWidget*, const QString& text, const QStringList& buttons,
               int defaultButton = 0) override;
    int chooseItem(QWidget*, const QString& text, const QStringList& items) override;
    QString openFileName(QWidget*, const QString& filter) override;
    QString saveFileName(QWidget*, const QString& filter) override;
    bool portSetup(QWidget*, PortSettings& settings, PortProber*) override;
    bool openInBrowser(const QUrl& url) override;

private:
    void stayOpen();
    // A dialog other than a box: open for dialogOpenMs.
    void stayOpenAsDialog();
    // Counted as open (and events handled) until `open` turns false or `ms` have passed.
    void stayOpenWhile(const std::function<bool()>& open, int ms);

    int opened_ = 0;
    int closedUpTo_ = 0;
    int openNow_ = 0;
};

} // namespace kv3::test
