#include "FileCommands.h"

#include "CommonTexts.h"
#include "DataFiles.h"
#include "EditorModel.h"
#include "FormControl.h"
#include "ImportDialog.h"
#include "LedPanel.h"
#include "PictureExport.h"
#include "PreviewBox.h"
#include "Texts.h"
#include "UserDialogs.h"

#include <QAction>
#include <QFileInfo>
#include <QImageReader>
#include <QMainWindow>
#include <QMenu>
#include <QShortcut>
#include <QStandardPaths>

#include <algorithm>

namespace trvk {

namespace {

using texts::text;

// The sample set: installed beside the program, else in the data folders (kv3-tools/ in each).
QString samplePath() {
    const QString name = QStringLiteral("sample.pct");
    const QString beside = kv3::installedFile(name);
    if (QFileInfo(beside).isFile())
        return beside;
    const QString located = QStandardPaths::locate(QStandardPaths::GenericDataLocation,
                                                   kv3::dataFolderName() + QLatin1Char('/') + name);
    // Named even when missing, so that opening it says so as for any file.
    return located.isEmpty() ? beside : located;
}

bool isSampleSet(const QString& fileName) {
    const QString sample = QFileInfo(samplePath()).canonicalFilePath();
    return !sample.isEmpty() && QFileInfo(fileName).canonicalFilePath() == sample;
}

// The import's filter: the bitmap entry first, the dialog's default, then every format the
// platform reads.
QString importFilter() {
    QStringList patterns;
    for (const QByteArray& format : QImageReader::supportedImageFormats())
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    return text(texts::ImportFilter) + QLatin1Char('|') + text(texts::AnyPictureFilter) +
           QLatin1Char('|') + patterns.join(QLatin1Char(';'));
}

// The labels of the exported sheet, a picture for people to read: in the language the window
// shows.
QStringList sheetSlotNames() {
    QStringList names;
    for (const char* name : texts::SlotNames)
        names << text(name);
    return names;
}

} // namespace

FileCommands::FileCommands(QMainWindow& window, EditorModel& model)
    : QObject(&window), window_(window), model_(model),
      preview_(kv3::formControl<PreviewBox>(window, "PaintBox1")),
      menu_(kv3::formControl<QMenu>(window, "N1")),
      openFile_(kv3::formControl<QAction>(window, "FileOpen1")),
      openSample_(kv3::formControl<QAction>(window, "FileOpenSample")),
      newSet_(kv3::formControl<QAction>(window, "FileNew")),
      saveFileAs_(kv3::formControl<QAction>(window, "FileSaveAs1")),
      importPicture_(kv3::formControl<QAction>(window, "FileOpen2")),
      exportSlot_(kv3::formControl<QAction>(window, "FileExportSlot")),
      exportAll_(kv3::formControl<QAction>(window, "FileExportAll")),
      exit_(kv3::formControl<QAction>(window, "FileExit1")) {
    connectActions();
    connect(&model_, &EditorModel::modifiedChanged, this, &FileCommands::updateTitle);
}

FileCommands::~FileCommands() = default;

void FileCommands::retranslate() {
    updateTitle();
    menu_->setTitle(kv3::commonTexts::text(kv3::commonTexts::kFileMenu));
    openFile_->setText(text(texts::OpenItem));
    openSample_->setText(text(texts::OpenSampleItem));
    newSet_->setText(text(texts::NewItem));
    saveFileAs_->setText(text(texts::SaveItem));
    importPicture_->setText(text(texts::ImportItem));
    exportSlot_->setText(text(texts::ExportSlotItem));
    exportAll_->setText(text(texts::ExportAllItem));
    exit_->setText(kv3::commonTexts::text(kv3::commonTexts::kExitItem));
}

void FileCommands::setEditable(bool editable) {
    for (QAction* action : {openFile_, openSample_, newSet_, importPicture_})
        action->setEnabled(editable);
}

void FileCommands::connectActions() {
    QWidget* const parent = &window_;
    connect(openFile_, &QAction::triggered, this, [this, parent] {
        if (!maybeSave())
            return;
        const QString name =
            kv3::UserDialogs::current().openFileName(parent, text(texts::OpenFilter));
        if (!name.isEmpty())
            openFile(name);
    });
    connect(openSample_, &QAction::triggered, this, [this] {
        if (maybeSave())
            openFile(samplePath());
    });
    connect(newSet_, &QAction::triggered, this, [this] {
        if (maybeSave())
            newSet();
    });
    connect(saveFileAs_, &QAction::triggered, this, [this, parent] {
        const QString name = kv3::chooseFileToSave(parent, text(texts::SaveFilter));
        if (!name.isEmpty())
            saveFileAs(name);
    });
    connect(importPicture_, &QAction::triggered, this, [this, parent] {
        const QString name = kv3::UserDialogs::current().openFileName(parent, importFilter());
        if (!name.isEmpty())
            importFile(name);
    });
    connect(exportSlot_, &QAction::triggered, this, [this, parent] {
        const QString name = kv3::chooseFileToSave(parent, text(texts::PngFilter));
        if (!name.isEmpty())
            exportSlotAccept(name);
    });
    connect(exportAll_, &QAction::triggered, this, [this, parent] {
        const QString name = kv3::chooseFileToSave(parent, text(texts::PngFilter));
        if (!name.isEmpty())
            exportAllAccept(name);
    });
    connect(exit_, &QAction::triggered, &window_, &QWidget::close);
    // Ctrl+Q closes the window as "Выход" does; the item itself shows no key.
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window_);
    quit->setObjectName(QStringLiteral("quitShortcut"));
    connect(quit, &QShortcut::activated, exit_, &QAction::trigger);
}

bool FileCommands::maybeSave() {
    emit aboutToChange();
    if (!model_.isModified())
        return true;
    switch (kv3::askAboutChanges(&window_, text(texts::SaveChangesQuestion))) {
    case kv3::KeepChanges::Yes: { // into the file of the last load or save, else (nothing
                                  // loaded yet, or the sample set) where the user says
        QString name = saveTarget_;
        if (name.isEmpty())
            name = kv3::chooseFileToSave(&window_, text(texts::SaveFilter));
        return !name.isEmpty() && saveFileAs(name);
    }
    case kv3::KeepChanges::No:
        return true;
    case kv3::KeepChanges::Cancel:
        break;
    }
    return false;
}

void FileCommands::updateTitle() {
    const QString mark = model_.isModified() ? text(texts::ModifiedMark) : QString();
    if (fileName_.isEmpty())
        window_.setWindowTitle(text(texts::Caption) + mark);
    else
        window_.setWindowTitle(QFileInfo(fileName_).fileName() + mark +
                               text(texts::TitleSeparator) + text(texts::Caption));
}

void FileCommands::message(const char* utf8) {
    emit told(kv3::BoxQueue::Kind::Message, text(utf8));
}

void FileCommands::openAtStart(const QString& fileName) {
    // Loaded once the event loop runs, so that a failure's box opens over the window. A file
    // that loads shows no box: the title names it. The call waits on the window, whose part this
    // is, as any of its own would.
    QMetaObject::invokeMethod(
        &window_, [this, fileName] { loadFile(fileName); }, Qt::QueuedConnection);
}

void FileCommands::newSet() {
    emit aboutToChange();
    model_.load(ImageSet{});
    emit loaded();
    fileName_.clear();
    saveTarget_.clear();
    updateTitle();
}

void FileCommands::openFile(const QString& fileName) {
    if (loadFile(fileName))
        message(texts::ReadDone);
}

bool FileCommands::loadFile(const QString& fileName) {
    emit aboutToChange();
    ImageSet set = model_.imageSet();
    if (loadPictureFile(fileName, set) != FileStatus::Ok) {
        message(texts::ReadFailed);
        return false;
    }
    model_.load(set);
    emit loaded();
    fileName_ = fileName;
    // The sample set is a starting point: changes to it go where the user says.
    saveTarget_ = isSampleSet(fileName) ? QString() : fileName;
    updateTitle();
    return true;
}

bool FileCommands::saveFileAs(const QString& fileName) {
    emit aboutToChange();
    // The panel is recorded and the options are taken from their boxes once the file is
    // written; a failed save changes nothing.
    const ImageSet written = model_.setToSave();
    const FileStatus status = savePictureFile(fileName, written);
    switch (status) {
    case FileStatus::Ok:
        model_.saved(written);
        fileName_ = fileName;
        saveTarget_ = fileName;
        updateTitle();
        message(texts::WriteDone);
        return true;
    case FileStatus::OpenFailed:
        message(texts::WriteOpenFailed);
        return false;
    case FileStatus::WriteFailed:
        message(texts::WriteFailed);
        return false;
    }
    return false;
}

void FileCommands::importFile(const QString& fileName) {
    emit aboutToChange();
    ImportedPicture picture;
    const PictureImportResult result = importPicture(fileName, picture);
    if (!result.ok) {
        const char* headline = result.bitmap ? texts::ImportFailed : texts::PictureImportFailed;
        emit told(kv3::BoxQueue::Kind::Error, text(headline) + QLatin1Char('\n') + result.error);
        return;
    }
    // A picture larger than the matrix may be fitted to it instead; the exact copy of its
    // corner is offered first.
    const char* nothingLit = texts::ImportNothingLit;
    if (largerThanMatrix(picture.whole)) {
        ImportDialog dialog(picture, fitSettings_, &window_);
        const kv3::UserDialogs::Open open;
        if (dialog.exec() != QDialog::Accepted)
            return;
        if (dialog.fitChosen()) {
            fitSettings_ = dialog.settings();
            nothingLit = texts::ImportFitNothingLit;
        }
        picture = dialog.result();
    }
    preview_->setPicture(picture.preview);
    model_.changeShown(imageOf(picture.lit));
    // A picture that lights nothing (no pure black pixel in its top-left 44 × 8, or none
    // darker than the threshold) is said to, after the usual sentence.
    const bool anyLit =
        std::find(picture.lit.begin(), picture.lit.end(), true) != picture.lit.end();
    if (anyLit)
        message(texts::ImportDone);
    else
        emit told(kv3::BoxQueue::Kind::Message,
                  text(texts::ImportDone) + QLatin1Char('\n') + text(nothingLit));
}

void FileCommands::exportSlotAccept(const QString& fileName) {
    emit aboutToChange();
    const QString error = writePng(fileName, LedPanel::picture(model_.shown()));
    if (error.isEmpty())
        message(texts::ExportDone);
    else
        emit told(kv3::BoxQueue::Kind::Error,
                  text(texts::ExportFailed) + QLatin1Char('\n') + error);
}

void FileCommands::exportAllAccept(const QString& fileName) {
    emit aboutToChange();
    // The working copy of the current slot is shown as the panel shows it, without recording.
    const QString error = writePng(fileName, sheetPicture(model_.setToSave(), sheetSlotNames()));
    if (error.isEmpty())
        message(texts::ExportDone);
    else
        emit told(kv3::BoxQueue::Kind::Error,
                  text(texts::ExportFailed) + QLatin1Char('\n') + error);
}

} // namespace trvk
