// Start-up cost of the synthesised sound set, and what the mixer costs when
// the game sounds at its busiest (engine loop, crowd, brake, horn, music and
// a few clicks at once), rendered through the loopback device.

#include <benchmark/benchmark.h>

#include "engine/audio/internal/ClipLibrary.h"
#include "engine/audio/internal/LoopbackAudioSystem.h"

namespace {

void BM_SynthesiseAllClips(benchmark::State& state) {
    for (auto _ : state) {
        kv::ClipLibrary library = kv::ClipLibrary::Synthesise();
        benchmark::DoNotOptimize(library.clips().data());
    }
}
BENCHMARK(BM_SynthesiseAllClips)->Unit(benchmark::kMillisecond);

void BM_LoadClipsIntoOpenAl(benchmark::State& state) {
    const kv::ClipLibrary& library = kv::ClipLibrary::Standard();
    for (auto _ : state) {
        auto system = kv::LoopbackAudioSystem::Open();
        if (!system) {
            state.SkipWithError("no loopback device");
            return;
        }
        benchmark::DoNotOptimize(library.LoadInto(*system));
    }
}
BENCHMARK(BM_LoadClipsIntoOpenAl)->Unit(benchmark::kMillisecond);

void BM_RenderOneSecondBusyMix(benchmark::State& state) {
    auto system = kv::LoopbackAudioSystem::Open();
    if (!system) {
        state.SkipWithError("no loopback device");
        return;
    }
    kv::ClipLibrary::Standard().LoadInto(*system);
    for (const char* name : {"run_fast", "crowd", "brake", "horn", "music"}) {
        const kv::VoiceId v = system->CreateVoice();
        system->SetVoiceClip(v, system->FindClip(name));
        system->SetVoiceLoop(v, true);
        system->SetVoicePitch(v, 1.1f);
        system->Play(v);
    }
    for (auto _ : state) {
        for (int i = 0; i < 4; ++i) system->PlayOneShot(system->FindClip("click"), 1, 1);
        benchmark::DoNotOptimize(system->Render(system->sampleRate()));
        system->Update(1.0);
    }
}
BENCHMARK(BM_RenderOneSecondBusyMix)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
