/*
 * Converts between slot numbers and the states they stand for, and works out which slot the board
 * shows for a stream. stateOf() and slotOf() undo each other over the ranges laid out in the
 * header, so a change to one has to be matched in the other. shownSlot() applies the two options,
 * and everyStream() walks all slots for each input to list the streams they name. Nothing here
 * keeps state between calls.
 */
#include "BoardStates.h"

namespace trvk {

namespace {

constexpr int DepthCount = int(Depths.size());

} // namespace

// The ranges are tested in ascending order, so each branch needs only its upper bound. The slot
// must lie in 0 to SlotCount - 1; nothing checks it here, and 66 would come out as rate 8, one
// past the table.
BoardState stateOf(int slot) {
    BoardState s;
    if (slot < InputNameSlot) {
        s.kind = StateKind::NotConnected;
        s.input = slot - NotConnectedSlot;
    } else if (slot < PcmSlot) {
        s.kind = StateKind::InputName;
        s.input = slot - InputNameSlot;
    } else if (slot < DsdSlot) {
        s.kind = StateKind::Pcm;
        // Depth runs fastest: slot 30 is 14 past PcmSlot, so the rate is 14 / 4 = 3 (96000 Hz) and
        // the depth 14 % 4 = 2 (24 bits).
        s.rate = (slot - PcmSlot) / DepthCount;
        s.depth = (slot - PcmSlot) % DepthCount;
    } else if (slot < DopSlot) {
        s.kind = StateKind::Dsd;
        s.dsd = (slot - DsdSlot) / FamilyCount;
        s.family = (slot - DsdSlot) % FamilyCount;
    } else if (slot < RateOnlySlot) {
        s.kind = StateKind::Dop;
        s.family = slot - DopSlot;
    } else {
        s.kind = StateKind::RateOnly;
        s.rate = slot - RateOnlySlot;
    }
    return s;
}

int slotOf(const BoardState& s) {
    switch (s.kind) {
    case StateKind::NotConnected:
        return NotConnectedSlot + s.input;
    case StateKind::InputName:
        return InputNameSlot + s.input;
    case StateKind::Pcm:
        return PcmSlot + DepthCount * s.rate + s.depth;
    case StateKind::Dsd:
        return DsdSlot + FamilyCount * s.dsd + s.family;
    case StateKind::Dop:
        return DopSlot + s.family;
    case StateKind::RateOnly:
        return RateOnlySlot + s.rate;
    }
    return NotConnectedSlot;
}

int shownSlot(const Stream& stream, int displayOption, int zeroStreamOption) {
    switch (stream.kind) {
    case StreamKind::NotConnected:
        return slotOf({StateKind::NotConnected, stream.input});
    case StreamKind::Pcm:
        if (Depths[std::size_t(stream.depth)] == 0) {
            if (zeroStreamOption != 0)
                return slotOf({StateKind::InputName, stream.input});
            return slotOf({StateKind::Pcm, 0, stream.depth, stream.rate});
        }
        if (displayOption != 0)
            return slotOf({StateKind::RateOnly, 0, 0, stream.rate});
        return slotOf({StateKind::Pcm, 0, stream.depth, stream.rate});
    case StreamKind::Dsd:
        return slotOf({StateKind::Dsd, 0, 0, 0, stream.dsd, stream.family});
    case StreamKind::Dop:
        return slotOf({StateKind::Dop, 0, 0, 0, 0, stream.family});
    }
    return NotConnectedSlot;
}

int namingSlot(const Stream& stream) {
    // With both options at 0 no stream turns into an input name or a bare rate, so the result is a
    // slot that namesStream() accepts.
    return shownSlot(stream, 0, 0);
}

bool namesStream(int slot) {
    const StateKind kind = stateOf(slot).kind;
    return kind != StateKind::InputName && kind != StateKind::RateOnly;
}

// The input is taken from the argument even for a not-connected slot: (3, 0) gives input 3 not
// connected, not input 0.
Stream streamNamedBy(int input, int slot) {
    Stream stream;
    stream.input = input;
    const BoardState s = stateOf(slot);
    switch (s.kind) {
    case StateKind::Pcm:
        stream.kind = StreamKind::Pcm;
        stream.depth = s.depth;
        stream.rate = s.rate;
        break;
    case StateKind::Dsd:
        stream.kind = StreamKind::Dsd;
        stream.dsd = s.dsd;
        stream.family = s.family;
        break;
    case StateKind::Dop:
        stream.kind = StreamKind::Dop;
        stream.family = s.family;
        break;
    case StateKind::NotConnected:
    case StateKind::InputName:
    case StateKind::RateOnly:
        break;
    }
    return stream;
}

std::vector<Stream> everyStream() {
    std::vector<Stream> streams;
    for (int input = 0; input < InputCount; ++input)
        for (int slot = 0; slot < SlotCount; ++slot)
            if (namesStream(slot) &&
                (stateOf(slot).kind != StateKind::NotConnected || stateOf(slot).input == input))
                streams.push_back(streamNamedBy(input, slot));
    return streams;
}

} // namespace trvk
