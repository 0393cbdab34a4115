#pragma once

#include <QGroupBox>
#include <QStringList>
#include <vector>

class QRadioButton;

namespace kv3 {

// A captioned group of mutually exclusive entries, one per row, with a selected position
// (itemIndex) or none (-1). Unlike a bare QButtonGroup it can go back to "no selection". The
// group is one stop of the Tab key; the arrows move the selection inside it.
class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    explicit RadioGroup(QWidget* parent = nullptr);

    void setItems(const QStringList& items); // replaces every entry; leaves no selection
    QStringList items() const;
    int count() const { return int(buttons_.size()); }

    int itemIndex() const;
    // -1 (or any negative value) clears the selection; a position past the end selects the
    // last entry.
    void setItemIndex(int index);

    QRadioButton* button(int index) const { return buttons_.at(std::size_t(index)); }

signals:
    // The user selected an entry (mouse or keyboard); not emitted for setItemIndex.
    void userChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void placeButtons();
    void showTabStop();

    std::vector<QRadioButton*> buttons_;
};

// The Tab key goes through a window in the order its controls were made: for a window made from
// a .ui form, the order the form lists them in. An option group's entries are made later, when
// it is given them; this puts them back where their group stands. Called once the groups have
// their entries.
void keepGroupsInFormOrder(QWidget& window);

} // namespace kv3
