#pragma once
// One connection's byte stream for httplib, with a deadline for the whole of each request: a
// client that trickles its request line, headers or body a byte at a time never trips the
// per-read time-out, and would hold its worker for as long as it likes.
#include <httplib.h>

#include <chrono>
#include <string>

namespace GameServer {

class RequestStream : public httplib::Stream {
public:
    using Clock = std::chrono::steady_clock;

    RequestStream(int socket, Clock::duration readTimeout, Clock::duration writeTimeout, Clock::time_point deadline)
        : socket_(socket), readTimeout_(readTimeout), writeTimeout_(writeTimeout), deadline_(deadline) {}

    // Readable within the read time-out and before the request's deadline.
    bool is_readable() const override;
    bool is_writable() const override;
    ssize_t read(char* ptr, size_t size) override;
    ssize_t write(const char* ptr, size_t size) override;
    void get_remote_ip_and_port(std::string& ip, int& port) const override;
    void get_local_ip_and_port(std::string& ip, int& port) const override;
    socket_t socket() const override { return socket_; }

    // Whether the socket has bytes (or an end) to read within `wait`.
    static bool WaitReadable(int socket, Clock::duration wait);

private:
    int socket_;
    Clock::duration readTimeout_, writeTimeout_;
    Clock::time_point deadline_;
    // httplib reads the request line and headers a byte at a time: read ahead in blocks.
    char buffer_[4096];
    size_t bufferStart_ = 0, bufferEnd_ = 0;
};

}  // namespace GameServer
