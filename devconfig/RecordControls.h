#pragma once

#include "ConfigModel.h"
#include "CopyRestore.h"

#include <QObject>

#include <array>
#include <optional>

class QLabel;
class QWidget;

namespace devconfig {

// The binding of the window's record controls to the configuration model: each field's
// control, found by the object name the field table gives, shows the model; a change the user
// makes goes to the model, and every field the model reports moved is shown anew, with the
// enabling of the NOS options and the jumper picture that follow the record.
class RecordControls : public QObject {
    Q_OBJECT
public:
    // `form` holds the controls and the jumper pictures Image256, Image384 and Image512.
    explicit RecordControls(QWidget* form);

    const kv3::ConfigModel& model() const { return model_; }

    // A record as received, shown without rules.
    void show(const kv3::ConfigRecord& record);
    // A record set as the user would set it, field by field with the rules.
    void load(const kv3::ConfigRecord& record);
    // Every field shown anew, in the language chosen now, with its tooltip.
    void showAll();

    // The configuration file: what the controls show is saved; a file's record is shown
    // exactly as it is (no rule runs, and bytes no control can show are kept to be written as
    // they are), and nothing goes to the board. The error names the file and why.
    std::optional<QString> saveFile(const QString& path) const;
    std::optional<QString> loadFile(const QString& path);

    // The window's commands for configuration files ("Сохранить конфигурацию…" and "Загрузить
    // конфигурацию…"): each asks for its file in a dialog, and tells what there is to tell.
    void saveChosenFile();
    void loadChosenFile();
    // "Восстановить конфигурацию…" (the board library's CopyRestore): the copies kept before new
    // firmware in a list to choose from, and what the restore ended with: none kept, or the copy
    // chosen loaded as a file is.
    int chooseCopy(const std::vector<kv3::ConfigBackups::Entry>& copies) const;
    void showRestored(const kv3::CopyRestore::Result& result);

signals:
    // A box to show: an error, or a message.
    void told(bool error, const QString& text);
    // A file's record is shown: nothing of it is on the board yet.
    void loaded();
    // The user changed `offset` (the model has applied the rules and the controls show them).
    void changedByUser(std::size_t offset);

private:
    void showLoaded(const kv3::CopyRestore::Result& loaded);
    void change(std::size_t offset, int value);
    void showFields(const kv3::MovedFields& moved);
    void showField(std::size_t offset);
    void showJumperPicture(int masterClockPosition);

    QWidget* form_;
    kv3::ConfigModel model_;
    std::array<QWidget*, kv3::kRecordLength> controls_{};
    std::array<QLabel*, 3> pictures_{}; // 256, 384, 512
    QWidget* nosOptions_[3]{};
    QWidget* dsdHandling_ = nullptr;
    // Controls are being set from the model: their change signals are not the user's.
    bool showing_ = false;
};

} // namespace devconfig
