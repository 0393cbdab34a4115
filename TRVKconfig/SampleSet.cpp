// trvk_sample_set FILE: writes the sample picture set, every state filled with the fill's
// first choices (the pixel font, centred) and both options on their first items.

#include "ImageSet.h"
#include "StateFill.h"

#include <QDir>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: trvk_sample_set FILE\n");
        return 2;
    }
    const QString path = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(QFileInfo(path).absolutePath());
    trvk::ImageSet set;
    set.images = trvk::fillStates(set.images, trvk::FillSettings{}).images;
    if (trvk::savePictureFile(path, set) != trvk::FileStatus::Ok) {
        std::fprintf(stderr, "trvk_sample_set: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
