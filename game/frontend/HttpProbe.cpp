// The connection check behind the mode selection page's HasConnection.
//
// What it is for: a quick yes or no on whether a web address answers.
// The one decision: connecting, sending and waiting for the first reply
// bytes share one deadline, so a silent peer never holds the caller longer
// than the timeout it asked for (a numeric address needs no name lookup).
// What it never does: follow redirects, read a body or keep the socket.

#include "game/frontend/internal/HttpProbe.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

namespace kovalane::frontend {

namespace {

struct Url {
    std::string host;
    std::string port = "80";
    std::string path = "/";
};

bool ParseUrl(const std::string& url, Url* out) {
    const std::string scheme = "http://";
    if (url.compare(0, scheme.size(), scheme) != 0) return false;
    std::string rest = url.substr(scheme.size());
    const size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    if (slash != std::string::npos) out->path = rest.substr(slash);
    const size_t colon = hostPort.rfind(':');
    if (colon != std::string::npos) {
        out->port = hostPort.substr(colon + 1);
        hostPort = hostPort.substr(0, colon);
    }
    out->host = hostPort;
    if (out->host.empty() || out->port.empty()) return false;
    for (char c : out->port)
        if (c < '0' || c > '9') return false;
    // Keep the request line clean: no spaces or line breaks from configuration.
    for (char c : out->host + out->path)
        if (c == ' ' || c == '\r' || c == '\n') return false;
    return true;
}

class Socket {
public:
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket() {
        if (fd_ >= 0) ::close(fd_);
    }
    Socket(const Socket&) = delete;
    Socket& operator=(const Socket&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

using Clock = std::chrono::steady_clock;

int MillisLeft(Clock::time_point deadline) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

bool WaitFor(int fd, short events, Clock::time_point deadline) {
    for (;;) {
        const int left = MillisLeft(deadline);
        if (left <= 0) return false;
        pollfd p{fd, events, 0};
        const int r = ::poll(&p, 1, left);
        if (r > 0) return (p.revents & (events | POLLHUP | POLLERR)) != 0;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

}  // namespace

bool ProbeHttp(const std::string& url, int timeoutMs) {
    Url u;
    if (!ParseUrl(url, &u) || timeoutMs <= 0) return false;
    const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);

    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(u.host.c_str(), u.port.c_str(), &hints, &found) != 0 || !found) return false;
    struct FreeInfo {
        addrinfo* a;
        ~FreeInfo() { ::freeaddrinfo(a); }
    } freeInfo{found};

    Socket sock(::socket(found->ai_family, found->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                         found->ai_protocol));
    if (sock.fd() < 0) return false;
    if (::connect(sock.fd(), found->ai_addr, found->ai_addrlen) != 0) {
        if (errno != EINPROGRESS) return false;
        if (!WaitFor(sock.fd(), POLLOUT, deadline)) return false;
        int err = 0;
        socklen_t len = sizeof err;
        if (::getsockopt(sock.fd(), SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0) return false;
    }

    const std::string request = "GET " + u.path + " HTTP/1.0\r\nHost: " + u.host + "\r\nConnection: close\r\n\r\n";
    size_t sent = 0;
    while (sent < request.size()) {
        if (!WaitFor(sock.fd(), POLLOUT, deadline)) return false;
        const ssize_t n = ::send(sock.fd(), request.data() + sent, request.size() - sent, MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return false;
        }
        sent += static_cast<size_t>(n);
    }

    // The stream "opens" once the status line starts with the protocol name.
    std::string reply;
    while (reply.size() < 5) {
        if (!WaitFor(sock.fd(), POLLIN, deadline)) return false;
        char buf[64];
        const ssize_t n = ::recv(sock.fd(), buf, sizeof buf, 0);
        if (n < 0) {
            if (errno == EAGAIN || errno == EINTR) continue;
            return false;
        }
        if (n == 0) return false;
        reply.append(buf, static_cast<size_t>(n));
    }
    return reply.compare(0, 5, "HTTP/") == 0;
}

}  // namespace kovalane::frontend
