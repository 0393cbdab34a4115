#pragma once

#include "BoardStates.h"

#include <QDialog>
#include <QTimer>

class QComboBox;
class QLabel;
class QPushButton;

namespace trvk {

class EditorModel;
class MatrixPreview;

// "Вид › Как покажет плата…": a stream on an input, and the state the board shows for it under
// the two options as chosen in the window, with that state's picture (the panel's working copy
// for the current state) and name. It follows the editor's changes while open. "Показать все
// потоки" steps through every stream the board can meet, input by input.
class BoardView : public QDialog {
    Q_OBJECT
public:
    explicit BoardView(EditorModel& model, QWidget* parent = nullptr);

    Stream stream() const;
    void setStream(const Stream& stream);
    int shownSlot() const;
    bool playing() const { return player_.isActive(); }
    void play();
    void stop();
    // One step of the play: the next stream, or the end.
    void step();
    void retranslate();

protected:
    void changeEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void fillStreams();
    void refresh();

    EditorModel& model_;
    QComboBox* input_;
    QComboBox* stream_;
    QLabel* inputLabel_;
    QLabel* streamLabel_;
    QLabel* optionsLabel_;
    QLabel* options_;
    MatrixPreview* picture_;
    QLabel* state_;
    QPushButton* play_;
    QPushButton* close_;
    QTimer player_;
};

} // namespace trvk
