#pragma once
// Small pieces the run controller's files share: finding the heads-up
// display's named objects, showing and hiding its pop-up panels, the run's
// mode, the click sound and the texts its readouts show.
//
// What it is for: the GamePlayManager_*.cpp files only; nothing outside
// game/run includes it.
// What it never does: keep state of its own; every helper reads the scene or
// the run controller it is handed.

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Math.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "game/assembly/levelManager.h"
#include "game/camera/CameraSmoothFollowWithRotation.h"
#include "game/core/Coins.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"
#include "game/core/PreferenceKeys.h"
#include "game/rewards/SoundController.h"
#include "game/run/ButtonAnims.h"
#include "game/run/GamePlayManager.h"
#include "game/track/TrainCollisionHandler.h"

namespace kovalane::run {

inline const kv::Color kWhite{1, 1, 1, 1};
inline const kv::Color kRed{1, 0, 0, 1};
inline const kv::Color kGreen{0, 1, 0, 1};

inline bool IsRace() {
    return GlobalVariables::isMultiPlayerMode;
}
inline bool IsCareer() {
    return !GlobalVariables::isMultiPlayerMode && levelManager::LevelMode;
}
inline bool IsEndless() {
    return !IsRace() && !IsCareer();
}

// The HUD and pop-ups are named objects; some start hidden, so look at
// inactive ones too when no active one carries the name.
inline kv::GameObject* Find(const char* name) {
    kv::World* world = kv::World::Current();
    if (!world) return nullptr;
    if (kv::GameObject* o = world->FindByName(name)) return o;
    return world->FindByPath(name, true);
}

template <class T>
T* FindComponent(const char* name) {
    kv::GameObject* o = Find(name);
    return o ? o->GetComponent<T>() : nullptr;
}

inline void EmptyText(kv::GameObject* o) {
    if (kv::Text* t = o ? o->GetComponent<kv::Text>() : nullptr) t->text.clear();
}

inline void ShowText(const kv::Ref<kv::GameObject>& o, const std::string& value) {
    if (kv::GameObject* g = o.get())
        if (kv::Text* t = g->GetComponent<kv::Text>()) t->text = value;
}

inline void SetActive(const kv::Ref<kv::GameObject>& o, bool on) {
    if (kv::GameObject* g = o.get()) g->SetActive(on);
}

inline void SetCanvas(kv::Transform* layer, bool on) {
    if (!layer) return;
    if (kv::Canvas* c = layer->gameObject().GetComponent<kv::Canvas>()) c->setEnabled(on);
}

inline kv::Transform* LayerOf(const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    return p ? &p->transform() : nullptr;
}

inline bool CanvasOn(const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    kv::Canvas* c = p ? p->gameObject().GetComponent<kv::Canvas>() : nullptr;
    return c && c->enabled();
}

/// Switches a panel's canvas off at once, without its animation (set-up).
inline void HidePanel(const kv::Ref<ButtonAnims>& panel) {
    SetCanvas(LayerOf(panel), false);
}

// Showing a panel: its canvas first, then its elements play in; hiding the
// other way round, so nothing animates on a canvas that is not drawn.
inline void ShowPanel(GamePlayManager& gm, const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    if (!p) return;
    gm.SetVisibleLayer(&p->transform());
    p->CallAllAnims();
}

inline void ClosePanel(GamePlayManager& gm, const kv::Ref<ButtonAnims>& panel) {
    ButtonAnims* p = panel.get();
    if (!p) return;
    gm.SetInviisbleLayer(&p->transform());
    p->ReverseAll();
}

inline void Click() {
    if (SoundController* sound = SoundController::Instance()) sound->OnButtonClick();
}

inline void RetargetCamera() {
    if (CameraSmoothFollowWithRotation* rig = CameraSmoothFollowWithRotation::Instance())
        rig->SetTargetForCameraToFollow();
}

// The failure of a run that may have crashed: the trigger handler's own
// failure call when the train has one, the run controller's otherwise. The
// crash dialog's "no thanks" and its countdown both end here.
inline void FailTheRun(GamePlayManager& gm) {
    if (TrainCollisionHandler* handler = TrainCollisionHandler::mee())
        handler->lFailCall();
    else
        gm.OnLevelFailed();
}

inline const char* YesNo(bool b) {
    return b ? "True" : "False";
}

// A distance as the readouts show it: kilometres with two decimals ("2.35").
inline std::string KilometresText(float km) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(km));
    return buf;
}

// A float as the shortest text that reads back as the same number ("3.456", "1").
inline std::string DecimalText(float v) {
    char buf[32];
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
#else
    // A standard library without float to_chars (the web build's): the fewest
    // significant digits that read back as the same float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return buf;
#endif
}

/// A registered enumeration's value by name, "" when it has none.
template <class E>
const char* NameOf(E value) {
    const auto* info = kv::EnumSlot<E>::info;
    const char* name = info ? info->NameOf(static_cast<int>(value)) : nullptr;
    return name ? name : "";
}

}  // namespace kovalane::run
