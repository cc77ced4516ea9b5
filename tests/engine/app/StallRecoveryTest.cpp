// A 200 ms stall in the middle of a run: the frame takes at most four physics
// steps, the train neither leaps nor stops, and the frames after it are back
// to one step each with the run still going.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/app/Engine.h"
#include "engine/app/Screen.h"
#include "engine/core/Value.h"
#include "engine/input/InputState.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/time/GameClock.h"

namespace kv::testing {
namespace {

Value Static(const char* type, const char* field) {
    const TypeInfo* t = TypeRegistry::Get().Find(type);
    const FieldInfo* f = t ? t->FindStaticField(field) : nullptr;
    return f ? ReadField(*f, nullptr) : Value();
}

TEST(StallRecovery, ARunCarriesOnAfterATwoHundredMillisecondStall) {
    TypeRegistry::Get().ResetStatics();
    Screen::SetSize(1280, 800);
    EngineOptions options;
    options.headless = true;
    options.logToFile = false;
    options.noAds = true;
    Engine engine(options);
    std::string error;
    ASSERT_TRUE(engine.Boot(&error)) << error;
    ASSERT_TRUE(engine.StartScene("FreeMode-Unlimited", &error)) << error;
    auto frame = [&](double seconds) {
        engine.RunFrame(seconds);
        engine.input().BeginFrame();
    };
    for (int i = 0; i < 8 * 60; ++i) frame(1.0 / 60);  // past the opening fly-by
    engine.input().InjectKey(Key::W, true);            // and up to speed
    for (int i = 0; i < 10 * 60; ++i) frame(1.0 / 60);

    const TypeInfo* trainType = TypeRegistry::Get().Find("TrainMovementScript");
    ASSERT_NE(trainType, nullptr);
    Component* train = engine.world().FindComponentOfType(*trainType);
    ASSERT_NE(train, nullptr);
    const FieldInfo* speedField = trainType->FindField("m_fTrainSpeed");
    ASSERT_NE(speedField, nullptr);
    auto speed = [&] { return ReadField(*speedField, train).AsDouble(); };
    const Value state = Static("GlobalVariables", "mGameState");
    ASSERT_EQ(state.ToJson(), "\"GamePlay\"");
    const double speedBefore = speed();
    ASSERT_GT(speedBefore, 1.0) << "the train should be moving before the stall";
    const Vec3 before = train->transform().position();

    frame(0.2);
    EXPECT_LE(engine.clock().FixedStepsThisFrame(), 4);
    const double moved = glm::length(train->transform().position() - before);
    // Four steps at most at about the speed it had: no leap forward.
    EXPECT_LE(moved, 4 * GameClock::kFixedStep * (speedBefore + 5.0) + 0.5) << "moved " << moved;

    for (int i = 0; i < 120; ++i) {
        frame(1.0 / 60);
        ASSERT_LE(engine.clock().FixedStepsThisFrame(), 1) << "frame " << i << " after the stall";
    }
    EXPECT_TRUE(std::isfinite(speed()));
    EXPECT_GT(speed(), 0.5 * speedBefore) << "the train kept going";
    EXPECT_EQ(Static("GlobalVariables", "mGameState").ToJson(), state.ToJson())
        << "the run is still on";
    TypeRegistry::Get().ResetStatics();
}

}  // namespace
}  // namespace kv::testing
