#pragma once

#include "ConfigWindow.h"
#include "FakePort.h"
#include "RecordingDialogs.h"

#include <QCoreApplication>
#include <QTest>

namespace kv3::testing {

using test::FakePort;
using test::RecordingDialogs;

// The real window with its link on a fake port; the setup dialog of the connection sequence is
// not shown, and the open goes to the fake.
class FormOnFakePort : public devconfig::ConfigWindow {
public:
    explicit FormOnFakePort(FakePort& port) : ConfigWindow(port), port_(port) {}
    int portSetups = 0;
    // The window's own port setup (through the installed dialogs) in place of none at all.
    bool realPortSetup = false;

    // The port tells of the arrivals; the boxes the window opens for them follow.
    void deliver() {
        connection().bytesArrived();
        QCoreApplication::processEvents();
    }

    // The wait for the board's answer ends now, as if its second had passed.
    void answerWaitEnds() {
        connection().setIdentifyTimeout(0);
        QTest::qWaitFor([this] { return !connection().awaitingAnswer(); });
        connection().setIdentifyTimeout(kIdentifyTimeoutMs);
    }

    // The board's side of a connection: it answers the identify command with `version`, then
    // sends `record`, each byte once the echo of the one before has come back.
    void boardAnswers(const ConfigRecord& record, std::uint8_t version = 0x0A) {
        port_.feed({rpIdentify, version});
        deliver();
        for (const std::uint8_t b : record) {
            port_.feed({b});
            deliver();
        }
    }

protected:
    std::optional<PortSettings> choosePort(const PortSettings& offered) override {
        ++portSetups;
        if (realPortSetup)
            return ConfigWindow::choosePort(offered);
        return std::nullopt;
    }

private:
    FakePort& port_;
};

} // namespace kv3::testing
