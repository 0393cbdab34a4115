#pragma once

#include "ImageSet.h"
#include "TextTool.h"

#include <QString>
#include <array>

namespace trvk {

// "Заполнить все состояния…": a picture for each state drawn from what the state means.

// What the fill dialog asks for.
struct FillSettings {
    QString family; // an installed font; empty: the pixel font
    TextAlignment alignment = TextAlignment::Centre;
    bool onlyEmpty = false; // states with a lit LED keep their picture
};

// The text drawn for a state: the input's name ("USB", "S/PDIF 3"), depth and rate ("24/96",
// "0/44.1"), the rate alone ("88.2"), DSD or DoP with its family in small figures ("DSD128⁴⁴",
// "DoP64⁴⁸"). A state of an input not connected has its input's name, drawn as a lit plate with
// the letters left dark.
QString stateText(int slot);

struct StatePicture {
    Image image;
    bool clipped = false; // wider than the matrix: only part is shown
};
StatePicture statePicture(int slot, const FillSettings& settings);

bool isBlank(const Image& image);

struct FillResult {
    std::array<Image, SlotCount> images;
    int filled = 0;  // states given a new picture
    int clipped = 0; // of those, how many were cut
};
// The pictures after the fill, from the pictures now.
FillResult fillStates(const std::array<Image, SlotCount>& current, const FillSettings& settings);

} // namespace trvk
