#pragma once

#include "BoardEvents.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QFile;

namespace kv3 {

// A file chosen to go up to the board, firmware or pictures. It is opened when it is chosen:
// only a regular file (a FIFO would hold the program in the open for good), no larger than the
// protocol's length field allows. It stays open until its upload is complete or the board is let
// go, and is read whole when its upload starts, so that the board is told exactly the number of
// bytes it will be sent, and a file that changes meanwhile cannot stall the transfer halfway.
// A copy shares the open file: a file checked once goes up to every board it is given to.
class UploadFile {
public:
    enum class Kind { Firmware, Pictures };

    explicit UploadFile(Kind kind);
    ~UploadFile();
    UploadFile(const UploadFile&);
    UploadFile& operator=(const UploadFile&);

    // What an open found, for a face that words a refusal itself (kv3ctl).
    struct Opening {
        enum class Refused { No, Unopenable, TooLarge };
        Refused refused = Refused::No;
        QString reason;        // Unopenable: what the system said
        std::int64_t size = 0; // the file's size, when it opened
    };
    // A failed open keeps the file opened before; `failText` is its refusal.
    RequestOutcome open(const QString& path, const QString& failText, Opening* found = nullptr);
    Kind kind() const { return kind_; }
    bool isOpen() const { return bool(file_); }
    // Where the open file lies (as chosen) and how large it is now; none when closed.
    std::optional<OpenFile> info() const;
    void close();
    // The file's bytes as they are now. A file grown past the limit, or that no longer reads
    // whole, is closed, and `refusal` says why.
    std::optional<QByteArray> readWhole(QString& refusal);

private:
    Kind kind_;
    std::shared_ptr<QFile> file_;
    // The path as chosen: a file opened on its descriptor does not keep its name.
    QString path_;
};

} // namespace kv3
