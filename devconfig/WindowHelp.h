#pragma once

#include <QString>

class QWidget;

namespace devconfig {

// The tooltips of the window's parts that are no field of the record (the jumper pictures, the
// mux table, the transfer buttons, the version, the lamp, the progress bar), and of the labels
// beside a field's control, which show that field's help. The fields' own controls get theirs
// from the field table (RecordControls). Run again after a change of language.
void showWindowHelp(QWidget& form);

// A tooltip of `text` (a catalogue's text in the language chosen now) as a paragraph, so that a
// long one is wrapped into lines instead of one line across the screen.
QString helpTip(const QString& text);

} // namespace devconfig
