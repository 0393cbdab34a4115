#include "UserDialogs.h"

#include "CommonTexts.h"

#include "PortSetupDialog.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QUrl>
#include <QStringList>
#include <QVBoxLayout>

#include <utility>
#include <vector>

namespace kv3 {

namespace {

QString caption() {
    return QApplication::applicationName();
}

// The extension of a Qt filter entry's first pattern ("Text (*.pct)" gives "pct"); empty for
// patterns without one ("*").
QString filterExtension(const QString& entry) {
    static const QRegularExpression pattern(QStringLiteral("\\(\\*\\.(\\w+)"));
    return pattern.match(entry).captured(1);
}

class RealDialogs final : public UserDialogs {
public:
    void message(QWidget* parent, const QString& text) override {
        box(QMessageBox::Information, parent, text);
    }
    void closeMessage() override {
        if (open_)
            open_->done(QMessageBox::Ok);
    }
    void error(QWidget* parent, const QString& text) override {
        box(QMessageBox::Critical, parent, text);
    }
    QString openFileName(QWidget* parent, const QString& filter) override {
        return fileName(parent, filter, QFileDialog::AcceptOpen);
    }
    QString saveFileName(QWidget* parent, const QString& filter) override {
        return fileName(parent, filter, QFileDialog::AcceptSave);
    }
    bool portSetup(QWidget* parent, PortSettings& settings, PortProber* prober) override {
        const Open open;
        PortSetupDialog dialog(settings, parent, prober);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        settings = dialog.settings();
        return true;
    }

private:
    // A box with an OK button that closeMessage() can close.
    void box(QMessageBox::Icon icon, QWidget* parent, const QString& text) {
        const Open open;
        QMessageBox box(icon, caption(), text, QMessageBox::Ok, parent);
        const QPointer<QMessageBox> outer = open_;
        open_ = &box;
        box.exec();
        open_ = outer;
    }
    static QString fileName(QWidget* parent, const QString& filter, QFileDialog::AcceptMode mode) {
        const Open open;
        // The typed name is taken as it is, even when no such file exists: opening it then
        // reports the failure in the program's own words. A save onto an existing file is asked
        // about by chooseFileToSave, once the extension has been added to the name.
        QFileDialog dialog(parent, QString(), QString(), qtFileFilter(filter));
        dialog.setAcceptMode(mode);
        dialog.setFileMode(QFileDialog::AnyFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        // The filter's entry shows its own text only, as the program words it.
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        if (mode == QFileDialog::AcceptSave) {
            // A name typed without an extension gets the chosen filter's ("mine" is saved as
            // "mine.pct"), so that the open dialogs' filters and kv3ctl find the file again; a
            // name with an extension is kept as typed.
            const auto takeExtension = [&dialog](const QString& chosen) {
                // The dialog may name the entry by its text alone, without its patterns.
                for (const QString& entry : dialog.nameFilters())
                    if (entry == chosen || entry.startsWith(chosen + QStringLiteral(" (")))
                        dialog.setDefaultSuffix(filterExtension(entry));
            };
            takeExtension(dialog.selectedNameFilter());
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, takeExtension);
        }
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return {};
        return dialog.selectedFiles().constFirst();
    }

    QPointer<QMessageBox> open_; // the innermost information box that is open
};

RealDialogs realDialogs;
UserDialogs* installed = nullptr;

int dialogsOpen = 0;
std::vector<std::pair<QPointer<QObject>, std::function<void()>>> waitingForNone;

} // namespace

KeepChanges askAboutChanges(QWidget* parent, const QString& question) {
    QStringList answers;
    for (const char* answer : commonTexts::kYesNoCancel)
        answers << commonTexts::text(answer);
    switch (UserDialogs::current().choose(parent, question, answers)) {
    case 0:
        return KeepChanges::Yes;
    case 1:
        return KeepChanges::No;
    default:
        return KeepChanges::Cancel;
    }
}

QString chooseFileToSave(QWidget* parent, const QString& filter) {
    const QString path = UserDialogs::current().saveFileName(parent, filter);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        return path; // nothing to replace; a folder, FIFO or device is refused by the save itself
    const QStringList answers = {commonTexts::text(commonTexts::kYesNoCancel[0]),
                                 commonTexts::text(commonTexts::kYesNoCancel[1])};
    const QString question =
        commonTexts::text(commonTexts::kReplaceFile).arg(QDir::toNativeSeparators(path));
    return UserDialogs::current().choose(parent, question, answers) == 0 ? path : QString();
}

bool UserDialogs::openInBrowser(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

int UserDialogs::choose(QWidget* parent, const QString& text, const QStringList& buttons,
                        int defaultButton) {
    const Open open;
    QMessageBox box(QMessageBox::Question, caption(), text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> added;
    for (const QString& label : buttons)
        added << box.addButton(label, QMessageBox::AcceptRole);
    if (added.isEmpty())
        return -1;
    box.setDefaultButton(
        qobject_cast<QPushButton*>(added.value(defaultButton, added.constFirst())));
    box.setEscapeButton(added.constLast());
    box.exec();
    const int index = int(added.indexOf(box.clickedButton()));
    return index >= 0 ? index : int(added.size()) - 1;
}

int UserDialogs::chooseItem(QWidget* parent, const QString& text, const QStringList& items) {
    const Open open;
    QDialog dialog(parent);
    dialog.setWindowTitle(caption());
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(text, &dialog);
    auto* list = new QListWidget(&dialog);
    list->addItems(items);
    list->setCurrentRow(0);
    label->setBuddy(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    layout->addWidget(label);
    layout->addWidget(list);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QObject::connect(list, &QListWidget::itemActivated, &dialog, &QDialog::accept);
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!items.isEmpty());
    if (dialog.exec() != QDialog::Accepted)
        return -1;
    return list->currentRow();
}

UserDialogs& UserDialogs::current() {
    return installed ? *installed : realDialogs;
}

void UserDialogs::install(UserDialogs* dialogs) {
    installed = dialogs;
}

UserDialogs::Open::Open() {
    ++dialogsOpen;
}

UserDialogs::Open::~Open() {
    if (--dialogsOpen > 0)
        return;
    // Posted, not run here: the code that opened the dialog finishes first, and what it asks
    // for joins the waiting boxes behind those asked for while the dialog was open.
    for (auto& [context, then] : std::exchange(waitingForNone, {}))
        if (context)
            QTimer::singleShot(0, context, std::move(then));
}

bool UserDialogs::anyOpen() {
    return dialogsOpen > 0;
}

void UserDialogs::whenNoneOpen(QObject* context, std::function<void()> then) {
    if (dialogsOpen > 0)
        waitingForNone.emplace_back(context, std::move(then));
    else
        QTimer::singleShot(0, context, std::move(then));
}

QString qtFileFilter(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString pattern = parts[i + 1];
        pattern.replace(QLatin1Char(';'), QLatin1Char(' '));
        entries << QStringLiteral("%1 (%2)").arg(parts[i], pattern);
    }
    return entries.join(QStringLiteral(";;"));
}

} // namespace kv3
