/*
 * Words the questions put to the user around a firmware upload and keeps the names of the opened
 * files in the status bar. Before an upload, askBeforeFirmware builds one question from the plan
 * and turns the number of the chosen button into a BeforeFirmware value. After it, afterFirmware
 * turns the result into texts and returns them without opening a box. showLoadedFiles stands apart
 * from both and finds its label again by object name, so nothing is remembered here between calls.
 */
#include "FirmwareDialogs.h"

#include "BoardTexts.h"
#include "CommonTexts.h"
#include "ConfigFile.h"
#include "Texts.h"
#include "TransferEstimate.h"
#include "UserDialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

namespace devconfig {

namespace {

// The fields a question names one by one; the rest are counted.
constexpr int kNamedFields = 10;
// The loaded files' names take at most this much of the status line; the tooltip has them whole.
constexpr int kLoadedFilesWidth = 300;

// A field by its key: what the window calls it.
QString fieldLabel(const QString& key) {
    for (const kv3::Field& field : kv3::kFields)
        if (key == QLatin1String(field.key))
            return kv3::texts::text(field.label);
    // A key that matches no field is shown as it is, so the line still says what changed.
    return key;
}

// Each field the new firmware changed, "field: before → after", one a line, as kv3ctl lists
// them (there by key).
QString changedFields(const kv3::ConfigRecord& before, const kv3::ConfigRecord& after) {
    const QList<kv3::ConfigFile::Change> changes = kv3::ConfigFile::changes(before, after);
    QStringList lines;
    for (const kv3::ConfigFile::Change& c : changes) {
        if (lines.size() == kNamedFields)
            break;
        // The three-argument arg() fills all places in one pass, so a percent sign inside a value
        // is not taken for a placeholder.
        lines << kv3::texts::text(kv3::texts::kChangeLine)
                     .arg(fieldLabel(c.key), kv3::ConfigFile::valueText(c.key, c.before),
                          kv3::ConfigFile::valueText(c.key, c.after));
    }
    QString named = lines.join(QLatin1Char('\n'));
    // The number passed is the total, not the remainder: 13 changes give ten lines and the number
    // 13. Exactly ten changes are all listed and get no such ending.
    if (changes.size() > kNamedFields)
        named = texts::text(texts::kMoreFields).arg(named).arg(changes.size());
    return named;
}

} // namespace

QString sizeText(std::int64_t bytes) {
    // Kilobytes are decimal here: 999 stays in bytes, 1234 is shown with one decimal, and 12500 is
    // 12.5, rounded to 13.
    if (bytes < 1000)
        return texts::text(texts::kBytes).arg(bytes);
    const double kilobytes = double(bytes) / 1000;
    const QString number =
        kilobytes < 10 ? kv3::oneDecimal(kilobytes) : QString::number(qRound64(kilobytes));
    return texts::text(texts::kKilobytes).arg(number);
}

QString firmwareQuestion(const kv3::FirmwareUpdate::Plan& plan) {
    return texts::text(texts::kConfirmFirmware)
        .arg(QFileInfo(plan.file.path).fileName(), sizeText(plan.file.size),
             kv3::versionName(plan.boardVersion));
}

BeforeFirmware askBeforeFirmware(QWidget* parent, const kv3::FirmwareUpdate::Plan& plan,
                                 bool editsWait) {
    const QString cancel = kv3::commonTexts::text(kv3::commonTexts::kCancel);
    QString question =
        firmwareQuestion(plan) + QLatin1Char('\n') +
        texts::text(plan.keepsCopy ? texts::kCopyBeforeFirmware : texts::kNoCopyBeforeFirmware);
    if (!editsWait) {
        const QStringList buttons{texts::text(texts::kEditsWrite), cancel};
        // The last argument is the position of cancel in the list and must move with it. Any
        // answer other than 0 means no upload.
        const int answer = kv3::UserDialogs::current().choose(parent, question, buttons, 1);
        return answer == 0 ? BeforeFirmware::Upload : BeforeFirmware::Cancel;
    }
    // One box: the firmware, then what becomes of the changes; each answer but "Отмена" sends it.
    question += QStringLiteral("\n\n") + texts::text(texts::kEditsBeforeFirmware);
    const QStringList buttons{texts::text(texts::kEditsWrite), texts::text(texts::kEditsKeep),
                              texts::text(texts::kEditsDrop), cancel};
    // The cases are positions in the button list above, so a reordered list needs reordered cases.
    // An unexpected number counts as cancel.
    switch (kv3::UserDialogs::current().choose(parent, question, buttons, 3)) {
    case 0:
        return BeforeFirmware::WriteEditsFirst;
    case 1:
        return BeforeFirmware::KeepEdits;
    case 2:
        return BeforeFirmware::DropEdits;
    default:
        return BeforeFirmware::Cancel;
    }
}

AfterFirmware afterFirmware(const kv3::FirmwareUpdate::Result& r) {
    using Record = kv3::FirmwareUpdate::Record;
    AfterFirmware after;
    // This also guards the dereferences of newVersion below; an upload that did not finish gets no
    // texts at all.
    if (r.end != kv3::FirmwareUpdate::End::Done || !r.newVersion)
        return after;
    after.line = texts::text(texts::kAfterFirmwareLine)
                     .arg(kv3::versionName(*r.newVersion), kv3::versionName(r.oldVersion));
    const char* record = nullptr;
    // Unknown leaves the pointer null, and the status line then names the versions only.
    switch (r.record) {
    case Record::Unknown:
        break;
    case Record::Kept:
        record = texts::kLineRecordKept;
        break;
    case Record::Changed:
        record = texts::kLineRecordChanged;
        break;
    case Record::Erased:
        record = texts::kLineRecordErased;
        break;
    case Record::Restored:
        record = texts::kLineRecordRestored;
        break;
    case Record::NotRestored:
        record = texts::kLineRecordNotRestored;
        break;
    }
    if (record)
        after.line += QStringLiteral("; ") + texts::text(record);

    const QString version = r.versionNotNewer() ? texts::text(texts::kVersionNotNewer)
                                                      .arg(kv3::versionName(*r.newVersion),
                                                           kv3::versionName(r.oldVersion))
                                                : QString();
    // The copy can be offered back only if one was taken. The version remark then becomes the
    // first line of that question; otherwise it is the warning, empty when there is nothing to
    // remark. Question and warning are never both set.
    if (r.recordLost() && r.copy) {
        QStringList parts;
        if (!version.isEmpty())
            parts << version;
        // An erased record has no fields worth comparing; otherwise the copy is compared with the
        // record found afterwards.
        parts << (r.record == Record::Erased ? texts::text(texts::kFirmwareErasedRecord)
                                             : texts::text(texts::kFirmwareChangedFields)
                                                   .arg(changedFields(*r.copy, r.after)));
        parts << texts::text(texts::kCopyKeptAt).arg(QDir::toNativeSeparators(r.copyPath));
        after.question = parts.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                         texts::text(texts::kWriteCopyBack);
    } else {
        after.warning = version;
    }
    return after;
}

void showLoadedFiles(QMainWindow& window, const std::optional<kv3::OpenFile>& firmware,
                     const std::optional<kv3::OpenFile>& pictures) {
    QStatusBar* line = window.statusBar();
    // Both uses of this name must agree, or every call would add another label.
    auto* label = line->findChild<QLabel*>(QStringLiteral("loadedFiles"));
    if (!label) {
        label = new QLabel(line);
        label->setObjectName(QStringLiteral("loadedFiles"));
        label->setMaximumWidth(kLoadedFilesWidth);
        // A permanent widget is not covered by the status bar's temporary messages.
        line->addPermanentWidget(label);
    }
    QStringList names;
    QStringList whole;
    // The pairs hold pointers to the optionals, so *file tests whether a file is open and
    // (*file)-> reaches into it.
    for (const auto& [file, text] : {std::pair{&firmware, texts::kLoadedFirmware},
                                     std::pair{&pictures, texts::kLoadedPictures}}) {
        if (!*file)
            continue;
        names << texts::text(text).arg(QFileInfo((*file)->path).fileName());
        whole << texts::text(text).arg(QStringLiteral("%1 (%2)").arg(
            QDir::toNativeSeparators((*file)->path), sizeText((*file)->size)));
    }
    const QString shown = names.join(QStringLiteral("   "));
    label->setText(label->fontMetrics().elidedText(shown, Qt::ElideMiddle, kLoadedFilesWidth));
    label->setToolTip(whole.join(QLatin1Char('\n')));
    label->setVisible(!names.isEmpty());
}

} // namespace devconfig
