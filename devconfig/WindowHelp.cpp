#include "WindowHelp.h"

#include "ConfigFields.h"
#include "FormControl.h"
#include "Texts.h"

#include <QByteArray>
#include <QWidget>

#include <cstring>

namespace devconfig {

namespace {

struct Help {
    const char* controls; // object names, separated by spaces
    const char* text;     // a text of the catalogue
};

constexpr Help kHelp[] = {
    {"Image256 Image384 Image512", texts::kHelpJumpers},
    {"MuxColumn0 MuxColumn1 MuxRow0 MuxRow1 MuxRow2 MuxRow3 LabelRate1 LabelRate2 LabelRate4 "
     "LabelRate8 NoteFrame LabelNote",
     texts::kHelpMuxTable},
    {"Button5", texts::kHelpWrite},
    {"Button1", texts::kHelpSendPictures},
    {"Button6", texts::kHelpSendFirmware},
    {"Bevel8 ProgVersion", texts::kHelpVersion},
    {"ComLed2 Label23", texts::kHelpLamp},
    {"ProgressBar1", texts::kHelpProgress},
};

// The labels that name a field's control beside it: the label, then the control.
constexpr const char* kFieldLabels[][2] = {
    {"LabelMclkiInvert", "MCLKI_INVERT"},
    {"LabelBckDsd", "BCK_DSD_ONOFF"},
    {"LabelMclkoInvert", "MCLKO_INVERT"},
    {"LabelAux", "Inp7_ms"},
    {"LabelUsbPower", "Inp0_onoff"},
    {"LabelResetNorm", "Out0"},
    {"LabelMutePlay", "Out1"},
    {"LabelPcmDsd", "Out2"},
    {"LabelConnect", "Out3"},
    {"LabelX44X48", "Out4"},
    {"LabelMux0", "Out5"},
    {"LabelMux1", "Out6"},
    {"LabelPosition1", "Inp0"},
    {"LabelPosition2", "Inp1"},
    {"LabelPosition3", "Inp2"},
    {"LabelPosition4", "Inp3"},
    {"LabelPosition5", "Inp4"},
    {"LabelPosition6", "Inp5"},
    {"LabelPosition7", "Inp6"},
    {"LabelPosition8", "Inp7"},
};

} // namespace

QString helpTip(const QString& text) {
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

void showWindowHelp(QWidget& form) {
    for (const Help& help : kHelp)
        for (const QByteArray& name : QByteArray(help.controls).split(' '))
            kv3::formControl<QWidget>(form, name.constData())
                ->setToolTip(helpTip(texts::text(help.text)));
    for (const auto& [label, control] : kFieldLabels)
        for (const kv3::Field& f : kv3::kFields)
            if (std::strcmp(f.control, control) == 0)
                kv3::formControl<QWidget>(form, label)
                    ->setToolTip(helpTip(kv3::texts::text(f.help)));
}

} // namespace devconfig
