#pragma once

#include "ConfigWindow.h"
#include "SerialIo.h"
#include "UserDialogs.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <vector>

namespace kv3::testing {

// A serial port whose arrivals the test queues and whose writes it reads back.
class FakePort : public SerialIo {
public:
    bool open = false;
    std::deque<std::uint8_t> incoming;
    std::vector<std::uint8_t> written;

    void feed(std::initializer_list<std::uint8_t> bytes) { incoming.insert(incoming.end(), bytes); }
    template <class Range> void feedRange(const Range& bytes) {
        incoming.insert(incoming.end(), std::begin(bytes), std::end(bytes));
    }

    bool isOpen() const override { return open; }
    std::int64_t bytesWaiting() const override { return std::int64_t(incoming.size()); }
    std::int64_t read(std::uint8_t* data, std::int64_t count) override {
        std::int64_t n = 0;
        for (; n < count && !incoming.empty(); ++n) {
            data[n] = incoming.front();
            incoming.pop_front();
        }
        return n;
    }
    void write(const std::uint8_t* data, std::int64_t count) override {
        written.insert(written.end(), data, data + count);
    }
    void close() override {
        open = false;
        incoming.clear();
    }
};

// Records every box and answers the file dialogs from a queue (empty: cancelled).
class RecordingDialogs : public UserDialogs {
public:
    QStringList messages;
    QStringList errors;
    QStringList fileFilters;
    QStringList fileAnswers;

    void message(QWidget*, const QString& text) override { messages << text; }
    void closeMessage() override {}
    void error(QWidget*, const QString& text) override { errors << text; }
    QString openFileName(QWidget*, const QString& filter) override {
        fileFilters << filter;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& filter) override {
        fileFilters << QStringLiteral("save:") + filter;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    bool portSetup(QWidget*, PortSettings&, PortProber*) override { return false; }
};

// The real window with its link on a fake port; the setup dialog and the open of the
// connection sequence just open the fake.
class FormOnFakePort : public devconfig::ConfigWindow {
public:
    explicit FormOnFakePort(FakePort& port) : ConfigWindow(port), port_(port) {}
    int portSetups = 0;

    // The port tells of the arrivals; the boxes the window opens for them follow.
    void deliver() {
        ComPort1RxChar();
        QCoreApplication::processEvents();
    }

protected:
    void setUpAndOpenPort() override {
        ++portSetups;
        port_.open = true;
    }

private:
    FakePort& port_;
};

} // namespace kv3::testing
