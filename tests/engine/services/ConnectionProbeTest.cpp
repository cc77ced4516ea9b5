// The connection probe against listeners on 127.0.0.1 only.

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <thread>

#include "engine/services/ConnectionProbe.h"

namespace kv {
namespace {

// A one-connection listener on a free local port that answers (or stays silent).
class LocalListener {
public:
    // The address leaves the port at zero, which makes the system choose a free one; getsockname
    // then reads back which it was. The thread starts last, once the socket is listening, and
    // serves a single connection.
    explicit LocalListener(bool answer) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // A listener that could not start would leave the probe nothing to reach.
        if (bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || listen(fd_, 4) != 0)
            ADD_FAILURE() << "no local listener: " << std::strerror(errno);
        socklen_t len = sizeof a;
        getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        thread_ = std::thread([this, answer] {
            const int c = accept(fd_, nullptr, nullptr);
            // A failed accept is how the thread ends when the destructor shuts the socket before a
            // client came.
            if (c < 0) return;
            char buf[256];
            (void)!recv(c, buf, sizeof buf, 0);
            if (answer) {
                const char reply[] = "HTTP/1.0 204 No Content\r\n\r\n";
                (void)!send(c, reply, sizeof reply - 1, 0);
            } else {
                while (!stop_) std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            close(c);
        });
    }
    // The flag ends the silent loop and the shutdown wakes a blocked accept. Without them the join
    // could wait forever, and without the join a running std::thread would terminate the program
    // on destruction.
    ~LocalListener() {
        stop_ = true;
        shutdown(fd_, SHUT_RDWR);
        close(fd_);
        thread_.join();
    }
    std::string Address() const {
        return "http://127.0.0.1:" + std::to_string(port_) + "/generate_204";
    }

private:
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the destroying thread writes it while the listener thread polls it.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(ConnectionProbe, AnAnsweringHostIsAConnection) {
    LocalListener listener(true);
    EXPECT_TRUE(ConnectionProbe::HasConnection(listener.Address(), 2000));
}

TEST(ConnectionProbe, ASilentHostTimesOutOnTime) {
    // This host accepts and reads but sends nothing, so only the wait for an answer can run out.
    LocalListener listener(false);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(ConnectionProbe::HasConnection(listener.Address(), 300));
    const auto took = std::chrono::steady_clock::now() - start;
    EXPECT_LT(took, std::chrono::seconds(3));  // bounded by the timeout, not by the host
}

TEST(ConnectionProbe, NoListenerOrABadAddressIsNoConnection) {
    int port;
    {
        LocalListener gone(true);
        port = std::stoi(gone.Address().substr(17));
        (void)ConnectionProbe::HasConnection(gone.Address(), 500);
    }
    EXPECT_FALSE(
        ConnectionProbe::HasConnection("http://127.0.0.1:" + std::to_string(port) + "/", 500));
    EXPECT_FALSE(ConnectionProbe::HasConnection("ftp://127.0.0.1/", 500));
    // A timeout of zero must also come back as no connection.
    EXPECT_FALSE(ConnectionProbe::HasConnection("http://127.0.0.1:1/", 0));
}

}  // namespace
}  // namespace kv
