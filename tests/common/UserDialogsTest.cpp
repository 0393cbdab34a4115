#include "UserDialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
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
