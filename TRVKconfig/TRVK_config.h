#pragma once

#include "ImageSet.h"

#include <QMainWindow>
#include <array>
#include <cstdint>

namespace Ui {
class TForm1;
}
namespace trvk {
class Shape;
}

// The editor's one window: the matrix panel with its 352 LEDs, the slot list, copy, paste and
// clear, the two option boxes and the "Файл" menu. It holds the image set for the whole run;
// the panel is the working copy of the current slot's image, recorded into the set when
// another slot is selected or the file is saved.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The start state, set when the window is first activated.
    void FormActivate();

    void FileOpen1Accept(const QString& fileName); // load a picture file
    // Sets the start state and loads `fileName` as FileOpen1Accept does once the event loop
    // runs: the file named on the command line (the desktop entry passes the one the user
    // opened).
    void openAtStart(const QString& fileName);
    void FileSaveAs1Accept(const QString& fileName); // save the picture file
    void FileOpen2Accept(const QString& fileName);   // import a bitmap onto the panel

    void ListBox1Click(); // slot switch: record, change slot, show
    void led_NMouseDown(trvk::Shape* led);
    void BitBtn1Click(); // show: the panel takes the current image
    void BitBtn2Click(); // record: the current image takes the panel
    void BitBtn3Click(); // toggle the LED last pressed
    void Button1Click(); // copy
    void Button2Click(); // paste
    void Button3Click(); // clear

    const trvk::TImageSet& imageSet() const { return images_; }
    int currentSlot() const { return currentSlot_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTexts();
    void createPanel();
    void connectControls();
    void selectFirstSlotQuietly();
    void message(const char* text);
    trvk::Image& currentImage();

    Ui::TForm1* ui;
    std::array<trvk::Shape*, trvk::LedCount> leds_{};
    trvk::TImageSet images_;
    std::int8_t currentSlot_ = 0;
    std::int8_t copySource_ = 0;
    trvk::Shape* lastPressed_ = nullptr;
    bool activated_ = false;
    int rowAtPress_ = -1;
};
