#pragma once
// A menu scene in miniature: a page switcher with a few pages and whatever
// page controllers a test adds, on a whole headless engine.

#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/frontend/UIHandler.h"
#include "support/EngineHarness.h"

namespace kovalane::testing {

struct MenuFixture {
    kv::testing::EngineHarness h;
    UIHandler* ui = nullptr;

    /// A switcher with pages 0, 1, 3, 4, 5 and 6, all switched off as in the scene.
    explicit MenuFixture(float navigationTime = 0.2f) {
        kv::GameObject* o = h.Make("UIHandler");
        ui = o->AddComponent<UIHandler>();
        ui->navigationTime = navigationTime;
        for (int id : {0, 1, 3, 4, 5, 6}) {
            kv::GameObject* page = h.Make("Page" + std::to_string(id));
            page->SetActive(false);
            ui->_UIObject.push_back({"page", id, page});
        }
    }
    kv::GameObject* Page(int id) {
        for (const UIObject& page : ui->_UIObject)
            if (page.ID == id) return page._object.get();
        return nullptr;
    }
    kv::Text* Label(const std::string& name, kv::GameObject* parent = nullptr) {
        return h.Make(name, parent)->AddComponent<kv::Text>();
    }
};

}  // namespace kovalane::testing
