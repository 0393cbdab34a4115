#pragma once

#include "ImageSet.h"

#include <QImage>
#include <QString>
#include <QStringList>

namespace trvk {

// One sheet of all 66 pictures as the panel shows them, each with its slot's name under it, in
// slot order from left to right and top to bottom.
QImage sheetPicture(const TImageSet& set, const QStringList& names);

// Writes `picture` as PNG beside the file and then puts it in the file's place; an empty string
// when it worked, else the reason.
QString writePng(const QString& path, const QImage& picture);

} // namespace trvk
