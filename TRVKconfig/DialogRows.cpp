/*
 * Builds three pieces that dialogs have in common: a row of radio buttons, a font list and an
 * OK/Cancel box. Each function makes its widgets as children of the parent it is given, so Qt
 * deletes them with it, and leaves the caller to read the result.
 */
#include "DialogRows.h"

#include "CommonTexts.h"
#include "Texts.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace trvk {

using texts::text;

QButtonGroup* choiceRow(QWidget* parent, QHBoxLayout* row,
                        std::initializer_list<std::pair<const char*, const char*>> choices) {
    // No button is checked here, so checkedId() is -1 until the caller or the user chooses one.
    auto* group = new QButtonGroup(parent);
    int id = 0;
    for (const auto& [name, caption] : choices) {
        auto* button = new QRadioButton(text(caption), parent);
        button->setObjectName(QString::fromLatin1(name));
        group->addButton(button, id++);
        row->addWidget(button);
    }
    row->addStretch();
    return group;
}

QComboBox* fontChoice(QWidget* parent, const QString& family) {
    auto* font = new QComboBox(parent);
    font->addItem(text(texts::PixelFontItem), QString());
    for (const QString& name : QFontDatabase::families())
        font->addItem(name, name);
    // findData() gives -1 for a family this platform lacks; max() turns that into 0, the pixel
    // font.
    font->setCurrentIndex(std::max(0, font->findData(family)));
    return font;
}

QDialogButtonBox* okCancelButtons(QDialog* dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    // Without this the standard buttons would carry the captions Qt itself supplies.
    buttons->button(QDialogButtonBox::Ok)->setText(text(texts::OkButton));
    buttons->button(QDialogButtonBox::Cancel)->setText(kv3::commonTexts::text(kv3::commonTexts::kCancel));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

} // namespace trvk
