/*
 * Tests reachability by opening a TCP connection and, for plain http, waiting for the first bytes
 * of a reply. The address is split by hand into host, port and path, the host is resolved, and the
 * resolved addresses are tried in turn until one answers or time runs out. One deadline on the
 * steady clock is shared by all the tries, and the helpers turn it into poll timeouts.
 */
#include "engine/services/ConnectionProbe.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <string>

#include "engine/services/ServicesConfig.h"

namespace kv {
namespace {

using Clock = std::chrono::steady_clock;

// Fractions are cut off, so 0.9 ms left counts as 0 and ends the wait.
int MsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

// POLLERR and POLLHUP also make poll return a positive count, so true means only that the socket
// has something to report. A signal resumes the wait with the time left, not the full time.
bool Wait(int fd, short events, Clock::time_point deadline) {
    pollfd p{fd, events, 0};
    while (true) {
        const int ms = MsLeft(deadline);
        if (ms <= 0) return false;
        const int r = poll(&p, 1, ms);
        if (r > 0) return true;
        if (r == 0) return false;
        if (errno != EINTR) return false;
    }
}

}  // namespace

bool ConnectionProbe::HasConnection(std::string_view address, int timeoutMs) {
    if (!IsWebAddress(address) || timeoutMs <= 0) return false;
    const bool https = address.rfind("https://", 0) == 0;
    std::string rest(address.substr(https ? 8 : 7));
    const std::size_t slash = rest.find('/');
    std::string hostPort = rest.substr(0, slash);
    const std::string path = slash == std::string::npos ? "/" : rest.substr(slash);
    std::string host = hostPort, port = https ? "443" : "80";
    if (const std::size_t colon = hostPort.rfind(':');
        colon != std::string::npos && hostPort.find(']') == std::string::npos) {
        host = hostPort.substr(0, colon);
        port = hostPort.substr(colon + 1);
    }
    if (host.empty() || port.empty()) return false;

    const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), port.c_str(), &hints, &found) != 0 || !found) return false;
    bool answered = false;
    for (addrinfo* a = found; a && !answered && MsLeft(deadline) > 0; a = a->ai_next) {
        const int fd =
            socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        int rc = connect(fd, a->ai_addr, a->ai_addrlen);
        if (rc != 0 && errno == EINPROGRESS && Wait(fd, POLLOUT, deadline)) {
            int err = 0;
            socklen_t len = sizeof err;
            // A socket turns writable when its connect fails too; SO_ERROR tells the two apart.
            getsockopt(fd, SOL_SOCKET, SO_ERROR, &err, &len);
            rc = err == 0 ? 0 : -1;
        }
        if (rc == 0) {
            if (https) {
                answered = true;
            } else {
                const std::string request =
                    "HEAD " + path + " HTTP/1.0\r\nHost: " + host + "\r\n\r\n";
                if (send(fd, request.data(), request.size(), MSG_NOSIGNAL) ==
                        static_cast<ssize_t>(request.size()) &&
                    Wait(fd, POLLIN, deadline)) {
                    char buf[16];
                    // The bytes are not parsed, so an error status counts as an answer; 0 means
                    // the peer closed without sending one.
                    answered = recv(fd, buf, sizeof buf, 0) > 0;
                }
            }
        }
        close(fd);
    }
    freeaddrinfo(found);
    return answered;
}

}  // namespace kv
