#include "StateFill.h"

#include "BoardStates.h"
#include "ImageEdits.h"
#include "Texts.h"

#include <algorithm>

namespace trvk {

namespace {

// 44.1, 48, 88.2, ...: kilohertz, with the tenth only where there is one.
QString kilohertz(int hz) {
    const int tenths = hz / 100;
    return tenths % 10 == 0 ? QString::number(tenths / 10)
                            : QStringLiteral("%1.%2").arg(tenths / 10).arg(tenths % 10);
}

// The family's rate in whole kilohertz as small figures: "⁴⁴", "⁴⁸".
QString familyMark(int family) {
    static const char16_t Superscripts[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
    QString mark;
    for (const QChar digit : QString::number(RatesHz[std::size_t(family)] / 1000))
        mark += QChar(Superscripts[digit.digitValue()]);
    return mark;
}

// The input's name as the slot list gives it for the selected input, with a blank for the
// dash: "S/PDIF-3" is drawn "S/PDIF 3".
QString inputName(int input) {
    return QString::fromUtf8(texts::SlotNames[std::size_t(InputNameSlot + input)])
        .replace(QLatin1Char('-'), QLatin1Char(' '));
}

// The columns from the first to the last lit one, widened by one on each side where the
// matrix has room, turned over in every row.
Image asPlate(const Image& image) {
    int first = MatrixColumns, last = -1;
    for (int column = 0; column < MatrixColumns; ++column)
        for (int row = 0; row < MatrixRows; ++row)
            if (litAt(image, column, row)) {
                first = std::min(first, column);
                last = std::max(last, column);
            }
    if (last < 0)
        return image;
    Image plate = image;
    for (int column = std::max(0, first - 1); column <= std::min(MatrixColumns - 1, last + 1);
         ++column)
        for (int row = 0; row < MatrixRows; ++row)
            setLitAt(plate, column, row, !litAt(image, column, row));
    return plate;
}

} // namespace

QString stateText(int slot) {
    const BoardState s = stateOf(slot);
    switch (s.kind) {
    case StateKind::NotConnected:
    case StateKind::InputName:
        return inputName(s.input);
    case StateKind::Pcm:
        return QString::number(Depths[std::size_t(s.depth)]) + QLatin1Char('/') +
               kilohertz(RatesHz[std::size_t(s.rate)]);
    case StateKind::Dsd:
        return QStringLiteral("DSD%1").arg(DsdMultiples[std::size_t(s.dsd)]) + familyMark(s.family);
    case StateKind::Dop:
        return QStringLiteral("DoP%1").arg(DopMultiple) + familyMark(s.family);
    case StateKind::RateOnly:
        return kilohertz(RatesHz[std::size_t(s.rate)]);
    }
    return {};
}

StatePicture statePicture(int slot, const FillSettings& settings) {
    TextSettings text;
    text.text = stateText(slot);
    text.family = settings.family;
    text.alignment = settings.alignment;
    const PlacedText placed = drawText(text, Image{});
    StatePicture picture{placed.image, placed.clipped};
    if (stateOf(slot).kind == StateKind::NotConnected)
        picture.image = asPlate(picture.image);
    return picture;
}

bool isBlank(const Image& image) {
    return std::all_of(image.begin(), image.end(), [](std::uint8_t b) { return b == 0; });
}

FillResult fillStates(const std::array<Image, SlotCount>& current, const FillSettings& settings) {
    FillResult result{current};
    for (int slot = 0; slot < SlotCount; ++slot) {
        if (settings.onlyEmpty && !isBlank(current[std::size_t(slot)]))
            continue;
        const StatePicture picture = statePicture(slot, settings);
        result.images[std::size_t(slot)] = picture.image;
        ++result.filled;
        if (picture.clipped)
            ++result.clipped;
    }
    return result;
}

} // namespace trvk
