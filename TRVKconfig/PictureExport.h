#pragma once

#include "ImageSet.h"

#include <QIcon>
#include <QImage>
#include <QString>
#include <QStringList>

namespace trvk {

// One sheet of all 66 pictures as the panel shows them, each with its slot's name under it, in
// slot order from left to right and top to bottom.
QImage sheetPicture(const ImageSet& set, const QStringList& names);

// The small picture beside a slot's item: one square of `scale` pixels per LED, lit white on
// the board's green. A blank image is a grey dotted outline instead, so that empty states stand
// out in the column.
QImage thumbnailPicture(const Image& image, int scale);
// The same for the column beside the slot list, sharp on screens of scale 1 to 3.
QIcon thumbnailIcon(const Image& image);

// Writes `picture` as PNG beside the file and then puts it in the file's place; an empty string
// when it worked, else the reason.
QString writePng(const QString& path, const QImage& picture);

} // namespace trvk
