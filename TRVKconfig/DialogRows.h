#pragma once

#include <QString>

#include <initializer_list>
#include <utility>

class QButtonGroup;
class QComboBox;
class QDialog;
class QDialogButtonBox;
class QHBoxLayout;
class QWidget;

namespace trvk {

// The parts the editor's dialogs share.

// A row of radio buttons, one for each (object name, catalogue text), numbered from 0 in
// their order, with the room after them left empty.
QButtonGroup* choiceRow(QWidget* parent, QHBoxLayout* row,
                        std::initializer_list<std::pair<const char*, const char*>> choices);
// The font list: the pixel font first, then every family the platform has; `family` (empty:
// the pixel font) is chosen.
QComboBox* fontChoice(QWidget* parent, const QString& family);
// "OK" and "Отмена", accepting and rejecting `dialog`.
QDialogButtonBox* okCancelButtons(QDialog* dialog);

} // namespace trvk
