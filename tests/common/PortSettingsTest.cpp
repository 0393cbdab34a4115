/*
 * Runs chooseDefaultPort over a table of listed ports and simulated boards: the first real device
 * wins, then the first simulated board, then a bare port, and with none of them the name is empty.
 */
#include "PortSettings.h"

#include <gtest/gtest.h>

using kv3::chooseDefaultPort;
using kv3::ListedPort;

TEST(DefaultPort, ADeviceWinsOverASimulatedBoardWhichWinsOverABarePort) {
    struct Case {
        const char* what;
        std::vector<ListedPort> listed;
        std::vector<QString> sims;
        QString expected;
    };
    // The second value of a listed port is true for ttyUSB0 and ttyACM0 and false for ttyS0; in
    // this table it is what sets a device apart from a bare port.
    const std::vector<Case> cases = {
        {"nothing at all", {}, {}, QString()},
        {"only a legacy port", {{"ttyS0", false, {}, false}}, {}, "ttyS0"},
        {"a simulated board beats a bare legacy port",
         {{"ttyS0", false, {}, false}},
         {"/dev/pts/3", "/dev/pts/5"},
         "/dev/pts/3"},
        {"a USB adapter beats the simulated board",
         {{"ttyS0", false, {}, false}, {"ttyUSB0", true, {}, false}},
         {"/dev/pts/3"},
         "ttyUSB0"},
        {"the first of two devices",
         {{"ttyACM0", true, {}, false}, {"ttyUSB0", true, {}, false}},
         {},
         "ttyACM0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(chooseDefaultPort(c.listed, c.sims), c.expected) << c.what;
}
