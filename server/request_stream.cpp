/*
 * Reads and writes one socket for httplib, with poll bounding each wait. Reads go through a block
 * buffer that is refilled only once it is used up, and waiting for more input is limited by both
 * the read time-out and a deadline fixed at construction. Writes are unbuffered and limited by the
 * write time-out alone.
 */
#include "server/request_stream.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace GameServer {
namespace {

bool Wait(int socket, short events, RequestStream::Clock::duration wait) {
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(wait).count();
    // A negative time-out would make poll wait without end, so a deadline that has passed must
    // return here.
    if (ms < 0) return false;
    pollfd pfd{socket, events, 0};
    for (;;) {
        int rc = ::poll(&pfd, 1, static_cast<int>(ms));
        if (rc < 0 && errno == EINTR) continue;
        return rc > 0;
    }
}

void Address(const sockaddr_storage& addr, std::string& ip, int& port) {
    char text[INET6_ADDRSTRLEN] = {};
    if (addr.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(addr);
        ::inet_ntop(AF_INET, &in.sin_addr, text, sizeof text);
        port = ntohs(in.sin_port);
    } else if (addr.ss_family == AF_INET6) {
        const auto& in6 = reinterpret_cast<const sockaddr_in6&>(addr);
        ::inet_ntop(AF_INET6, &in6.sin6_addr, text, sizeof text);
        port = ntohs(in6.sin6_port);
    }
    // For any other address family the text is still empty and the port keeps the caller's value.
    ip = text;
}

}  // namespace

bool RequestStream::WaitReadable(int socket, Clock::duration wait) { return Wait(socket, POLLIN, wait); }

bool RequestStream::is_readable() const {
    // Bytes already read ahead count as readable even after the deadline, since no waiting is
    // needed.
    if (bufferStart_ < bufferEnd_) return true;
    // With a 5 s read time-out and 2 s left to the deadline, this waits at most 2 s.
    return Wait(socket_, POLLIN, std::min(readTimeout_, deadline_ - Clock::now()));
}

bool RequestStream::is_writable() const { return Wait(socket_, POLLOUT, writeTimeout_); }

ssize_t RequestStream::read(char* ptr, size_t size) {
    if (bufferStart_ == bufferEnd_) {
        if (!is_readable()) return -1;
        ssize_t n;
        do {
            n = ::recv(socket_, buffer_, sizeof buffer_, 0);
        } while (n < 0 && errno == EINTR);
        // Zero means the peer closed its side. The buffer stays empty on this path, so the next
        // read asks the socket again.
        if (n <= 0) return n;
        bufferStart_ = 0;
        bufferEnd_ = static_cast<size_t>(n);
    }
    // May return less than asked: 300 buffered bytes and a size of 4096 give 300, without touching
    // the socket.
    size_t n = std::min(size, bufferEnd_ - bufferStart_);
    std::memcpy(ptr, buffer_ + bufferStart_, n);
    bufferStart_ += n;
    return static_cast<ssize_t>(n);
}

ssize_t RequestStream::write(const char* ptr, size_t size) {
    if (!is_writable()) return -1;
    ssize_t n;
    do {
        // MSG_NOSIGNAL turns a write to a closed connection into an error return; otherwise
        // SIGPIPE could end the whole process. The count sent may be below size.
        n = ::send(socket_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
}

void RequestStream::get_remote_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (::getpeername(socket_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) Address(addr, ip, port);
}

void RequestStream::get_local_ip_and_port(std::string& ip, int& port) const {
    sockaddr_storage addr{};
    socklen_t length = sizeof addr;
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&addr), &length) == 0) Address(addr, ip, port);
}

}  // namespace GameServer
