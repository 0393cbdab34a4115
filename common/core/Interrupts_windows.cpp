#include "Interrupts.h"

#include "CommonTexts.h"

#include <QMetaObject>

#include <atomic>
#include <mutex>

#include <windows.h>

namespace kv3 {

namespace {

// The console's events as the signals kv3ctl gives its exit codes by (128 + the number), so
// that a script sees the same codes on both systems: Ctrl-C and Ctrl-Break as SIGINT (130),
// the console closed as SIGHUP (129), logging off and shutting down as SIGTERM (143).
constexpr int kHangUp = 1;
constexpr int kInterrupt = 2;
constexpr int kTerminate = 15;

int signalOf(DWORD event) {
    switch (event) {
    case CTRL_C_EVENT:
    case CTRL_BREAK_EVENT:
        return kInterrupt;
    case CTRL_CLOSE_EVENT:
        return kHangUp;
    case CTRL_LOGOFF_EVENT:
    case CTRL_SHUTDOWN_EVENT:
        return kTerminate;
    default:
        return 0;
    }
}

// 0 while no event came, the first event's number, -1 once the watch is gone (every board let
// go): from then on an event ends the program at once.
std::atomic<int> caught{0};
std::mutex watchMutex;
Interrupts* watcher = nullptr; // guarded by watchMutex
// Set when the watch is gone, for a closing console that waits for the boards to be let go.
HANDLE boardsLetGo = nullptr;

// The waits for a closing console: the system ends the process some 5 seconds after the event.
constexpr DWORD kCloseWaitMs = 4500;

[[noreturn]] void endAtOnce(int signal) {
    ::TerminateProcess(::GetCurrentProcess(), UINT(128 + signal));
    ::ExitProcess(UINT(128 + signal)); // not reached
}

} // namespace

// The system calls the handler on a thread of its own; the event is passed to the watch's
// thread through its event loop.
struct Interrupts::Watch {
    static void deliver(Interrupts* owner, int signal) {
        if (owner->received_ != 0)
            return;
        owner->received_ = signal;
        emit owner->interrupted(signal);
    }

    static BOOL WINAPI onEvent(DWORD event) {
        const int signal = signalOf(event);
        if (signal == 0)
            return FALSE;
        int expected = 0;
        if (!caught.compare_exchange_strong(expected, signal))
            endAtOnce(signal); // the second one, or one after every board was let go
        {
            const std::lock_guard<std::mutex> lock(watchMutex);
            if (Interrupts* owner = watcher)
                QMetaObject::invokeMethod(
                    owner, [owner, signal] { deliver(owner, signal); }, Qt::QueuedConnection);
        }
        if (event == CTRL_C_EVENT || event == CTRL_BREAK_EVENT)
            return TRUE; // handled: the program goes on until the boards are let go
        // The console is closing (or the user logs off): the process ends when this returns, so
        // wait here while the loop lets the boards go, then end with the event's code.
        if (boardsLetGo)
            ::WaitForSingleObject(boardsLetGo, kCloseWaitMs);
        endAtOnce(signal);
    }
};

QString Interrupts::requestNames() {
    return commonTexts::text(commonTexts::kStopRequestsWindows);
}

Interrupts::Interrupts(QObject* parent) : QObject(parent) {
    if (!boardsLetGo)
        boardsLetGo = ::CreateEventW(nullptr, TRUE, FALSE, nullptr);
    else
        ::ResetEvent(boardsLetGo);
    caught = 0;
    {
        const std::lock_guard<std::mutex> lock(watchMutex);
        watcher = this;
    }
    // A program started with Ctrl-C ignored (a new process group) hears it again.
    ::SetConsoleCtrlHandler(nullptr, FALSE);
    ::SetConsoleCtrlHandler(&Watch::onEvent, TRUE);
}

Interrupts::~Interrupts() {
    // Every board has been let go by now: an event from here to the end of the process ends it
    // at once with the same exit code as a second one.
    int expected = 0;
    caught.compare_exchange_strong(expected, -1);
    {
        const std::lock_guard<std::mutex> lock(watchMutex);
        watcher = nullptr;
    }
    if (boardsLetGo)
        ::SetEvent(boardsLetGo);
}

} // namespace kv3
