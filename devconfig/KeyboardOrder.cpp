#include "KeyboardOrder.h"

#include "RadioGroup.h"

#include <QPushButton>

namespace devconfig {

void setKeyboardOrder(QWidget& form) {
    kv3::setTabOrder(
        form,
        QStringLiteral(
            "MCLK1 MCLKI_INVERT I2S_OUT I2S_FORMAT NOS1 NOS2 NOS3 DSD_ONOFF BCK_DSD_ONOFF Out0 "
            "Out0_p Out1 Out1_p Out2 Out2_p Out3 Out3_p Out4 Out4_p Out5 Out6 mux0_1 mux1_1 "
            "mux0_2 mux1_2 mux0_4 mux1_4 mux0_8 mux1_8 Inp0 Inp1 Inp2 Inp3 Inp4 Inp5 Inp6 Inp7 "
            "Inp7_ms MCLKO_INVERT Inp0_onoff DISPLAY_TYPE Button5 Button1 Button6"));
    // The log lies below the visible area: the focus never goes where it cannot be seen.
    if (auto* log = form.findChild<QWidget*>(QStringLiteral("Memo1")))
        log->setFocusPolicy(Qt::NoFocus);
    if (auto* write = form.findChild<QPushButton*>(QStringLiteral("Button5")))
        write->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));
}

} // namespace devconfig
