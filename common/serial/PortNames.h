#pragma once

#include <QString>

class QSerialPortInfo;

namespace kv3 {

// How the system names serial ports: the name a listed port is shown and opened by, the device
// a typed name stands for, and when two names are one port. A typed name is always kept as it
// was typed; these only read it.
// One file per system: PortNames_posix.cpp, PortNames_windows.cpp.

// The name a listed port is shown, remembered and opened by: its device path ("/dev/ttyUSB0");
// on Windows its COM name ("COM3").
QString listedPortName(const QSerialPortInfo& info);

// Whether a device stands behind a listed port, so that it is chosen before bare ones: a USB
// adapter (it has a vendor id), or on Linux a port the system describes (a legacy ttyS port with
// no hardware has no description). On Windows every COM port is described ("Communications
// Port" of the main board too), so only an adapter counts there.
bool listedPortHasDevice(const QSerialPortInfo& info);

// The device a port name opens: a path as it is, a listed name's device, on Linux a bare name
// under /dev ("ttyUSB0" is /dev/ttyUSB0).
QString portDevice(const QString& portName);

// One key per device, for telling whether two names open the same port: "/dev/pts/3",
// "/dev//pts/3" and a symbolic link to it have one key; on Windows "COM3", "com3" and
// "\\.\COM3" have one.
QString portIdentity(const QString& portName);

// The port name to start with when the system lists no port at all (empty: none).
QString portWhenNoneListed();

// A port name as an example in help texts: a USB adapter's name on this system.
QString examplePortName();

} // namespace kv3
