#pragma once

#include "DeviceLink.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kv3::test {

using Bytes = std::vector<std::uint8_t>;

// The board's side of the cable: bytes it sent wait in `incoming`; what the host wrote is kept
// in `written`, one entry per write call in `writes`.
class FakePort : public SerialIo {
public:
    FakePort() {
        written.reserve(70000);
        writes.reserve(5000);
    }
    bool isOpen() const override { return open; }
    std::int64_t bytesWaiting() const override { return std::int64_t(incoming.size()); }
    std::int64_t read(std::uint8_t* data, std::int64_t count) override {
        if (failRead)
            throw PortError("read failed");
        std::int64_t n = 0;
        for (; n < count && !incoming.empty(); ++n) {
            data[n] = incoming.front();
            incoming.pop_front();
        }
        return n;
    }
    void write(const std::uint8_t* data, std::int64_t count) override {
        if (failWrite)
            throw PortError("write failed");
        written.insert(written.end(), data, data + count);
        writes.push_back(count);
    }
    void close() override {
        open = false;
        incoming.clear();
    }

    bool open = true;
    bool failRead = false;
    bool failWrite = false;
    std::deque<std::uint8_t> incoming;
    Bytes written;
    std::vector<std::int64_t> writes;
};

// The window's side: records every call.
class RecordingView : public LinkView {
public:
    RecordingView() { progress.reserve(5000); }
    void setProgress(int percent) override { progress.push_back(percent); }
    void appendLog(const QString& text) override { log += text; }
    void showMessage(const QString& text) override {
        messages << text;
        if (onMessage)
            onMessage();
    }
    void showError(const QString& text) override { errors << text; }
    void showVersion(const QString& text) override { versions << text; }
    void decodeConfig() override {
        ++decodes;
        if (onDecode)
            onDecode();
    }
    void linkChanged() override {
        ++changes;
        if (link)
            shownEnables = link->enables();
    }
    void startIdentifyTimer() override { timerRunning = true; }
    void stopIdentifyTimer() override { timerRunning = false; }

    std::vector<int> progress;
    QString log;
    QStringList messages;
    QStringList errors;
    QStringList versions;
    int decodes = 0;
    int changes = 0;
    bool timerRunning = false;
    const DeviceLink* link =
        nullptr; // when set, linkChanged() takes its enables as the window does
    ControlEnables shownEnables;
    std::function<void()> onMessage;
    std::function<void()> onDecode;
};

// A link on a fake port and a recording window, with the board's side as helpers.
struct LinkRig {
    // The board sends `bytes`; one received-characters event follows.
    void board(const Bytes& bytes) {
        port.incoming.insert(port.incoming.end(), bytes.begin(), bytes.end());
        link.received();
    }
    void forget() {
        port.written.clear();
        port.writes.clear();
        view.progress.clear();
        view.log.clear();
        view.messages.clear();
        view.versions.clear();
    }
    // Connected, identified with version 1.0 and the record read; everything recorded so far
    // is forgotten.
    void connectBoard(const TDeviceConfig& record = {}) {
        link.beginConnect();
        link.sendIdentify();
        board({rpIdentify, 0x0A});
        for (std::uint8_t b : record)
            board({b});
        forget();
    }
    QString writeFile(const QString& name, const Bytes& content) {
        const QString path = dir.filePath(name);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(reinterpret_cast<const char*>(content.data()), qint64(content.size()));
        return path;
    }
    static Bytes pattern(std::size_t size, unsigned seed = 7) {
        Bytes b(size);
        for (std::size_t i = 0; i < size; ++i)
            b[i] = std::uint8_t((i * 31 + seed + i / 256) & 0xFF);
        return b;
    }

    QTemporaryDir dir;
    FakePort port;
    RecordingView view;
    DeviceLink link{port, view};
};

class LinkTest : public ::testing::Test, public LinkRig {};

} // namespace kv3::test
