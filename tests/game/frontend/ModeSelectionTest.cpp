// The mode selection page: what each choice records, the endless unlock by
// videos, and the connection check against listeners of our own on 127.0.0.1.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneScheduling.h"
#include "game/assembly/levelManager.h"
#include "game/core/GlobalVariables.h"
#include "game/frontend/AdvertSeam.h"
#include "game/frontend/ModeSelectionHandler.h"
#include "tests/game/frontend/MenuFixture.h"

namespace kovalane {
namespace {

using testing::MenuFixture;

// Presses the buttons of the mode selection page and checks the globals, preferences, advert
// requests and log lines that result. Each test builds a fresh page in its locked layout, with the
// play button hidden and the video button showing, and a navigation time of zero. The unlock tests
// work through the stored video count, which decides the layout whenever the page opens. The
// connection test instead runs a one-shot socket server on its own thread while HasConnection
// blocks the test thread.
struct ModeFixture : MenuFixture {
    ModeSelectionHandler* page = nullptr;
    kv::GameObject* play = nullptr;
    kv::GameObject* video = nullptr;
    ModeFixture() : MenuFixture(0.f) {
        page = Page(3)->AddComponent<ModeSelectionHandler>();
        play = h.Make("Play", Page(3));
        play->SetActive(false);
        video = h.Make("Video", Page(3));
        page->Modeplaybtn = play;
        page->Modevideobtn = video;
        page->modetext = Label("Countdown", video);
        page->_totalCoins = Label("Coins", Page(3));
        h.Frames(1);
    }
};

TEST(ModeSelectionHandler, EachChoiceRecordsItsModeAndMovesOn) {
    struct Case {
        const char* command;
        const char* scene;
        bool race;
        bool levels;
        int page;       // the menu page shown afterwards
        bool toGarage;  // the garage load is requested
    } cases[] = {
        {"BTN_Levels", "Game_levels", false, true, 5, false},
        {"BTN_LevelsStart", "Game_levels", false, true, 3, true},
        {"BTN_ENDLESS", "FreeMode-Unlimited", false, false, 3, true},
        {"BTN_MULTIPLAYER", "MultiPlayerMode", true, false, 4, false},
    };
    for (const Case& c : cases) {
        ModeFixture m;
        m.ui->RequestToEnableObject(3);
        // Starts from the opposite of the expected value, so the check passes only if the command
        // itself writes LevelMode.
        levelManager::LevelMode = !c.levels;
        m.page->OnClickComplete(c.command);
        EXPECT_EQ(GlobalVariables::loadScene, c.scene) << c.command;
        EXPECT_EQ(GlobalVariables::isMultiPlayerMode, c.race) << c.command;
        EXPECT_EQ(levelManager::LevelMode, c.levels) << c.command;
        EXPECT_EQ(m.ui->currentPage, c.page) << c.command;
        // The garage is not in the test's scene list: its load is refused and logged.
        const std::size_t mark = kv::Log::TotalLines();
        // The mark is taken after the press, so only a refusal logged during these 0.4 s counts;
        // one logged inside OnClickComplete would be missed.
        m.h.Seconds(0.4);
        bool asked = false;
        for (const kv::LogLine& l : kv::Log::LinesSince(mark))
            if (l.text.find("TrainSelectionPage") != std::string::npos) asked = true;
        EXPECT_EQ(asked, c.toGarage) << c.command;
    }
}

TEST(ModeSelectionHandler, EndlessAsksForNoInterstitialBeforeTheTutorial) {
    ModeFixture m;
    m.page->OnClickComplete("BTN_ENDLESS");
    EXPECT_EQ(AdvertSeam::interstitials, 0);
    // Leaving does ask for an interstitial, which shows that the zero above is not just a counter
    // that never moves.
    m.page->OnClickComplete("BTN_BACK");
    EXPECT_EQ(AdvertSeam::interstitials, 1);
    EXPECT_EQ(m.ui->currentPage, 0);
}

TEST(ModeSelectionHandler, ThreeWatchedVideosUnlockEndlessForGood) {
    ModeFixture m;
    EXPECT_FALSE(kv::Prefs::HasKey("Watchtounlock"));
    m.page->OnClickComplete("BTN_Video");
    EXPECT_TRUE(kv::Prefs::HasKey("Watchtounlock"));
    // The default of -1 tells a stored 0 apart from a missing key. The pending reward is 2 here,
    // where the main page's coin video uses 1.
    EXPECT_EQ(kv::Prefs::GetInt("Watchtounlock", -1), 0);
    EXPECT_EQ(AdvertSeam::PendingReward(), 2);

    // Each payout call adds one to the count without needing another press: 1 leaves 2 videos to
    // watch, 2 keeps play hidden, and 3 leaves 0 and swaps the buttons.
    m.page->videonum();
    EXPECT_EQ(m.page->modetext->text, "WATCH 2 VIDEOS TO UNLOCK");
    EXPECT_EQ(AdvertSeam::PendingReward(), 0);
    m.page->videonum();
    EXPECT_FALSE(m.play->activeSelf());
    m.page->videonum();
    EXPECT_EQ(m.page->modetext->text, "WATCH 0 VIDEOS TO UNLOCK");
    EXPECT_TRUE(m.play->activeSelf());
    EXPECT_FALSE(m.video->activeSelf());

    // A later menu starts from the scene's locked layout; the profile alone unlocks it.
    m.ui->RequestToEnableObject(0);
    // The layout is reset while page 3 is closed, so on reopening only the stored count of 3 can
    // bring the play button back.
    m.play->SetActive(false);
    m.video->SetActive(true);
    m.ui->RequestToEnableObject(3);
    EXPECT_TRUE(m.play->activeSelf());
    EXPECT_FALSE(m.video->activeSelf());
}

TEST(ModeSelectionHandler, OnlyTheExactCountUnlocks) {
    for (int count : {2, 4}) {
        ModeFixture m;
        kv::Prefs::SetInt("Watchtounlock", count);
        m.ui->RequestToEnableObject(3);
        EXPECT_FALSE(m.play->activeSelf()) << count;
        EXPECT_TRUE(m.video->activeSelf()) << count;
    }
}

// A listener on 127.0.0.1 that answers each connection in one of three ways.
class LocalListener {
public:
    // Http sends a complete status reply, CloseAtOnce accepts and hangs up without a byte, and
    // Silent keeps the connection open until the listener is destroyed.
    enum class Answer { Http, CloseAtOnce, Silent };
    explicit LocalListener(Answer answer) : answer_(answer) {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname reads the choice back for Url().
        a.sin_port = 0;
        EXPECT_EQ(::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        EXPECT_EQ(::listen(fd_, 4), 0);
        socklen_t len = sizeof a;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
        port_ = ntohs(a.sin_port);
        // Started last, once the descriptor and port are set. The socket is already listening, so
        // a probe that connects before the thread reaches accept waits in the queue.
        thread_ = std::thread([this] { Serve(); });
    }
    ~LocalListener() {
        // Must come before the join, or a Silent answer would loop forever. On Linux the shutdown
        // also wakes a thread still blocked in accept.
        stop_ = true;
        ::shutdown(fd_, SHUT_RDWR);
        ::close(fd_);
        // Destroying a std::thread that is still joinable would end the whole test program.
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

private:
    void Serve() {
        // One connection is all a probe makes.
        const int c = ::accept(fd_, nullptr, nullptr);
        if (c < 0) return;
        if (answer_ == Answer::Http) {
            // The request is read before the reply because closing a socket with unread data can
            // reset the connection and lose the answer.
            char buf[512];
            (void)::recv(c, buf, sizeof buf, 0);
            // The length sent leaves out the string's closing NUL. MSG_NOSIGNAL turns a probe that
            // has already gone into an error instead of a fatal SIGPIPE.
            const char reply[] = "HTTP/1.0 204 No Content\r\n\r\n";
            (void)::send(c, reply, sizeof reply - 1, MSG_NOSIGNAL);
        } else if (answer_ == Answer::Silent) {
            while (!stop_) ::usleep(10000);
        }
        ::close(c);
    }
    Answer answer_;
    int fd_ = -1;
    int port_ = 0;
    // Atomic because the test thread sets it while the serving thread polls it every 10 ms.
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

TEST(ModeSelectionHandler, HasConnectionIsTrueOnlyForAnHttpAnswer) {
    ModeFixture m;
    // Bounds the silent case, where nothing else would end the wait.
    m.page->connectionTimeoutMs = 300;
    {
        LocalListener web(LocalListener::Answer::Http);
        m.page->connectionAddress = web.Url();
        EXPECT_TRUE(m.page->HasConnection());
    }
    {
        LocalListener rude(LocalListener::Answer::CloseAtOnce);
        m.page->connectionAddress = rude.Url();
        EXPECT_FALSE(m.page->HasConnection());
    }
    {
        LocalListener silent(LocalListener::Answer::Silent);
        m.page->connectionAddress = silent.Url();
        EXPECT_FALSE(m.page->HasConnection());  // gives up at its timeout
    }
    // No listener is started for these. The first is well formed and relies on nothing serving
    // port 9; others have a foreign scheme, no host, a port that is not a number or a space in the
    // path.
    for (const char* bad : {"http://127.0.0.1:9/", "ftp://127.0.0.1/", "http://:80/",
                            "http://127.0.0.1:x/", "http://127.0.0.1/a b", ""}) {
        m.page->connectionAddress = bad;
        EXPECT_FALSE(m.page->HasConnection()) << bad;
    }
}

}  // namespace
}  // namespace kovalane
