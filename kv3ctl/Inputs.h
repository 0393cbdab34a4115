#pragma once

#include "ConfigFields.h"
#include "CopyRestore.h"
#include "UploadFile.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace kv3ctl {

// Checks of everything the user gives, made before any port is opened: bad input never
// reaches a board. Each returns the message to show (naming the file, the key and what is
// allowed), or nothing when the input is good.

// A picture (.pct) file: a regular file of the one size a picture file has, read whole into
// `bytes`, once.
std::optional<QString> checkPictureFile(const QString& path, QByteArray& bytes);
// A firmware (.kv3) file: opened into `file`, the one opening every board's upload takes it from
// (a regular file of an allowed size, not empty).
std::optional<QString> checkFirmwareFile(const QString& path, kv3::UploadFile& file);

// A configuration file (a kept copy, or any other), read and turned into a record as the board
// library's restore loads it; its `notice` names the keys an older file lacks, which took their
// factory values (empty: none).
std::optional<QString> loadConfigFile(const QString& path, kv3::CopyRestore::Result& loaded);

// `--set NAME=VALUE` in order. A value is refused here when no record could take it; whether
// the board's own record takes it (the format's entries follow the output mode) is known once
// it has been read, and then no byte of the write goes out either.
std::optional<QString> parseChanges(const QStringList& changes,
                                    QList<QPair<QString, QString>>& parsed);

// Where `read -o` writes: not a folder or a device, in a folder that exists.
std::optional<QString> checkOutputFile(const QString& path);

} // namespace kv3ctl
