// The crash as the player hears it, through the loopback device: loud, never
// past full scale, the scrape carrying on after the bang, and nothing at all
// when the stored mute has set the master volume to 0.

#include <gtest/gtest.h>

#include "AudioTestSupport.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"

namespace {

std::vector<float> PlayCrash(float master) {
    auto system = kv::AudioSystem::Create(kv::AudioBackend::Loopback);
    auto* loopback = dynamic_cast<kv::LoopbackAudioSystem*>(system.get());
    if (!loopback) return {};
    kv::ClipLibrary::Standard().LoadInto(*system);
    system->SetMasterVolume(master);
    const kv::VoiceId v = system->CreateVoice();
    system->SetVoiceClip(v, system->FindClip("crash"));
    system->SetVoiceGain(v, 1);  // the crash source plays at full volume
    system->Play(v);
    return loopback->RenderSeconds(3.0);
}

TEST(CrashSound, BangAndScrapeStayUnderFullScaleAndTheMuteSilencesThem) {
    const std::vector<float> heard = PlayCrash(1);
    if (heard.empty()) GTEST_SKIP() << "OpenAL has no ALC_SOFT_loopback: nothing to render";
    const std::size_t second = heard.size() / 3;
    const float peak = kvtest::Peak(heard);
    EXPECT_GT(peak, 0.5f) << "a crash is loud";
    EXPECT_LT(peak, 0.99f) << "and never clips";
    // After the bang the wreck still grinds along: the scrape's second.
    const double bang = kvtest::Rms(heard, 0, second / 4);
    const double scrape = kvtest::Rms(heard, second + second / 5, 2 * second);
    EXPECT_GT(scrape, 0.12 * bang);
    EXPECT_LT(kvtest::Peak(PlayCrash(0)), 1e-4f);
}

}  // namespace
