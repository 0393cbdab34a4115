#include "WindowHelp.h"

#include "FormControl.h"
#include "Texts.h"

#include <QByteArray>
#include <QLabel>
#include <QWidget>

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

} // namespace

QString helpTip(const QString& text) {
    return QStringLiteral("<p>%1</p>").arg(text.toHtmlEscaped());
}

void showWindowHelp(QWidget& form) {
    for (const Help& help : kHelp)
        for (const QByteArray& name : QByteArray(help.controls).split(' '))
            kv3::formControl<QWidget>(form, name.constData())
                ->setToolTip(helpTip(texts::text(help.text)));
    // A label the form pairs with a field's control shows the control's help.
    for (QLabel* label : form.findChildren<QLabel*>())
        if (const QWidget* buddy = label->buddy())
            label->setToolTip(buddy->toolTip());
}

} // namespace devconfig
