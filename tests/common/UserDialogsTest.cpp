#include "UserDialogs.h"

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
