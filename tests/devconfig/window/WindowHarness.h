#pragma once

#include "SerialIo.h"
#include "Unit1.h"
#include "UserDialogs.h"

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
    void error(QWidget*, const QString& text) override { errors << text; }
    QString openFileName(QWidget*, const QString& filter) override {
        fileFilters << filter;
        return fileAnswers.isEmpty() ? QString() : fileAnswers.takeFirst();
    }
    QString saveFileName(QWidget*, const QString&) override { return {}; }
    bool portSetup(QWidget*, PortSettings&) override { return false; }
};

// The real window with its link on a fake port; the setup dialog and the open of the
// connection sequence just open the fake.
class FormOnFakePort : public TForm1 {
public:
    explicit FormOnFakePort(FakePort& port) : TForm1(port), port_(port) {}
    int portSetups = 0;

    // Runs the receive handler while bytes wait, as the port component does.
    void deliver() {
        for (int guard = 0; port_.bytesWaiting() > 0 && guard < 100000; ++guard)
            ComPort1RxChar();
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
