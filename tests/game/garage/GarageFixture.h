#pragma once
// The real garage scene in a whole headless engine: the launch scene first
// (so the profile owner exists, as in the game), then "TrainSelectionPage".

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/app/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/UiSystem.h"
#include "game/core/GameManager.h"
#include "game/garage/GarageAdvertSeam.h"
#include "game/garage/TrainSelectionHandler.h"
#include "support/EngineHarness.h"
#include "support/LogSearch.h"

namespace kovalane::testing {

class GarageFixture : public ::testing::Test {
protected:
    void SetUp() override {
        harness_ = std::make_unique<kv::testing::EngineHarness>(KV_CONTENT_DIR);
    }
    void TearDown() override { harness_.reset(); }

    /// Writes the profile, lets the profile owner read it again, opens the garage.
    void OpenGarage(int coins = 0, const std::string& trains = "1#0#0#0#0#0#0") {
        kv::Prefs::SetInt("totalCoins", coins);
        kv::Prefs::SetString("TRAINS", trains);
        ASSERT_NE(GameManager::Instance(), nullptr);
        GameManager::Instance()->GetFromProfileStore();
        ASSERT_TRUE(kv::Scenes::Load("TrainSelectionPage"));
        h().Frames(2);
        ASSERT_EQ(kv::Scenes::ActiveName(), "TrainSelectionPage");
        logMark_ = kv::Log::TotalLines();
    }

    /// A tap on an interface element by path, then the click beat before it
    /// acts and the lock badge's beat after that.
    void Click(const std::string& path) {
        kv::GameObject* o = Find(path);
        ASSERT_NE(o, nullptr) << path;
        std::string why;
        ASSERT_TRUE(h().engine().ui().Click(*o, &why)) << path << ": " << why;
        h().Seconds(0.45);
    }

    kv::GameObject* Find(const std::string& path) { return h().world().FindByPath(path, true); }
    bool Active(const std::string& path) {
        kv::GameObject* o = Find(path);
        return o && o->activeInHierarchy();
    }
    std::string TextOf(const std::string& path) {
        kv::GameObject* o = Find(path);
        kv::Text* t = o ? o->GetComponent<kv::Text>() : nullptr;
        return t ? t->text : "(no text)";
    }
    bool ImageShown(const std::string& path) {
        kv::GameObject* o = Find(path);
        kv::Image* i = o ? o->GetComponent<kv::Image>() : nullptr;
        return i && i->enabled() && o->activeInHierarchy();
    }
    bool TextShown(const std::string& path) {
        kv::GameObject* o = Find(path);
        kv::Text* t = o ? o->GetComponent<kv::Text>() : nullptr;
        return t && t->enabled() && o->activeInHierarchy();
    }
    bool LoggedSince(const std::string& text) const {
        return kv::testing::LogHasSince(logMark_, text);
    }

    TrainSelectionHandler& garage() { return *TrainSelectionHandler::Instance(); }
    kv::testing::EngineHarness& h() { return *harness_; }

private:
    std::unique_ptr<kv::testing::EngineHarness> harness_;
    std::size_t logMark_ = 0;
};

}  // namespace kovalane::testing
