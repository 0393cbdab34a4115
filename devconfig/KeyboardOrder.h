#pragma once

class QWidget;

namespace devconfig {

// The keyboard's way through the configurator's form: column by column as the window reads
// (left, the DAC output, the DAC lines, the selector, then the lower part), each option group
// one stop with the arrows inside it, no stop outside the visible area, and a shortcut for "Обновить конфиг" (Ctrl+U).
void setKeyboardOrder(QWidget& form);

} // namespace devconfig
