// The frame order is the contract every module relies on:
//   starts → fixed steps (components, then physics, then its contact events) →
//   frame step → tweens → deferred calls and routines → late step →
//   end of frame (destruction, then a pending scene load).
// The engine never knows what the game does; it only runs the phases and
// wires the modules to each other (the scheduler asks the world whether a
// target still lives; the world tells the scheduler when a component stops).

#include "engine/app/Engine.h"

#include <algorithm>

#include "engine/app/Screen.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/internal/ClipLibrary.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/render/Lightmaps.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneScheduling.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/services/AdvertService.h"
#include "engine/services/ServicesConfig.h"
#include "engine/services/StoreLinks.h"
#include "engine/services/internal/SimulatedMediation.h"
#include "engine/time/GameClock.h"
#include "engine/time/Scheduler.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Ui.h"
#include "engine/ui/internal/UiSystem.h"

namespace kv {
namespace {
Engine* g_engine = nullptr;

// Bridges the world and the scheduler in both directions.
class SchedulingBridge : public ScheduleHost, public WorldListener {
public:
    SchedulingBridge(World& world, Scheduler& scheduler) : world_(world), scheduler_(scheduler) {}
    bool IsAlive(HandleId target) const override { return world_.FindComponent(target) != nullptr; }
    bool CallByName(HandleId target, std::string_view method) override {
        return world_.CallByName(target, method);
    }
    void OnComponentDeactivated(HandleId component) override { scheduler_.StopRoutines(component); }
    void OnComponentDestroyed(HandleId component) override {
        scheduler_.StopRoutines(component);
        scheduler_.CancelInvoke(component);
    }

private:
    World& world_;
    Scheduler& scheduler_;
};
}  // namespace

struct Engine::Systems {
    std::unique_ptr<PreferenceStore> prefs;
    World world;
    GameClock clock;
    Scheduler scheduler;
    TweenSystem tweens;
    std::unique_ptr<PhysicsWorld> physics;
    InputState input;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<AudioSystem> audio;
    std::unique_ptr<SimulatedMediation> adverts;
    std::unique_ptr<ContentLibrary> content;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<SchedulingBridge> bridge;
};

Engine::Engine(EngineOptions options) : options_(std::move(options)), systems_(new Systems) {}

Engine::~Engine() {
    if (!systems_) return;
    // Tear down the scene while every module is still in place, then unhook.
    systems_->world.Clear();
    systems_->scheduler.CancelAll();
    systems_->world.RemoveListener(systems_->bridge.get());
    if (g_engine == this) {
        g_engine = nullptr;
        Prefs::SetCurrent(nullptr);
        Time::SetCurrent(nullptr);
        Scenes::SetCurrent(nullptr);
        SetSceneScheduler(nullptr);
        Tween::SetCurrent(nullptr);
        Physics::SetCurrent(nullptr);
        Input::SetCurrent(nullptr);
        Ui::SetCurrent(nullptr);
        Audio::SetCurrent(nullptr);
        Adverts::SetCurrent(nullptr);
    }
}

Engine* Engine::Current() {
    return g_engine;
}

bool Engine::Boot(std::string* error) {
    Systems& s = *systems_;
    g_engine = this;
    s.world.MakeCurrent();
    Random::Shared().Seed(options_.seed);

    if (options_.dataDir.empty()) {
        s.prefs = PreferenceStore::InMemory();
    } else {
        std::string dirError;
        if (EnsureDataDirectory(options_.dataDir, &dirError)) {
            if (options_.logToFile) Log::OpenFile(options_.dataDir / "kovalane.log");
        } else {
            Log::Error(dirError);
        }
        // Open never fails: on trouble it keeps the profile in memory and says why.
        s.prefs = PreferenceStore::Open(options_.dataDir);
    }
    Prefs::SetCurrent(s.prefs.get());

    s.bridge = std::make_unique<SchedulingBridge>(s.world, s.scheduler);
    s.scheduler.SetHost(s.bridge.get());
    s.world.AddListener(s.bridge.get());
    SetSceneScheduler(&s.scheduler);
    Time::SetCurrent(&s.clock);
    Tween::SetCurrent(&s.tweens);
    s.physics = std::make_unique<PhysicsWorld>();
    Physics::SetCurrent(s.physics.get());
    Input::SetCurrent(&s.input);
    s.ui = std::make_unique<UiSystem>(&s.world);
    Ui::SetCurrent(s.ui.get());
    // A headless run never opens a device; a windowed one falls back to silence itself.
    s.audio = AudioSystem::Create(options_.headless ? AudioBackend::Null : AudioBackend::Device);
    ClipLibrary::Standard().LoadInto(*s.audio);
    Audio::SetCurrent(s.audio.get());

    const auto contentDir =
        options_.contentDir.empty() ? ContentLibrary::DefaultContentDir() : options_.contentDir;
    s.content = std::make_unique<ContentLibrary>(contentDir);
    s.scenes = std::make_unique<SceneManager>(s.world, *s.content);
    std::string sceneError;
    if (!s.scenes->Initialise(&sceneError)) {
        if (error) *error = sceneError;
        return false;
    }
    Scenes::SetCurrent(s.scenes.get());
    // Baked light belongs to a scene: each load starts without any.
    s.scenes->AddLoadListener([](const std::string&) { Lightmaps::Set({}); });
    const ServicesConfig services = LoadServicesConfig(contentDir, options_.dataDir);
    ServicesConfig::SetCurrent(services);
    s.adverts = std::make_unique<SimulatedMediation>(services);
    if (options_.noAds) s.adverts->SetInterstitialsEnabled(false);
    Adverts::SetCurrent(s.adverts.get());
    // An empty opener opens nothing: a replay of someone else's run must not
    // start programs or visit pages on the machine that watches it.
    StoreLinks::SetOpener(options_.opensLinks ? services.opener : std::string());
    const auto config = contentDir / "config.json";
    std::string keyError;
    // A bad key binding is a bad content file like any other: refuse to start,
    // headless or windowed alike, rather than play with keys the player did not set.
    if (std::filesystem::exists(config) && !s.input.keyMap().LoadFile(config, &keyError)) {
        if (error) *error = keyError;
        return false;
    }
    return true;
}

bool Engine::StartScene(const std::string& name, std::string* error) {
    SceneManager& scenes = *systems_->scenes;
    if (name.empty()) {
        if (scenes.SceneCount() == 0) {
            if (error) *error = "the scene list is empty";
            return false;
        }
        scenes.LoadScene(0);
        return true;
    }
    if (!systems_->content->HasScene(name)) {
        if (error) *error = "no scene named '" + name + "'";
        return false;
    }
    scenes.LoadScene(name);
    return true;
}

bool Engine::StartSceneAsLaunch(const std::string& name, double frameSeconds, std::string* error) {
    const std::vector<std::string>& names = systems_->content->SceneNames();
    if (name.empty() || (!names.empty() && names.front() == name)) return StartScene(name, error);
    if (!systems_->content->HasScene(name)) {
        if (error) *error = "no scene named '" + name + "'";
        return false;
    }
    if (!StartScene("", error)) return false;
    // The first frame builds the launch scene, the second starts its objects
    // (the profile and advert owners among them); only then the asked scene.
    for (int i = 0; i < 2; ++i) {
        RunFrame(frameSeconds);
        input().BeginFrame();
    }
    return StartScene(name, error);
}

void Engine::RunFrame(double unscaledDelta) {
    Systems& s = *systems_;
    s.world.MakeCurrent();
    if (s.adverts->IsShowing()) {
        // An advert holds the game still, as on a phone: no game time passes,
        // and fingers go to the advert alone.
        for (const Touch& touch : Input::Current().touches())
            if (touch.phase != TouchPhase::Stationary)
                s.adverts->HandlePointer(
                    {touch.fingerId, static_cast<PointerPhase>(static_cast<int>(touch.phase)),
                     touch.position},
                    Screen::width(), Screen::height());
        s.adverts->Step(unscaledDelta);
        return;
    }
    s.clock.BeginFrame(unscaledDelta);
    s.world.RunPendingStarts();
    // Fingers reach the interface before anything steps, so a press is seen
    // by the components in the same frame. The current input state is the
    // engine's own, or the window's while one is open. Nothing is laid out
    // here: a finger or the wheel lays out for itself, and a frame without
    // either needs no geometry.
    s.ui->SettleWithoutLayout(Screen::width(), Screen::height());
    for (const Touch& touch : Input::Current().touches()) {
        if (touch.phase == TouchPhase::Stationary) continue;
        s.ui->HandlePointer({touch.fingerId,
                             static_cast<PointerPhase>(static_cast<int>(touch.phase)),
                             touch.position});
    }
    if (const Vec2 wheel = Input::Current().wheel(); wheel.x != 0 || wheel.y != 0)
        s.ui->HandleWheel(Input::Current().pointerPosition(), wheel);
    for (int i = 0; i < s.clock.FixedStepsThisFrame(); ++i) {
        s.world.FixedStepAll();
        s.physics->Step(GameClock::kFixedStep);
        // Contacts reach components after the step, never in the middle of it.
        s.physics->DeliverEvents();
        s.world.RunPendingStarts();
    }
    s.world.StepAll();
    s.tweens.Step(s.clock.deltaTime(), s.clock.unscaledDeltaTime());
    s.scheduler.Step(s.clock);
    s.world.LateStepAll();
    s.ui->Step(s.clock.unscaledDeltaTime());
    Audio::Update(s.clock.unscaledDeltaTime());
    s.adverts->Step(s.clock.unscaledDeltaTime());
    s.world.EndFrame();
    s.scenes->Update();
    s.scenes->EndFrame();
}

World& Engine::world() {
    return systems_->world;
}
GameClock& Engine::clock() {
    return systems_->clock;
}
Scheduler& Engine::scheduler() {
    return systems_->scheduler;
}
SceneManager& Engine::scenes() {
    return *systems_->scenes;
}
ContentLibrary& Engine::content() {
    return *systems_->content;
}
PreferenceStore& Engine::prefs() {
    return *systems_->prefs;
}
InputState& Engine::input() {
    return Input::Current();
}
UiSystem& Engine::ui() {
    return *systems_->ui;
}
SimulatedMediation& Engine::adverts() {
    return *systems_->adverts;
}

}  // namespace kv
