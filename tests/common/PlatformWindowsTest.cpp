// The platform layer's Windows forms (common/*/<Name>_windows.cpp) through their interfaces,
// run under Wine by the Windows build's tests.
#include "CommonTexts.h"
#include "Console.h"
#include "PortLock.h"
#include "PortNames.h"
#include "PortSettings.h"
#include "RegularFile.h"
#include "SystemErrors.h"
#include "UserSettings.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

TEST(PortNamesOnWindows, ATypedNameIsKeptAndEveryNameOfAPortIsOnePort) {
    EXPECT_EQ(kv3::portDevice(QStringLiteral("COM3")), QStringLiteral("\\\\.\\COM3"));
    EXPECT_EQ(kv3::portDevice(QStringLiteral("\\\\.\\COM12")), QStringLiteral("\\\\.\\COM12"));
    EXPECT_EQ(kv3::portWhenNoneListed(), QStringLiteral("COM1"));
    // The four spellings differ in letter case, prefix and slash direction, which samePort has to
    // level before it compares.
    for (const char* other : {"COM12", "com12", "\\\\.\\COM12", "//./COM12"}) {
        SCOPED_TRACE(other);
        EXPECT_TRUE(kv3::samePort(QString::fromLatin1(other), QStringLiteral("\\\\.\\COM12")));
    }
    // COM1 is the beginning of COM12, so a comparison by prefix would fail here.
    EXPECT_FALSE(kv3::samePort(QStringLiteral("COM1"), QStringLiteral("COM12")));
    // The default is one the system lists, else COM1; never empty.
    EXPECT_FALSE(kv3::PortSettings::defaults().portName.isEmpty());
}

TEST(PortLockOnWindows, APortAnotherProgramHoldsIsBusyWithOurWordsAndNoHolder) {
    // Windows answers ERROR_ACCESS_DENIED when a serial port is already open elsewhere, so the
    // busy error carries that code along with the busy flag.
    const kv3::PortOpenError busy = kv3::portBusyError();
    EXPECT_TRUE(busy.busy);
    EXPECT_EQ(busy.code, int(ERROR_ACCESS_DENIED));
    EXPECT_FALSE(busy.text.isEmpty());
    EXPECT_EQ(kv3::portOpenHint(QStringLiteral("COM3"), busy),
              kv3::commonTexts::text(kv3::commonTexts::kPortBusy));
    EXPECT_EQ(kv3::portOpenHint(QStringLiteral("COM3"), {int(ERROR_FILE_NOT_FOUND), {}, false}),
              kv3::commonTexts::text(kv3::commonTexts::kNoSuchPort));
    EXPECT_TRUE(kv3::PortLock::holder(QStringLiteral("COM3")).isEmpty());
    kv3::PortLock lock;
    EXPECT_TRUE(lock.take(QStringLiteral("COM3"))); // the port's own open is the lock
}

TEST(SystemErrorsOnWindows, TheReasonsAUserMeetsAreToldWithOurSentences) {
    using kv3::commonTexts::text;
    struct Case {
        DWORD code;
        const char* sentence;
    };
    // Both not-found codes share one sentence, and ERROR_INVALID_FUNCTION is here as a code
    // without a sentence of its own, which gets kErrorOther.
    const Case cases[] = {
        {ERROR_FILE_NOT_FOUND, kv3::commonTexts::kErrorNoSuchFile},
        {ERROR_PATH_NOT_FOUND, kv3::commonTexts::kErrorNoSuchFile},
        {ERROR_ACCESS_DENIED, kv3::commonTexts::kErrorPermission},
        {ERROR_DISK_FULL, kv3::commonTexts::kErrorNoSpace},
        {ERROR_WRITE_PROTECT, kv3::commonTexts::kErrorReadOnly},
        {ERROR_INVALID_FUNCTION, kv3::commonTexts::kErrorOther},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const QString told = kv3::systemCallErrorText(c.code);
        EXPECT_TRUE(told.contains(text(c.sentence))) << told.toStdString();
        EXPECT_TRUE(told.contains(kv3::systemCallWords(c.code))) << told.toStdString();
    }
}

TEST(RegularFileOnWindows, OnlyAFileOnADiskIsOpenedNeverADeviceOrAPipe) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString regular = dir.filePath(QStringLiteral("запись ✓.json"));
    {
        QFile f(regular);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("{\"a\": 1}");
    }
    const QString notRegular = kv3::commonTexts::text(kv3::commonTexts::kNotRegularFile);
    const std::wstring pipeName = L"\\\\.\\pipe\\kv3-regular-file-test";
    // The server end stays open while the cases run, so the pipe's name exists.
    // PIPE_ACCESS_OUTBOUND lets a client read, so a plain open for reading could succeed and the
    // refusal has to come from the kind of file.
    const HANDLE pipe = ::CreateNamedPipeW(pipeName.c_str(), PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE,
                                           1, 0, 0, 0, nullptr);
    struct Case {
        QString path;
        bool opens;
        QString reason; // a part of the reason
    };
    // Windows reserves names such as NUL and COM1, the latter even inside a folder and with an
    // extension, so com1.txt is expected to be refused as a device and not reported as missing.
    const Case cases[] = {
        {regular, true, {}},
        {QDir::toNativeSeparators(regular), true, {}},
        {dir.path(), false, notRegular},
        {QStringLiteral("NUL"), false, notRegular},
        {dir.filePath(QStringLiteral("com1.txt")), false, notRegular},
        {QStringLiteral("\\\\.\\COM1"), false, notRegular},
        {QString::fromStdWString(pipeName), false, notRegular},
        {dir.filePath(QStringLiteral("missing.json")), false,
         kv3::commonTexts::text(kv3::commonTexts::kErrorNoSuchFile)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        QFile file(c.path);
        QString reason;
        QElapsedTimer took;
        took.start();
        EXPECT_EQ(kv3::openRegularFile(file, {}, &reason), c.opens);
        EXPECT_LT(took.elapsed(), 2000);
        EXPECT_EQ(file.isOpen(), c.opens);
        if (c.opens)
            EXPECT_EQ(file.readAll(), QByteArray("{\"a\": 1}"));
        else
            EXPECT_TRUE(reason.contains(c.reason)) << reason.toStdString();
    }
    if (pipe != INVALID_HANDLE_VALUE)
        ::CloseHandle(pipe);
}

TEST(UserSettingsOnWindows, EachProgramKeepsOneIniFileInTheRoamingApplicationData) {
    QSettings settings = kv3::userSettings(QStringLiteral("devconfig"));
    EXPECT_EQ(settings.format(), QSettings::IniFormat);
    const QString roaming = QDir::fromNativeSeparators(qEnvironmentVariable("APPDATA"));
    ASSERT_FALSE(roaming.isEmpty());
    // Paths are compared in lower case with forward slashes because Windows file names ignore case
    // and the variable comes with backslashes.
    EXPECT_EQ(QFileInfo(settings.fileName()).absoluteFilePath().toLower(),
              QFileInfo(roaming + QStringLiteral("/kv3-tools/devconfig.ini"))
                  .absoluteFilePath()
                  .toLower());
    // Copies and logs go to the local application data.
    const QString local = QDir::fromNativeSeparators(qEnvironmentVariable("LOCALAPPDATA"));
    EXPECT_EQ(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation).toLower(),
              local.toLower());
}

TEST(ConsoleOnWindows, ThroughAPipeTheBytesAreUtf8AsWrittenAndAFailureIsTold) {
    const QByteArray text = QStringLiteral("Плата Kestrivane V3: готово ✓\nready\n").toUtf8();
    HANDLE readEnd = nullptr;
    HANDLE writeEnd = nullptr;
    // The pipe is read only after the write has returned, so its 65536-byte buffer has to hold the
    // whole text or the write would wait forever.
    ASSERT_TRUE(::CreatePipe(&readEnd, &writeEnd, nullptr, 1 << 16));
    // stdout itself goes through the pipe for the test's length.
    std::fflush(stdout);
    // The flush before this keeps earlier test output out of the pipe; saved is a second
    // descriptor for the original stdout, used to put it back.
    const int saved = _dup(_fileno(stdout));
    // From here piped owns writeEnd: _close(piped) closes the handle too, so it must not be given
    // to CloseHandle as well.
    const int piped = _open_osfhandle(intptr_t(writeEnd), _O_WRONLY);
    ASSERT_GE(piped, 0);
    ASSERT_EQ(_dup2(piped, _fileno(stdout)), 0);
    const HANDLE savedHandle = ::GetStdHandle(STD_OUTPUT_HANDLE);
    ::SetStdHandle(STD_OUTPUT_HANDLE, writeEnd);
    kv3::console::prepare();
    QString reason;
    const bool written = kv3::console::write(stdout, text, &reason);
    const bool terminal = kv3::console::isTerminal(stdout);
    // stdout goes back before the checks, or their failure messages would land in the pipe. With
    // the write ends closed by then, reading an empty pipe fails instead of waiting.
    _dup2(saved, _fileno(stdout));
    ::SetStdHandle(STD_OUTPUT_HANDLE, savedHandle);
    _close(piped);
    _close(saved);
    EXPECT_TRUE(written) << reason.toStdString();
    EXPECT_FALSE(terminal);
    // The 64 spare bytes leave room for a longer result, so a "\r" added before each of the two
    // line ends would be seen in the comparison.
    QByteArray got(text.size() + 64, '\0');
    DWORD read = 0;
    ASSERT_TRUE(::ReadFile(readEnd, got.data(), DWORD(got.size()), &read, nullptr));
    got.resize(int(read));
    EXPECT_EQ(got, text); // no "\r" before "\n", no code page between
    ::CloseHandle(readEnd);
}
