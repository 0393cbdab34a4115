/*
 * Works out a narrower arrangement of the window's client area and applies it. Narrow only
 * calculates, from the controls' present geometry and the client's minimum size: clientSizeAt
 * returns its size, ledPitchFor tries pitches until a size fits, and arrangeClient moves the
 * controls to its places. Since arrangeClient overwrites the geometry and the minimum size that
 * Narrow reads, sizes have to be asked for before it runs. widthForClient stands apart and takes
 * its width from the screen, not from the controls.
 */
#include "NarrowLayout.h"

#include "FormControl.h"
#include "LedPanel.h"
#include "PanelGeometry.h"

#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <cmath>

namespace trvk {

namespace {

constexpr int DesignedPitch = panel::LedPitch;

template <typename T = QWidget> T* child(const QWidget& client, const char* name) {
    return kv3::formControl<T>(client, name);
}

QRect placeOf(const QWidget& client, const char* name) {
    return child(client, name)->geometry();
}

// The narrow layout at `pitch`, worked out from the designed one.
struct Narrow {
    Narrow(const QWidget& client, int pitch) {
        const QRect panel = placeOf(client, "Shape1");
        const QRect list = placeOf(client, "ListBox1");
        const QRect pictures = placeOf(client, "SlotThumbnails");
        const QRect buttons = placeOf(client, "Button3");
        const QRect option1 = placeOf(client, "ComboBox1");
        const QRect option2 = placeOf(client, "ComboBox2");
        const int margin = panel.x();
        const double scale = double(pitch) / DesignedPitch;
        // Rounded up so that a fraction of a pixel is never cut off the board: at pitch 12 a panel
        // 225 high comes to 112.5 and takes 113.
        board = QRect(panel.topLeft(), QSize(int(std::ceil(panel.width() * scale)),
                                             int(std::ceil(panel.height() * scale))));
        listAt = QPoint(board.x() + board.width() + (list.x() - panel.x() - panel.width()),
                        list.y());
        picturesAt = QPoint(listAt.x() + (pictures.x() - list.x()), pictures.y());
        // Keeps the designed gap between panel and buttons. With the panel at y 8 and 225 high and
        // the buttons at y 241 the gap is 8; a board 113 high ends at 121, so the buttons belong
        // at 129 and this is -112.
        buttonsDown = board.y() + board.height() + (buttons.y() - panel.y() - panel.height()) -
                      buttons.y();
        const int lineGap = margin;
        option1At = QPoint(margin, buttons.y() + buttonsDown + buttons.height() + lineGap);
        option2At = QPoint(margin, option1At.y() + option1.height() + lineGap);
        // The column of pictures, where it is shown, is the rightmost control; else the list.
        const bool withPictures = !child(client, "SlotThumbnails")->isHidden();
        const QSize designed = client.minimumSize();
        const int rightEdge =
            withPictures ? pictures.x() + pictures.width() : list.x() + list.width();
        const int rightMargin = designed.width() - rightEdge;
        const int narrowRightEdge = withPictures ? picturesAt.x() + pictures.width()
                                                 : listAt.x() + list.width();
        // The height never drops below the designed one, even where the smaller board leaves room;
        // it grows only when the second option list would not fit.
        size = QSize(narrowRightEdge + rightMargin,
                     std::max(designed.height(), option2At.y() + option2.height() + margin));
    }

    QRect board;
    QPoint listAt, picturesAt, option1At, option2At;
    int buttonsDown; // how far the line of buttons moves up (less than 0) or down
    QSize size;
};

} // namespace

int ledPitchFor(const QWidget& client, int width) {
    if (width >= clientSizeAt(client, DesignedPitch).width())
        return DesignedPitch;
    // Tries 21, 18 and 15. The 12 below is returned without being measured, so at that pitch the
    // client area may still be wider than `width`.
    for (int pitch = 21; pitch > 12; pitch -= 3)
        if (clientSizeAt(client, pitch).width() <= width)
            return pitch;
    return 12;
}

QSize clientSizeAt(const QWidget& client, int pitch) {
    return pitch == DesignedPitch ? client.minimumSize() : Narrow(client, pitch).size;
}

void arrangeClient(QWidget& client, int pitch) {
    if (pitch == DesignedPitch)
        return;
    // Taken before the first move: every place below comes from the designed geometry, which the
    // moves destroy.
    const Narrow narrow(client, pitch);
    auto* ledPanel = child<LedPanel>(client, "Shape1");
    ledPanel->setScale(double(pitch) / DesignedPitch);
    ledPanel->setGeometry(narrow.board);
    child(client, "ListBox1")->move(narrow.listAt);
    child(client, "SlotThumbnails")->move(narrow.picturesAt);
    // The buttons keep their places along their line; the option lists go below them.
    for (const char* name : {"Button3", "Bevel1", "Label1", "Button1", "Button2"}) {
        QWidget* control = child(client, name);
        control->move(control->x(), control->y() + narrow.buttonsDown);
    }
    child(client, "ComboBox1")->move(narrow.option1At);
    child(client, "ComboBox2")->move(narrow.option2At);
    client.setMinimumSize(narrow.size);
}

int widthForClient(const QWidget& window, int designed) {
    constexpr int FrameAllowance = 16;
    const QScreen* screen = window.screen();
    if (!screen)
        return designed;
    const QWindow* handle = window.windowHandle();
    // A window without a native handle has no margins to report; the zeros then lose to
    // FrameAllowance in the max below.
    const QMargins frame = handle ? handle->frameMargins() : QMargins();
    return screen->availableGeometry().width() -
           std::max(frame.left() + frame.right(), FrameAllowance);
}

} // namespace trvk
