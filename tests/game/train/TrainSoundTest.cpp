// The driven train's sound, rendered through OpenAL into memory and measured:
// the motor's pitch and loudness against speed and throttle, the rate of
// the wheel clatter, the squeal only under hard braking, the horn's tail,
// the warnings ducking the rest, the mute, and a mix that never clips.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/audio/AudioTestSupport.h"
#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"
#include "game/train/TrainSoundMixer.h"

namespace {

using kovalane::TrainSoundBoard;
using kovalane::TrainSoundInput;
using kovalane::TrainSoundLevels;
using kvtest::Peak;
using kvtest::Rms;

constexpr int kRate = kv::LoopbackAudioSystem::kDefaultSampleRate;
constexpr int kFps = 60;
constexpr int kFramesPerStep = kRate / kFps;
constexpr float kSilence = 1e-4f;

// Only the named layer sounds: the others' levels are zero.
TrainSoundLevels Only(float TrainSoundLevels::*layer) {
    TrainSoundLevels all;
    TrainSoundLevels none{0, 0, 0, 0, 0, 0, 0, all.duck};
    none.*layer = all.*layer;
    return none;
}

TrainSoundInput Running(float speed, float throttle = 0.5f, bool braking = false) {
    TrainSoundInput in;
    in.speed = speed;
    in.topSpeed = 80;
    in.throttle = throttle;
    in.braking = braking;
    return in;
}

class TrainSoundTest : public ::testing::Test {
protected:
    void SetUp() override {
        system_ = kv::LoopbackAudioSystem::Open(kRate);
        if (!system_) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: nothing to render";
        ASSERT_GT(kv::ClipLibrary::Standard().LoadInto(*system_), 0);
    }
    void TearDown() override { board_.reset(); }

    TrainSoundBoard& Board(TrainSoundLevels levels = {}) {
        board_ = std::make_unique<TrainSoundBoard>(*system_, levels);
        return *board_;
    }
    // Frames at 60 a second, the input given by `at(time)`, and what came out.
    template <class InputAt>
    std::vector<float> Drive(double seconds, InputAt at) {
        std::vector<float> out;
        const int steps = int(seconds * kFps + 0.5);
        for (int i = 0; i < steps; ++i) {
            board_->Step(at(clock_), 1.0 / kFps);
            system_->Update(1.0 / kFps);
            const std::vector<float> frame = system_->Render(kFramesPerStep);
            out.insert(out.end(), frame.begin(), frame.end());
            clock_ += 1.0 / kFps;
        }
        return out;
    }
    std::vector<float> Drive(double seconds, const TrainSoundInput& in) {
        return Drive(seconds, [&](double) { return in; });
    }

    std::unique_ptr<kv::LoopbackAudioSystem> system_;
    std::unique_ptr<TrainSoundBoard> board_;
    double clock_ = 0;
};

std::size_t At(double seconds) {
    return std::size_t(seconds * kRate);
}

// The strongest frequency of the motor's hum, in its fundamental's range.
double HumFrequency(const std::vector<float>& s) {
    std::vector<std::int16_t> pcm(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) pcm[i] = std::int16_t(std::lround(s[i] * 32767));
    return kvtest::StrongestFrequency(pcm, kRate, 0, pcm.size(), 40, 260);
}

TEST_F(TrainSoundTest, TheMotorRisesInPitchAndLoudnessWithSpeedAndThrottle) {
    struct Case {
        float speed, throttle;
    };
    // Each case higher than the one before in speed or in load.
    const Case cases[] = {{0, 0}, {20, 0.3f}, {40, 0.5f}, {40, 1.0f}, {80, 1.0f}};
    double lastHz = 0, lastRms = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "speed " << c.speed << " throttle " << c.throttle);
        Board(Only(&TrainSoundLevels::motor));
        Drive(1.5, Running(c.speed, c.throttle));  // the motor settles
        const std::vector<float> s = Drive(1.0, Running(c.speed, c.throttle));
        const double hz = HumFrequency(s);
        EXPECT_NEAR(hz, 110 * board_->motorPitch(), 3) << "the hum follows the pitch it was given";
        EXPECT_GT(hz, lastHz + 4);
        std::printf("[ figures ] motor at %.0f km/h, throttle %.1f: %.1f Hz, rms %.4f\n", c.speed,
                    c.throttle, hz, Rms(s));
        EXPECT_GT(Rms(s), lastRms * 1.05);
        lastHz = hz;
        lastRms = Rms(s);
    }
}

// Wheel hits counted from the rendered sound: a rise out of quiet in 5 ms blocks.
int CountHits(const std::vector<float>& s) {
    const std::size_t block = At(0.005);
    std::vector<double> level;
    for (std::size_t i = 0; i + block <= s.size(); i += block)
        level.push_back(Rms(s, i, i + block));
    double top = 0;
    for (double l : level) top = std::max(top, l);
    int hits = 0;
    bool quiet = true;
    for (double l : level) {
        if (quiet && l > 0.35 * top) {
            ++hits;
            quiet = false;
        } else if (l < 0.12 * top) {
            quiet = true;
        }
    }
    return hits;
}

TEST_F(TrainSoundTest, TheClatterRateFollowsTheSpeed) {
    struct Case {
        float speed;       // km/h
        double perSecond;  // two hits per 18 m joint
    };
    const Case cases[] = {{18, 0.556}, {36, 1.111}, {72, 2.222}, {100, 3.086}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        Board(Only(&TrainSoundLevels::clatter));
        const double seconds = 9;
        const int hits = CountHits(Drive(seconds, Running(c.speed)));
        EXPECT_NEAR(board_->clatterRate(), c.perSecond, 0.01);
        // The first joint comes after a whole joint spacing, so the count is
        // a whole number of pairs, give or take the last second axle.
        const double pairs = std::floor(seconds * c.perSecond / 2);
        EXPECT_NEAR(hits, 2 * pairs, 1.0);
        std::printf("[ figures ] %.0f km/h: %d wheel hits in %.0f s (%.2f a second)\n", c.speed,
                    hits, seconds, hits / seconds);
    }
    Board(Only(&TrainSoundLevels::clatter));
    EXPECT_LT(Peak(Drive(2, Running(0))), kSilence) << "a train at rest does not clatter";
}

TEST_F(TrainSoundTest, TheBrakeSquealsOnlyWhenBrakingHard) {
    struct Case {
        const char* what;
        bool braking;
        float decel;  // km/h per second
        float from;   // speed at the start, km/h
        bool squeals;
    };
    const Case cases[] = {
        {"coasting down", false, 3, 60, false},
        {"slowing hard with the brake off", false, 15, 60, false},
        {"braking gently", true, 3, 60, false},
        {"braking hard", true, 15, 60, true},
        {"the brake held at a stand", true, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Board(Only(&TrainSoundLevels::squeal));
        const double start = clock_;
        const std::vector<float> s = Drive(2.0, [&](double t) {
            return Running(std::max(0.f, c.from - c.decel * float(t - start)), 0, c.braking);
        });
        const double rms = Rms(s, At(0.5), At(1.5));
        if (c.squeals) {
            EXPECT_GT(rms, 0.01);
            EXPECT_TRUE(board_->squealing());
        } else {
            EXPECT_LT(rms, kSilence);
        }
    }
}

TEST_F(TrainSoundTest, TheSquealStopsWhenTheTrainHasStopped) {
    Board(Only(&TrainSoundLevels::squeal));
    const std::vector<float> s = Drive(5.0, [](double t) {
        return Running(std::max(0.f, 40 - 20 * float(t)), 0, true);  // at rest after 2 s
    });
    EXPECT_GT(Rms(s, At(0.5), At(1.5)), 0.01);
    EXPECT_LT(Peak(s, At(3.5)), kSilence);
}

// Loudness in 20 ms blocks.
std::vector<double> Envelope(const std::vector<float>& s, std::size_t from, std::size_t to) {
    std::vector<double> e;
    for (std::size_t i = from; i + At(0.02) <= to; i += At(0.02))
        e.push_back(Rms(s, i, i + At(0.02)));
    return e;
}

TEST_F(TrainSoundTest, TheHornRisesQuicklyAndRingsOutAfterRelease) {
    Board(Only(&TrainSoundLevels::horn));
    Drive(0.2, Running(40));
    board_->HornDown();
    const std::vector<float> held = Drive(0.8, Running(40));
    board_->HornUp();
    const std::vector<float> after = Drive(1.0, Running(40));

    const double hold = Rms(held, At(0.3), At(0.8));
    EXPECT_GT(hold, 0.03);
    EXPECT_GT(Rms(held, At(0.08), At(0.12)), 0.8 * hold) << "full within about 40 ms";
    // The tail: still sounding 100 ms after the button came up, falling
    // without a step, gone within half a second.
    EXPECT_GT(Rms(after, At(0.08), At(0.12)), 0.4 * hold);
    EXPECT_LT(Rms(after, At(0.08), At(0.12)), 0.95 * hold);
    const std::vector<double> tail = Envelope(after, At(0.05), At(0.4));
    for (std::size_t i = 1; i < tail.size(); ++i) EXPECT_LE(tail[i], tail[i - 1] * 1.08) << i;
    EXPECT_LT(Peak(after, At(0.5)), kSilence);
}

TEST_F(TrainSoundTest, EachWarningDucksTheRunningSounds) {
    struct Case {
        const char* what;
        void (*start)(TrainSoundBoard&);
    };
    const Case cases[] = {
        {"horn", [](TrainSoundBoard& b) { b.HornDown(); }},
        {"crossing bells", [](TrainSoundBoard& b) { b.RingBells(3); }},
        {"station chime", [](TrainSoundBoard& b) { b.Chime(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The warnings themselves are silent here, so what is left is the bed.
        TrainSoundLevels levels;
        levels.horn = levels.bell = levels.chime = levels.clatter = 0;
        Board(levels);
        const double before = Rms(Drive(2.0, Running(70, 0.8)));
        c.start(*board_);
        Drive(0.2, Running(70, 0.8));
        const double during = Rms(Drive(0.8, Running(70, 0.8)));
        EXPECT_NEAR(during / before, levels.duck, 0.08);
    }
}

TEST_F(TrainSoundTest, WarningsAreLouderThanTheRunningSounds) {
    TrainSoundLevels bedOnly;
    bedOnly.horn = bedOnly.bell = bedOnly.chime = 0;
    Board(bedOnly);
    const double bed = Rms(Drive(2.0, Running(80, 1)));
    Board(Only(&TrainSoundLevels::horn));
    board_->HornDown();
    const double horn = Rms(Drive(1.0, Running(80, 1)), At(0.2));
    EXPECT_GT(horn, 1.5 * bed * TrainSoundLevels{}.duck) << "over the ducked bed";
    EXPECT_GT(horn, bed) << "over the whole running mix, even unducked";
}

TEST_F(TrainSoundTest, TheMuteSilencesEveryLayer) {
    Board();
    board_->HornDown();
    board_->RingBells(10);
    board_->Chime();
    auto hard = [](double t) { return Running(std::max(10.f, 90 - 15 * float(t)), 1, true); };
    EXPECT_GT(Rms(Drive(0.5, hard)), 0.05);
    system_->SetMasterVolume(0);
    Drive(0.1, hard);  // the listener's gain glides over one mixing block
    EXPECT_LT(Peak(Drive(1.0, hard)), kSilence);
    system_->SetMasterVolume(1);
    Drive(0.1, hard);
    EXPECT_GT(Rms(Drive(0.5, hard)), 0.05);
}

TEST_F(TrainSoundTest, TheWholeMixNeverClips) {
    // On paper: the clip peaks times the levels stay under full scale, for
    // the running layers alone and for the ducked ones under every warning.
    const kv::ClipLibrary& lib = kv::ClipLibrary::Standard();
    auto peak = [&](const char* name) {
        const kv::AudioClip* clip = lib.Find(name);
        EXPECT_NE(clip, nullptr) << name;
        int top = 0;
        if (clip)
            for (std::int16_t v : clip->samples) top = std::max(top, std::abs(int(v)));
        return top / 32767.0;
    };
    const TrainSoundLevels l;
    const double bed = l.motor * peak("motor") + l.clatter * peak("joint") + l.wind * peak("wind") +
                       l.squeal * peak("brake");
    const double warnings =
        l.horn * peak("horn_hold") + l.bell * peak("crossing_bell") + l.chime * peak("chime");
    EXPECT_LT(bed, 1.0);
    EXPECT_LT(bed * l.duck + warnings, 1.0);

    // Rendered: from rest to over top speed under full throttle, then braking
    // hard from there, with the warnings started at their worst moments.
    Board();
    std::vector<float> s = Drive(4.0, [](double t) { return Running(float(t) * 25, 1); });
    board_->HornDown();
    board_->RingBells(6);
    board_->Chime();
    const double braking = clock_;
    const std::vector<float> tail = Drive(4.0, [&](double t) {
        return Running(std::max(0.f, 100 - 15 * float(t - braking)), 0, true);
    });
    s.insert(s.end(), tail.begin(), tail.end());
    const float top = Peak(s);
    EXPECT_GT(top, 0.2f) << "audible";
    EXPECT_LT(top, 0.99f) << "under full scale";
    std::printf(
        "[ figures ] the whole mix peaks at %.3f of full scale (bound on paper %.3f / %.3f)\n", top,
        bed, bed * l.duck + warnings);
}

}  // namespace
