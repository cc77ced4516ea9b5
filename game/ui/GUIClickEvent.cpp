/*
 * Gathers the scene's images and texts when enabled, rescales the fonts at start, then watches
 * touches on every step. A touch that begins may play the click, depending on what the gathered
 * images show at that moment; a touch that ends hides the selection image and shrinks _ref. The
 * start and touch handling work on the lists and references that enabling fills, or on those set
 * in the scene when manualButtonAdd is on.
 */
#include "game/ui/GUIClickEvent.h"

#include "engine/app/Screen.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"

namespace kovalane {
namespace {
// With a parent, only that parent is searched, and a miss isn't retried elsewhere; an object
// without one is looked up by path in the world.
kv::GameObject* Sibling(const kv::GameObject& self, const char* name) {
    if (kv::GameObject* parent = self.parent()) return parent->FindChild(name);
    return self.world().FindByPath(name, true);
}
}  // namespace

void GUIClickEvent::OnEnable() {
    if (manualButtonAdd) return;
    kv::World& world = gameObject().world();
    _textures.clear();
    for (kv::Image* image : world.FindObjectsOfType<kv::Image>(true)) _textures.emplace_back(image);
    _textGui.clear();
    for (kv::Text* text : world.FindObjectsOfType<kv::Text>(true)) _textGui.emplace_back(text);
    kv::GameObject* selection = Sibling(gameObject(), "SelectionEffect");
    _selectedTexture = selection ? selection->GetComponent<kv::Image>() : nullptr;
    kv::GameObject* audio = Sibling(gameObject(), "AudioEffect");
    _audioSource = audio ? audio->GetComponent<kv::AudioSource>() : nullptr;
}

void GUIClickEvent::OnDisable() {
    _textures.clear();
}

int GUIClickEvent::ScaledFontSize(int fontSize, int screenWidth) {
    if (fontSize == 0) return 0;
    // Both roundings go down: size 30 gives step 42, so a 1920 wide screen gets 1920 / 42 = 45.7,
    // stored as 45.
    const int step = 1280 / fontSize;
    // Fonts above 1280 points would divide by zero here; they keep their size.
    if (step == 0) return fontSize;
    return static_cast<int>(static_cast<float>(screenWidth) / static_cast<float>(step));
}

void GUIClickEvent::OnStart() {
    if (kv::Image* selected = _selectedTexture.get()) selected->setEnabled(false);
    // The result overwrites the size it came from, so this must run once per text: a second pass
    // at 1920 would turn 45 into 68.
    for (const kv::Ref<kv::Text>& ref : _textGui)
        if (kv::Text* text = ref.get())
            if (text->fontSize != 0)
                text->fontSize = ScaledFontSize(text->fontSize, kv::Screen::width());
}

bool GUIClickEvent::AnyImageShowing() const {
    for (const kv::Ref<kv::Image>& ref : _textures) {
        const kv::Image* image = ref.get();
        if (!image || !image->enabled()) continue;
        const kv::GameObject& o = image->gameObject();
        if (o.CompareTag("BG") || o.CompareTag("Blood") || o.name() == "BOARD") continue;
        if (image->color.a == 0) continue;
        const bool shown = o.parent() ? o.parent()->activeInHierarchy() : o.activeInHierarchy();
        if (shown) return true;
    }
    return false;
}

void GUIClickEvent::Step() {
    for (const kv::Touch& touch : kv::Input::touches()) {
        // Fingers only; on the desktop the mouse is a finger too, so a mouse
        // player hears the same clicks as a phone player.
        if (touch.phase == kv::TouchPhase::Began) {
            kv::AudioSource* audio = _audioSource.get();
            // A finger landing while the click still sounds doesn't restart it, and the image scan
            // is skipped.
            if (audio && !audio->isPlaying() && AnyImageShowing()) audio->Play();
        } else if (touch.phase == kv::TouchPhase::Ended) {
            if (kv::Image* selected = _selectedTexture.get())
                if (selected->enabled()) selected->setEnabled(false);
            if (kv::GameObject* r = _ref.get())
                r->transform().localScale = kv::Vec3(0.001f, 0.001f, 1.f);
        }
    }
}

KV_REGISTER_COMPONENT(GUIClickEvent) {
    t.Field("_textures", &GUIClickEvent::_textures);
    t.Field("_textGui", &GUIClickEvent::_textGui);
    t.Field("_selectedTexture", &GUIClickEvent::_selectedTexture);
    t.Field("_audioSource", &GUIClickEvent::_audioSource);
    t.Field("manualButtonAdd", &GUIClickEvent::manualButtonAdd);
    t.Field("_ref", &GUIClickEvent::_ref);
}

}  // namespace kovalane
