#pragma once

#include "BoardConnection.h"
#include "BoardLink.h"
#include "FakePort.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace kv3::test {

// The window's side: records everything the link (or a connection) tells, as the window shows
// it.
class RecordingView : public QObject {
public:
    explicit RecordingView(BoardLink& link) {
        listen(&link, &BoardLink::progress, &BoardLink::logged, &BoardLink::finished,
               &BoardLink::failed, &BoardLink::versionRead, &BoardLink::noBoard,
               &BoardLink::stateChanged);
        connect(&link, &BoardLink::recordRead, this, [this, &link](const ConfigRecord& r) {
            ++decodes;
            shownRecord = r;
            idleAtDecode = link.state() == lkIdle;
        });
        enables_ = [&link] { return link.enables(); };
    }
    explicit RecordingView(BoardConnection& connection) {
        listen(&connection, &BoardConnection::progressed, &BoardConnection::logged,
               &BoardConnection::finished, &BoardConnection::failed, &BoardConnection::versionRead,
               &BoardConnection::noBoard, &BoardConnection::stateChanged);
        connect(&connection, &BoardConnection::message, this,
                [this](const QString& t) { messages << t; });
        connect(&connection, &BoardConnection::recordRead, this,
                [this, &connection](const ConfigRecord& r, bool valid) {
                    ++decodes;
                    shownRecord = r;
                    recordValid = valid;
                    idleAtDecode = connection.activity() == Activity::Idle;
                });
        enables_ = [&connection] { return connection.enables(); };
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
    bool recordValid = false; // as a connection tells it
    bool idleAtDecode = false;
    ControlEnables shownEnables;

private:
    template <class Source, class Progress, class Logged, class Finished, class Failed,
              class Version, class NoBoard, class Changed>
    void listen(Source* source, Progress progressed, Logged logged, Finished finished,
                Failed failed, Version versionRead, NoBoard noBoard, Changed stateChanged) {
        progress.reserve(5000);
        connect(source, progressed, this, [this](int p) { progress.push_back(p); });
        connect(source, logged, this, [this](const QString& t) { log += t; });
        connect(source, finished, this, [this](TransferKind transfer) {
            const char* texts[] = {"Конфигурация успешно обновлена!", "Прошивка успешно обновлена!",
                                   "Изображения успешно обновлены!"};
            messages << QString::fromUtf8(texts[int(transfer)]);
            finishedTransfers.push_back(transfer);
        });
        connect(source, failed, this, [this](TransferFailure failure, const QString& t) {
            errors << t;
            failures.push_back(failure);
        });
        connect(source, versionRead, this, [this](std::uint8_t, const QString& t) {
            if (!t.isEmpty())
                versions << t;
        });
        connect(source, noBoard, this, [this] { ++noBoards; });
        connect(source, stateChanged, this, [this] {
            ++changes;
            shownEnables = enables_();
        });
    }

    std::function<ControlEnables()> enables_;
};

inline QByteArray asBytes(const Bytes& bytes) {
    return QByteArray(reinterpret_cast<const char*>(bytes.data()), qsizetype(bytes.size()));
}

// What the link and the connection rigs share: the board's side and the files it may be given.
template <class Rig> struct BoardSide {
    // The board sends `bytes`; the port tells of them.
    void board(const Bytes& bytes) {
        Rig& rig = static_cast<Rig&>(*this);
        rig.port.incoming.insert(rig.port.incoming.end(), bytes.begin(), bytes.end());
        rig.arrived();
    }
    void forget() {
        Rig& rig = static_cast<Rig&>(*this);
        rig.port.written.clear();
        rig.port.writes.clear();
        rig.view.progress.clear();
        rig.view.log.clear();
        rig.view.messages.clear();
        rig.view.versions.clear();
    }
    // Connected, identified with version 1.0 and the record read; everything recorded so far
    // is forgotten.
    void connectBoard(const ConfigRecord& record = {}) {
        Rig& rig = static_cast<Rig&>(*this);
        rig.askForBoard();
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
};

// A link on a fake port and a recording window, with the board's side as helpers.
struct LinkRig : BoardSide<LinkRig> {
    // The identify time-out fires; true when the link reports that no board answered.
    bool timedOut() {
        const int before = view.noBoards;
        link.identifyTimeout();
        return view.noBoards > before;
    }
    void arrived() { link.received(); }
    void askForBoard() {
        link.beginConnect();
        link.sendIdentify();
    }

    FakePort port = openPort();
    BoardLink link{port};
    RecordingView view{link};
};

// A connection on a fake port and a recording window: what the connection adds to the link (the
// files, the record's meaning).
struct ConnectionRig : BoardSide<ConnectionRig> {
    // The wait for the identify reply ends now; true when the connection reports no board.
    bool timedOut() {
        const int before = view.noBoards;
        connection.setIdentifyTimeout(0);
        QTest::qWaitFor([&] { return view.noBoards > before; }, 1000);
        connection.setIdentifyTimeout(kIdentifyTimeoutMs);
        return view.noBoards > before;
    }
    void arrived() { connection.bytesArrived(); }
    void askForBoard() {
        connection.beginConnect();
        EXPECT_FALSE(connection.openAndIdentify());
    }
    bool idle() const { return connection.activity() == Activity::Idle; }

    FakePort port = openPort();
    BoardConnection connection{&port};
    RecordingView view{connection};
};

class LinkTest : public ::testing::Test, public LinkRig {};
class ConnectionTest : public ::testing::Test, public ConnectionRig {};

} // namespace kv3::test
