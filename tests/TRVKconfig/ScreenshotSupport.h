#pragma once

// What the editor's screenshot tools share: the window shown as a user sees it, with a slot
// chosen, and a picture of a widget saved to a file.

#include "EditorWindow.h"
#include "TestSupport.h"

#include <QListWidget>
#include <QString>
#include <QWidget>
#include <cstdio>

namespace trvktest {

// Saves a picture of `widget` to `file`; false (and said on stderr) when it cannot be written.
inline bool saveGrab(QWidget& widget, const char* file) {
    if (widget.grab().save(QString::fromLocal8Bit(file)))
        return true;
    std::fprintf(stderr, "cannot write %s\n", file);
    return false;
}

// The editor's window, its boxes recorded instead of shown.
struct EditorForPictures {
    RecordingDialogs dialogs; // before the window, which may open a box as it starts
    trvk::EditorWindow form;

    // Shows the window, active, and selects `slot` as the user does; false when it does not
    // come up.
    bool show(int slot) {
        if (!showActive(form))
            return false;
        form.findChild<QListWidget*>(QStringLiteral("ListBox1"))->setCurrentRow(slot);
        return true;
    }
};

} // namespace trvktest
