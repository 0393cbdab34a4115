#pragma once

#include <array>
#include <cstdint>
#include <optional>

namespace kv3 {

// The host opens every exchange with a command frame: 0x01, a command code, and for commands
// with data a big-endian length of 2 or 4 bytes. The board answers with single bytes.
enum LinkState : std::int32_t {
    lkIdle = 0,
    lkReadConfig = 1,
    lkWriteConfig = 2,
    lkWriteFirmware = 3,
    lkIdentify = 4,
    lkWritePictures = 8,
    lkReidentify = 9,
};

constexpr std::uint8_t kFrameStart = 0x01;
constexpr std::uint8_t cmdReadConfig = 0x01;
constexpr std::uint8_t cmdWriteConfig = 0x02;
constexpr std::uint8_t cmdWriteFirmware = 0x03;
constexpr std::uint8_t cmdIdentify = 0x04;
constexpr std::uint8_t cmdWritePictures = 0x08;
constexpr std::uint8_t cmdDisconnect = 0x09;

constexpr std::uint8_t rpIdentify = 0x93;
constexpr std::uint8_t rpNext = 0x07;
constexpr std::uint8_t rpDone = 0x09;

// The waits of the protocol: for the identify reply, and for a sign of life of the board in the
// middle of a transfer. After new firmware the board restarts: it is asked for its version this
// often, for at most this long.
constexpr int kIdentifyTimeoutMs = 1000;
constexpr int kStallTimeoutMs = 10000;
constexpr int kReidentifyRetryMs = 250;
constexpr int kReidentifyTimeoutMs = 10000;

// The configuration record: a write announces its length (00 29), and a read ends at that count.
// The field table has a row for each of its bytes.
constexpr int kRecordLength = 41;
using ConfigRecord = std::array<std::uint8_t, kRecordLength>;

constexpr int kChunkSize = 32;
constexpr std::int64_t kMaxPictureFileSize = 0xFFFF; // the picture length field is 16 bits
// The firmware length field is 32 bits, but no board of this kind has more than 64 MiB of
// flash, and the upload is held in memory whole.
constexpr std::int64_t kMaxFirmwareFileSize = std::int64_t(64) * 1024 * 1024;

// The board answers the identify command with 93 and its version byte. Whatever comes before
// the 93 (a stale byte in the line) is no reply, and the two bytes may arrive apart: they are
// taken one at a time.
class IdentifyReply {
public:
    // The version once this byte completes the reply.
    std::optional<std::uint8_t> take(std::uint8_t byte) {
        if (!started_) {
            started_ = byte == rpIdentify;
            return std::nullopt;
        }
        started_ = false;
        return byte;
    }
    void reset() { started_ = false; }

private:
    bool started_ = false;
};

struct CommandFrame {
    std::array<std::uint8_t, 6> bytes{};
    int size = 0;

    static constexpr CommandFrame plain(std::uint8_t command) {
        return {{kFrameStart, command, 0, 0, 0, 0}, 2};
    }
    static constexpr CommandFrame withLength16(std::uint8_t command, std::uint16_t length) {
        return {{kFrameStart, command, std::uint8_t(length >> 8), std::uint8_t(length), 0, 0}, 4};
    }
    static constexpr CommandFrame withLength32(std::uint8_t command, std::uint32_t length) {
        return {{kFrameStart, command, std::uint8_t(length >> 24), std::uint8_t(length >> 16),
                 std::uint8_t(length >> 8), std::uint8_t(length)},
                6};
    }
};

} // namespace kv3
