#pragma once

#include "BoardLink.h"
#include "FakePort.h"

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kv3::test {

// The window's side: records everything the link tells, as the window shows it.
class RecordingView : public QObject {
public:
    explicit RecordingView(BoardLink& link) : link_(link) {
        progress.reserve(5000);
        connect(&link, &BoardLink::progress, this, [this](int p) { progress.push_back(p); });
        connect(&link, &BoardLink::logged, this, [this](const QString& t) { log += t; });
        connect(&link, &BoardLink::message, this, [this](const QString& t) { messages << t; });
        connect(&link, &BoardLink::finished, this, [this](TransferKind transfer) {
            const char* texts[] = {"Конфигурация успешно обновлена!", "Прошивка успешно обновлена!",
                                   "Изображения успешно обновлены!"};
            messages << QString::fromUtf8(texts[int(transfer)]);
            finishedTransfers.push_back(transfer);
        });
        connect(&link, &BoardLink::failed, this, [this](TransferFailure failure, const QString& t) {
            errors << t;
            failures.push_back(failure);
        });
        connect(&link, &BoardLink::versionRead, this, [this](std::uint8_t, const QString& t) {
            if (!t.isEmpty())
                versions << t;
        });
        connect(&link, &BoardLink::recordRead, this, [this](const ConfigRecord& r, bool valid) {
            ++decodes;
            shownRecord = r;
            recordValid = valid;
            stateAtDecode = link_.state();
        });
        connect(&link, &BoardLink::noBoard, this, [this] { ++noBoards; });
        connect(&link, &BoardLink::stateChanged, this, [this] {
            ++changes;
            shownEnables = link_.enables();
        });
    }

    std::vector<int> progress;
    QString log;
    QStringList messages;
    QStringList errors;
    QStringList versions;
    std::vector<TransferKind> finishedTransfers;
    std::vector<TransferFailure> failures;
    int decodes = 0;
    int changes = 0;
    int noBoards = 0;
    ConfigRecord shownRecord{};
    bool recordValid = false;
    LinkState stateAtDecode = lkIdle;
    ControlEnables shownEnables;

private:
    BoardLink& link_;
};

// A link on a fake port and a recording window, with the board's side as helpers.
struct LinkRig {
    // The identify time-out fires; true when the link reports that no board answered.
    bool timedOut() {
        const int before = view.noBoards;
        link.identifyTimeout();
        return view.noBoards > before;
    }
    // The board sends `bytes`; the port tells the link of them.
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
    void connectBoard(const ConfigRecord& record = {}) {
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
    static FakePort openPort() {
        FakePort p;
        p.isOpenNow = true;
        return p;
    }
    static Bytes pattern(std::size_t size, unsigned seed = 7) {
        Bytes b(size);
        for (std::size_t i = 0; i < size; ++i)
            b[i] = std::uint8_t((i * 31 + seed + i / 256) & 0xFF);
        return b;
    }

    QTemporaryDir dir;
    FakePort port = openPort();
    BoardLink link{port};
    RecordingView view{link};
};

class LinkTest : public ::testing::Test, public LinkRig {};

} // namespace kv3::test
