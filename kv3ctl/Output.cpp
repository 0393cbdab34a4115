/*
 * Keeps one failure reason per standard stream for the whole process. write() records a reason
 * when a write fails, and check() flushes both streams and turns what was kept into a Failure. A
 * later failure leaves the first reason in place.
 */
#include "Output.h"

#include "Console.h"

namespace kv3ctl::output {

namespace {

// The system's words for each stream's first failure.
QString stdoutReason;
QString stderrReason;

QString& reasonOf(std::FILE* stream) {
    return stream == stdout ? stdoutReason : stderrReason;
}

void remember(std::FILE* stream, const QString& why) {
    QString& reason = reasonOf(stream);
    if (reason.isEmpty())
        reason = why;
}

} // namespace

void prepareStandardStreams() {
    kv3::console::prepare();
}

void write(std::FILE* stream, const QByteArray& bytes) {
    QString why;
    if (!kv3::console::write(stream, bytes, &why))
        remember(stream, why);
}

Failure check() {
    Failure f;
    for (std::FILE* stream : {stdout, stderr}) {
        QString why;
        const bool flushed = kv3::console::flush(stream, &why);
        // A write that failed earlier still counts when this flush succeeds.
        if (flushed && reasonOf(stream).isEmpty())
            continue;
        if (!flushed)
            remember(stream, why);
        (stream == stdout ? f.onStdout : f.onStderr) = true;
    }
    // If both streams failed, the text tells of stdout, but both flags are set.
    if (f.onStdout) {
        f.stream = QStringLiteral("stdout");
        f.reason = stdoutReason;
    } else if (f.onStderr) {
        f.stream = QStringLiteral("stderr");
        f.reason = stderrReason;
    }
    return f;
}

} // namespace kv3ctl::output
