#include "game/garage/GarageTrainDisplay.h"

#include <string_view>

#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace kovalane {
namespace {

// What a train on show keeps: what draws it, and a steam engine's idling
// smoke. Everything else (bodies, rail wheels, colliders, the drive, lamps
// that would light the hall) is taken off before any of it has run, so a
// parked train neither falls, rolls nor asks for a rail.
bool KeptOnShow(const kv::Component& c) {
    if (!c.type()) return false;
    const std::string_view name = c.type()->name;
    return name == "Transform" || name == "MeshRenderer" || name == "ShapeBuilder" ||
           name == "SteamSmoke";
}

void StripBelow(kv::GameObject& o, kv::World& world) {
    for (const auto& c : o.components())
        if (!c->IsDestroyed() && !KeptOnShow(*c)) world.Destroy(c.get());
    for (kv::GameObject* child : o.children()) StripBelow(*child, world);
}

void SetLayerBelow(kv::GameObject& o, int layer) {
    o.setLayer(layer);
    for (kv::GameObject* child : o.children()) SetLayerBelow(*child, layer);
}

}  // namespace

void GarageTrainDisplay::OnCreate() {
    kv::SceneManager* scenes = kv::Scenes::Current();
    if (prefab.empty() || !scenes || !scenes->content().HasPrefab(prefab)) return;
    kv::World& world = gameObject().world();
    // Built under an inactive holder, so none of the copy's components is
    // created before the game parts are taken off at the end of this frame.
    kv::GameObject* holder = world.CreateObject("Display", &gameObject());
    holder->SetActive(false);
    holder_ = holder;
    std::string error;
    kv::GameObject* copy = kv::InstantiatePrefab(prefab, holder, &error);
    if (!copy) {
        LogWarning("train '" + prefab + "' cannot be shown; the stand keeps its stand-in");
        world.Destroy(holder);
        return;
    }
    copy->transform().localPosition = position;
    copy->transform().setLocalEulerAngles(rotation);
    StripBelow(*copy, world);
    display = copy;
    Invoke("ShowDisplay", 0);
}

void GarageTrainDisplay::ShowDisplay() {
    kv::GameObject* holder = holder_.get();
    if (!holder || !display.get()) return;
    SetLayerBelow(*holder, gameObject().layer());
    holder->SetActive(true);
    if (kv::GameObject* stand = placeholder.get()) stand->SetActive(false);
}

KV_REGISTER_COMPONENT(GarageTrainDisplay) {
    t.Field("prefab", &GarageTrainDisplay::prefab);
    t.Field("placeholder", &GarageTrainDisplay::placeholder);
    t.Field("position", &GarageTrainDisplay::position);
    t.Field("rotation", &GarageTrainDisplay::rotation);
    t.Field("display", &GarageTrainDisplay::display);
    t.Method("ShowDisplay", &GarageTrainDisplay::ShowDisplay);
}

}  // namespace kovalane
