#pragma once

#include "ImageSet.h"

#include <array>
#include <vector>

namespace trvk {

// What each of the 66 states means, read from its place in the slot list, and which state the
// board shows for a stream. The list's texts (Texts.h) name the states; the order they follow
// is the rule here: 8 inputs not connected, the same 8 inputs by name, bit depth d at rate r in
// 16 + 4r + d, DSD multiple m in family g in 48 + 2m + g, DoP64 in family g in 56 + g, rate r
// alone in 58 + r.

inline constexpr int InputCount = 8; // USB, S/PDIF-1 ... S/PDIF-6, AUX I2S
inline constexpr std::array<int, 4> Depths = {0, 16, 24, 32};
inline constexpr std::array<int, 8> RatesHz = {44100,  48000,  88200,  96000,
                                               176400, 192000, 352800, 384000};
inline constexpr std::array<int, 4> DsdMultiples = {64, 128, 256, 512};
inline constexpr int DopMultiple = 64;
// DSD and DoP rates come in two families, those of 44.1 and 48.0 kHz: the first two rates.
inline constexpr int FamilyCount = 2;

inline constexpr int NotConnectedSlot = 0;
inline constexpr int InputNameSlot = NotConnectedSlot + InputCount;
inline constexpr int PcmSlot = InputNameSlot + InputCount;
inline constexpr int DsdSlot = PcmSlot + int(Depths.size() * RatesHz.size());
inline constexpr int DopSlot = DsdSlot + int(DsdMultiples.size()) * FamilyCount;
inline constexpr int RateOnlySlot = DopSlot + FamilyCount;
static_assert(RateOnlySlot + int(RatesHz.size()) == SlotCount, "the rule covers every slot");

enum class StateKind { NotConnected, InputName, Pcm, Dsd, Dop, RateOnly };

// One state; the fields its kind does not use are 0. Indices count in the tables above.
struct BoardState {
    StateKind kind = StateKind::NotConnected;
    int input = 0;  // NotConnected, InputName
    int depth = 0;  // Pcm
    int rate = 0;   // Pcm, RateOnly
    int dsd = 0;    // Dsd: index of DsdMultiples
    int family = 0; // Dsd, Dop: 0 = 44.1 kHz, 1 = 48.0 kHz
    bool operator==(const BoardState&) const = default;
};

BoardState stateOf(int slot);
int slotOf(const BoardState& state);

// A stream the board can meet on an input: nothing connected, PCM at a depth and rate (depth 0
// is a zero stream), DSD, or DoP64.
enum class StreamKind { NotConnected, Pcm, Dsd, Dop };

struct Stream {
    int input = 0;
    StreamKind kind = StreamKind::NotConnected;
    int depth = 0;  // Pcm
    int rate = 0;   // Pcm
    int dsd = 0;    // Dsd
    int family = 0; // Dsd, Dop
    bool operator==(const Stream&) const = default;
};

// The state the board shows for `stream` under the two options (0 = first item, anything else
// the second): the display option turns a depth with a rate into the rate alone; the zero-stream
// option turns a zero stream into the selected input's name. A zero stream is not a depth the
// display option hides: with the first zero-stream item it shows its 0-bit state either way.
int shownSlot(const Stream& stream, int displayOption, int zeroStreamOption);

// The slot whose text names `stream` itself (its not-connected, depth-with-rate, DSD or DoP
// state), and back: the stream that slot names on `input`. Slots of input names and of rates
// alone name no stream; streamNamedBy() gives the input not connected for them.
int namingSlot(const Stream& stream);
Stream streamNamedBy(int input, int slot);
bool namesStream(int slot);

// Every stream the board can meet, input by input, each in slot order.
std::vector<Stream> everyStream();

} // namespace trvk
