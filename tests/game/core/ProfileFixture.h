#pragma once
// A fresh game for profile tests: statics at their initial values, an empty
// in-memory profile and a world of our own.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/World.h"
#include "game/core/GameManager.h"
#include "support/LogSearch.h"

namespace kovalane::testing {

class ProfileFixture : public ::testing::Test {
protected:
    void SetUp() override {
        kv::TypeRegistry::Get().ResetStatics();
        world_ = std::make_unique<kv::World>();
        world_->MakeCurrent();
        store_ = kv::PreferenceStore::InMemory();
        kv::Prefs::SetCurrent(store_.get());
        logMark_ = kv::Log::TotalLines();
    }
    void TearDown() override {
        world_->Clear();
        kv::Prefs::SetCurrent(nullptr);
        kv::TypeRegistry::Get().ResetStatics();
    }

    /// A profile object as the first scene brings it.
    GameManager* StartProfile(const std::string& name = "GameManager") {
        kv::GameObject* o = world_->CreateObject(name);
        return o->AddComponent<GameManager>();
    }

    bool LoggedSince(const std::string& text) const {
        return kv::testing::LogHasSince(logMark_, text);
    }

    kv::PreferenceStore& prefs() { return *store_; }
    kv::World& world() { return *world_; }

private:
    std::unique_ptr<kv::World> world_;
    std::unique_ptr<kv::PreferenceStore> store_;
    std::size_t logMark_ = 0;
};

}  // namespace kovalane::testing
