#include "UserDialogs.h"

#include <QApplication>
#include <QFileDialog>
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
