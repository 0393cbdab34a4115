#include "UserDialogs.h"

#include "BoxQueue.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

TEST(FileFilter, PipeFormBecomesQtForm) {
    struct Case {
        const char* in;
        const char* out;
    } cases[] = {
        {"Прошивка|*.kv3", "Прошивка (*.kv3)"},
        {"Файл изображения (.pct)|*.pct", "Файл изображения (.pct) (*.pct)"},
        {"A|*.a|B|*.b;*.c", "A (*.a);;B (*.b *.c)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kv3::qtFileFilter(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

// The program's file dialogs: an open dialog and a save dialog, each with the program's filter
// text alone, taking a typed name as it is and asking nothing about overwriting (the programs
// report failures in their own words). The dialog is inspected while open, then cancelled.
TEST(FileDialogs, OpenAndSaveAreSetUpAlike) {
    struct Case {
        bool save;
        QFileDialog::AcceptMode mode;
    } cases[] = {{false, QFileDialog::AcceptOpen}, {true, QFileDialog::AcceptSave}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.save ? "save" : "open");
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            seen = true;
            EXPECT_EQ(dialog->acceptMode(), c.mode);
            EXPECT_EQ(dialog->fileMode(), QFileDialog::AnyFile);
            EXPECT_TRUE(dialog->testOption(QFileDialog::DontConfirmOverwrite));
            EXPECT_TRUE(dialog->testOption(QFileDialog::HideNameFilterDetails));
            EXPECT_EQ(dialog->nameFilters(), QStringList{QStringLiteral("Прошивка (*.kv3)")});
            dialog->reject();
        });
        const QString filter = QStringLiteral("Прошивка|*.kv3");
        auto& dialogs = kv3::UserDialogs::current();
        const QString name =
            c.save ? dialogs.saveFileName(nullptr, filter) : dialogs.openFileName(nullptr, filter);
        EXPECT_TRUE(seen);
        EXPECT_TRUE(name.isEmpty()) << "a cancelled dialog names no file";
    }
}

// The real save dialog, a name typed into it and accepted: a name without an extension gets the
// chosen entry's, one with an extension is kept as typed.
TEST(FileDialogs, SaveAddsTheChosenFiltersExtensionToABareName) {
    const QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct Case {
        const char* filter;
        int entry; // the filter entry chosen in the dialog
        const char* typed;
        const char* saved;
    } cases[] = {
        {"Файл изображений (*.pct)|*.pct", 0, "mine", "mine.pct"},
        {"Конфигурация (*.json)|*.json", 0, "mine", "mine.json"},
        {"Изображение PNG (*.png)|*.png", 0, "sheet", "sheet.png"},
        {"Файл изображений (*.pct)|*.pct", 0, "mine.v2", "mine.v2"},
        {"Файл изображений (*.pct)|*.pct", 0, "mine.PCT", "mine.PCT"},
        {"A|*.a|B|*.b", 1, "mine", "mine.b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            dialog->setDirectory(dir.path());
            dialog->selectNameFilter(dialog->nameFilters().at(c.entry));
            emit dialog->filterSelected(dialog->selectedNameFilter());
            dialog->selectFile(QString::fromUtf8(c.typed));
            static_cast<QDialog*>(dialog)->accept(); // the user presses "Save"
        });
        const QString name =
            kv3::UserDialogs::current().saveFileName(nullptr, QString::fromUtf8(c.filter));
        EXPECT_EQ(name, QDir(dir.path()).filePath(QString::fromUtf8(c.saved)));
    }
}

// The real list to choose from: the entries under the text, the first one current; the entry
// the user picks is answered by its index, Cancel by -1, and an empty list cannot be accepted.
TEST(ListDialog, AnswersWithTheChosenEntry) {
    const QStringList three = {QStringLiteral("2026-12-17   14:05:33   V1.1"),
                               QStringLiteral("2026-12-16   09:00:00   V1.0"),
                               QStringLiteral("2026-12-01   23:59:59   0x2A")};
    struct Case {
        const char* name;
        QStringList items;
        int row;     // the entry the user selects; -1: none
        bool accept; // OK, else Cancel
        int answer;
    } cases[] = {
        {"the second", three, 1, true, 1},
        {"the first as shown", three, -1, true, 0},
        {"cancelled", three, 2, false, -1},
        {"empty", {}, -1, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool seen = false;
        QTimer::singleShot(0, [&] {
            QWidget* dialog = QApplication::activeModalWidget();
            ASSERT_NE(dialog, nullptr);
            seen = true;
            auto* list = dialog->findChild<QListWidget*>();
            auto* label = dialog->findChild<QLabel*>();
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            ASSERT_TRUE(list && label && buttons);
            EXPECT_EQ(label->text(), QStringLiteral("Копии:"));
            ASSERT_EQ(list->count(), c.items.size());
            for (int i = 0; i < list->count(); ++i)
                EXPECT_EQ(list->item(i)->text(), c.items[i]);
            if (c.row >= 0)
                list->setCurrentRow(c.row);
            QPushButton* ok = buttons->button(QDialogButtonBox::Ok);
            EXPECT_EQ(ok->isEnabled(), !c.items.isEmpty());
            if (c.accept && ok->isEnabled())
                ok->click();
            else
                buttons->button(QDialogButtonBox::Cancel)->click();
        });
        EXPECT_EQ(
            kv3::UserDialogs::current().chooseItem(nullptr, QStringLiteral("Копии:"), c.items),
            c.answer);
        EXPECT_TRUE(seen);
    }
}

// A box asked for while a dialog is open (here the real file dialog) waits until the dialog
// has closed, then opens in its turn, in the order the boxes were asked for. Any message box
// that opens is closed at once and noted with whether the file dialog was still open.
TEST(BoxQueue, ABoxAskedForWhileADialogIsOpenWaitsForItsEnd) {
    QWidget window;
    kv3::BoxQueue boxes(&window);
    QPointer<QFileDialog> fileDialog;
    QStringList events;
    QTimer closer;
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            events << box->text() + (fileDialog ? QStringLiteral(" inside the dialog")
                                                : QStringLiteral(" after the dialog"));
            box->accept();
        }
    });
    closer.start(5);
    QTimer::singleShot(0, [&] {
        fileDialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_FALSE(fileDialog.isNull());
        boxes.show(kv3::BoxQueue::Kind::Message, QStringLiteral("первый"));
        boxes.show(kv3::BoxQueue::Kind::Error, QStringLiteral("второй"));
        events << QStringLiteral("asked");
        fileDialog->reject();
    });
    (void)kv3::UserDialogs::current().openFileName(&window, QStringLiteral("Прошивка|*.kv3"));
    events << QStringLiteral("dialog closed");
    // Asked for after the dialog: behind the two that waited.
    boxes.show(kv3::BoxQueue::Kind::Message, QStringLiteral("третий"));
    QElapsedTimer waited;
    waited.start();
    while (events.size() < 5 && waited.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_EQ(events, (QStringList{"asked", "dialog closed", "первый after the dialog",
                                   "второй after the dialog", "третий after the dialog"}));
    EXPECT_FALSE(kv3::UserDialogs::anyOpen());
}
