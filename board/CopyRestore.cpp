/*
 * Loads a kept copy for display, or sends a loaded record to the board. choose() finishes before
 * it returns, while write() parks the loaded result in `result_` until RecordWrite ends and
 * written() adds the outcome. Both report through ended().
 */
#include "CopyRestore.h"

namespace kv3 {

CopyRestore::CopyRestore(BoardConnection& connection, QObject* parent)
    : QObject(parent), write_(connection) {
    connect(&write_, &RecordWrite::changesKnown, this, &CopyRestore::changesKnown);
    connect(&write_, &RecordWrite::ended, this, &CopyRestore::written);
}

CopyRestore::~CopyRestore() = default;

// The chooser is not called when there are no copies, and an index outside the list counts as
// cancelled.
void CopyRestore::choose(const Chooser& choose, const ConfigBackups& store) {
    const std::vector<ConfigBackups::Entry> copies = store.list();
    Result result;
    if (copies.empty()) {
        result.end = End::NoCopies;
    } else if (const int chosen = choose(copies); chosen < 0 || chosen >= int(copies.size())) {
        result.end = End::Cancelled;
    } else {
        result = load(copies[std::size_t(chosen)].path);
    }
    emit ended(result);
}

CopyRestore::Result CopyRestore::load(const QString& path) {
    Result result;
    result.path = path;
    const ConfigFile::Parsed parsed = ConfigFile::read(path);
    // On failure `record` stays all zeros, so callers must check `end` before using it.
    if (!parsed.record) {
        result.end = End::Unreadable;
        result.message = parsed.error;
        return result;
    }
    result.record = *parsed.record;
    result.notice = parsed.notice;
    result.rawFields = ConfigFile::rawFields(*parsed.record);
    return result;
}

bool CopyRestore::write(const Result& loaded, bool dryRun, bool verify) {
    // Checked before `result_` is touched, so a second call cannot replace the result of the write
    // under way.
    if (write_.running())
        return false;
    // Stored before start(), which can end the write before it returns.
    result_ = loaded;
    return write_.start(loaded.record, dryRun, verify);
}

void CopyRestore::written(const RecordWrite::Result& w) {
    result_.end = End::Written;
    result_.write = w;
    // Written and read back the same, or there already: the board holds the copy again.
    const bool held = w.end == RecordWrite::End::Unchanged ||
                      (w.end == RecordWrite::End::Done && w.check.verified);
    // A write that failed or was not verified leaves the copy held.
    if (held && !result_.path.isEmpty())
        ConfigBackups().release(result_.path);
    emit ended(result_);
}

} // namespace kv3
