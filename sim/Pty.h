#pragma once

#include <string>

namespace kv3sim {

// The board's end of a pseudo-terminal. The simulator keeps a descriptor of the device end
// open itself, so that the device stays usable while the host opens, closes and reopens it
// (without one, the board's end would see a hang-up each time the host lets go).
class Pty {
public:
    Pty(); // throws std::runtime_error when no pseudo-terminal can be had
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    const std::string& devicePath() const { return path_; }
    int fd() const { return master_; } // non-blocking; -1 once hung up
    // The device goes away: the host's reads fail and its port reports the loss.
    void hangUp();

private:
    int master_ = -1;
    int device_ = -1;
    std::string path_;
};

} // namespace kv3sim
