#pragma once

#include "ConfigWindow.h"
#include "FakePort.h"
#include "RecordingDialogs.h"

#include <QCoreApplication>

namespace kv3::testing {

using test::FakePort;
using test::RecordingDialogs;

// The real window with its link on a fake port; the setup dialog of the connection sequence is
// not shown, and the open goes to the fake.
class FormOnFakePort : public devconfig::ConfigWindow {
public:
    explicit FormOnFakePort(FakePort& port) : ConfigWindow(port) {}
    int portSetups = 0;

    // The port tells of the arrivals; the boxes the window opens for them follow.
    void deliver() {
        link().received();
        QCoreApplication::processEvents();
    }

protected:
    void choosePort() override { ++portSetups; }
};

} // namespace kv3::testing
