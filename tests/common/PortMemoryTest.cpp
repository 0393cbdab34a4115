/*
 * Checks that port settings written to an ini file by rememberPort come back through
 * rememberedPort, and that startingPort then picks between them and a fallback. The fallback and
 * the test for a present port are passed in as functions, so no real port is needed for that
 * choice. portPresent is checked by itself against a temporary folder.
 */
#include "PortMemory.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace kv3;

TEST(PortMemory, TheLastChoiceIsKeptAndUsedWhenItsPortIsThere) {
    QTemporaryDir dir;
    const QString file = dir.filePath("devconfig.conf");
    PortSettings chosen;
    chosen.portName = QStringLiteral("ttyUSB1");
    chosen.baudRate = 57600;
    chosen.parity = QSerialPort::EvenParity;
    chosen.stopBits = QSerialPort::TwoStop;
    {
        QSettings s(file, QSettings::IniFormat);
        EXPECT_FALSE(rememberedPort(s)) << "nothing chosen yet";
        rememberPort(s, chosen);
    }
    QSettings s(file, QSettings::IniFormat); // the next run
    const std::optional<PortSettings> remembered = rememberedPort(s);
    ASSERT_TRUE(remembered);
    EXPECT_EQ(*remembered, chosen);

    PortSettings fallback;
    fallback.portName = QStringLiteral("ttyACM0");
    const auto only = [](const char* name) {
        return [name](const QString& port) { return port == QLatin1String(name); };
    };
    int fallbacksAsked = 0;
    const auto defaults = [&] {
        ++fallbacksAsked;
        return fallback;
    };
    EXPECT_EQ(startingPort(remembered, only("ttyUSB1"), defaults), chosen);
    EXPECT_EQ(fallbacksAsked, 0) << "the default port is looked for only when it is needed";
    EXPECT_EQ(startingPort(remembered, only("ttyACM0"), defaults), fallback)
        << "its port is gone: today's rule";
    EXPECT_EQ(startingPort(std::nullopt, only("ttyUSB1"), defaults), fallback);

    // A damaged entry falls back to the usual line settings, not to nonsense.
    s.setValue("port/parity", 77);
    // 77 is no parity value and "fast" is no number, so each falls back by itself, to NoParity and
    // 115200, while the saved entry as a whole still counts as remembered.
    s.setValue("port/baud", "fast");
    const std::optional<PortSettings> damaged = rememberedPort(s);
    ASSERT_TRUE(damaged);
    EXPECT_EQ(damaged->parity, QSerialPort::NoParity);
    EXPECT_EQ(damaged->baudRate, 115200);
}

TEST(PortMemory, APortIsPresentWhenItsDeviceExists) {
    QTemporaryDir dir;
    EXPECT_TRUE(portPresent(dir.path()));
    EXPECT_FALSE(portPresent(dir.filePath("gone")));
    EXPECT_FALSE(portPresent(QString()));
}
