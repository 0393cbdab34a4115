#pragma once

#include "ImageSet.h"

#include <QMainWindow>
#include <cstdint>

namespace trvk {

namespace Ui {
class TForm1;
}

// The editor's one window: the matrix panel with its 352 LEDs, the slot list, copy, paste and
// clear, the two option boxes and the "Файл" menu. It holds the image set for the whole run;
// the panel's image is the working copy of the current slot's image, stored into the set when
// another slot is selected or the file is saved.
class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The start state, set when the window is first activated.
    void FormActivate();

    void FileOpen1Accept(const QString& fileName);   // load a picture file
    void FileSaveAs1Accept(const QString& fileName); // save the picture file
    void FileOpen2Accept(const QString& fileName);   // import a bitmap onto the panel

    void ListBox1Click();         // slot switch: record, change slot, show
    void led_NMouseDown(int led); // a press on led_N
    void BitBtn1Click();          // show: the panel takes the current image
    void BitBtn2Click();          // record: the current image takes the panel
    void BitBtn3Click();          // toggle the LED last pressed
    void Button1Click();          // copy
    void Button2Click();          // paste
    void Button3Click();          // clear

    const TImageSet& imageSet() const { return images_; }
    int currentSlot() const { return currentSlot_; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void applyTexts();
    void connectControls();
    void selectFirstSlotQuietly();
    void message(const char* text);
    Image& currentImage();

    Ui::TForm1* ui;
    TImageSet images_;
    std::int8_t currentSlot_ = 0;
    std::int8_t copySource_ = 0;
    int lastPressed_ = -1; // led_N, or none yet
    bool activated_ = false;
    int rowAtPress_ = -1;
};

} // namespace trvk
