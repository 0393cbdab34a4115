#pragma once

#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace kv3 {

// The drawn pictures of the windows (the jumper pictures, the editor's icon), kept in the tree
// as SVG and built into the programs' resources by kv3_add_pictures() (common/widgets'
// CMakeLists). `name` is the resource without its ending (":/pictures/jumper256").
// One file per system: Pictures_posix.cpp draws the SVG itself; Pictures_windows.cpp scales a
// PNG made from the SVG at build time (the Windows build has no SVG module).

// The picture drawn into `size` (the widget's own pixels) at the screen's `ratio`, its shape
// kept and centred, transparent around it; a null pixmap when there is no such picture.
QPixmap drawPicture(const QString& name, const QSize& size, qreal ratio);

// The picture as a program's icon, drawn square at each of the usual icon sizes.
QIcon pictureIcon(const QString& name);

} // namespace kv3
