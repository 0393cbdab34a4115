#pragma once

#include "protocol.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <optional>

namespace kv3sim {

// The board keeps its own record, of the length the protocol gives it.
using kv3::kRecordLength;
using Record = std::array<std::uint8_t, kRecordLength>;

// The record a board leaves the factory with (display: LED matrix, 512Fs, STEREO, inputs in
// order): the first connection of a new simulator reads it.
constexpr Record kFactoryRecord = {0x01, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01, 0x05, 0x01, 0x06,
                                   0x01, 0x03, 0x01, 0x01, 0x00, 0x00, 0x00, 0x02, 0x04, 0x00, 0x01,
                                   0x00, 0x01, 0x00, 0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x01, 0x02,
                                   0x03, 0x04, 0x05, 0x06, 0x07, 0x01, 0x00, 0x00};

// How the simulated board behaves: its identity, where it keeps its state, and the faults it
// plays on purpose.
struct SimOptions {
    std::uint8_t version = 10;              // second byte of the identify reply
    std::optional<std::uint8_t> newVersion; // after a firmware upload; default version + 1
    std::optional<Record> record;           // written to the flash at start when given
    QString stateDir;                       // default home of the files below
    QString flashFile;                      // the record kept between runs
    QString storeDir;                       // uploaded files, for inspection
    QString transcriptFile;                 // JSON written on exit and on SIGUSR1
    bool quiet = false;                     // no activity lines on stderr
    int baud = 0;       // > 0: every byte takes 10 bit times of this line speed; 0: no limit
    QString deviceLink; // also reachable here (a symbolic link), as an adapter keeps its name

    // faults
    bool noIdentify = false;          // never answer 01 04
    std::uint8_t identifyByte = 0x93; // first byte of the identify reply
    int splitIdentifyMs = -1;         // >= 0: the version byte follows this much later
    bool idleJunk = false;            // junk bytes once the host went idle
    QByteArray junkBytes = QByteArray::fromHex("0709559307");
    bool noDone = false;            // no 0x09 at the end of a transfer
    int extraRequests = 0;          // further 0x07 after the last byte
    int extraWaitMs = 200;          // how long each extra request waits for bytes
    int hangupAfterChunks = -1;     // >= 0: device gone after that many file chunks
    int answerTimeoutMs = 2000;     // a host silent this long abandons the transfer
    int restartMs = 0;              // > 0: after a firmware upload, deaf this long (a restart)
    bool wipeAfterFirmware = false; // a firmware upload leaves the flash without a valid record
    std::optional<Record> recordAfterFirmware; // a firmware upload leaves this record instead
    QByteArray strayBeforeReply;    // sent just before the identify reply
    bool noiseInWrites = false;     // a write (record or file) gets noise, never a request
    int sendAheadAt = -1;           // >= 0: record byte N+1 goes out with byte N, before its echo
    int storeDiffersAt = -1;        // >= 0: a written record is kept with byte N one higher
};

// Parses the command line (arguments[0] is the program). Returns the options, or nullopt with
// `message` set to the text to print; `exitCode` is 0 for --help and for the program's version,
// 2 for a usage error.
std::optional<SimOptions> parseOptions(const QStringList& arguments, QString& message,
                                       int& exitCode);

// "01 ab ff", "01:ab:ff" and "01abff" alike; nullopt unless whole bytes of hex digits and, when
// `length` is given, exactly that many.
std::optional<QByteArray> parseHex(const QString& text, int length = -1);

} // namespace kv3sim
