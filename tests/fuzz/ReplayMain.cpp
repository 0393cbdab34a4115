// Feeds every file of the given corpus folders (or files) to the fuzz target once, so that the
// normal build checks the seeds and every input the fuzzer ever saved, in seconds.
#include "FuzzTarget.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

int main(int argc, char** argv) {
    LLVMFuzzerInitialize(&argc, &argv);
    int replayed = 0;
    for (int i = 1; i < argc; ++i) {
        const QString name = QFile::decodeName(argv[i]);
        QStringList files;
        if (QFileInfo(name).isDir()) {
            for (const QFileInfo& info : QDir(name).entryInfoList(QDir::Files, QDir::Name))
                files << info.filePath();
        } else {
            files << name;
        }
        for (const QString& path : files) {
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(path));
                return 1;
            }
            const QByteArray input = file.readAll();
            std::printf("%s (%lld bytes)\n", qPrintable(path),
                        static_cast<long long>(input.size()));
            std::fflush(stdout);
            LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(input.constData()),
                                   std::size_t(input.size()));
            ++replayed;
        }
    }
    std::printf("replayed %d inputs\n", replayed);
    // No input means nothing was checked.
    return replayed > 0 ? 0 : 1;
}
