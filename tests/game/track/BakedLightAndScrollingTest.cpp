/*
 * Builds small scenes in an EngineHarness, steps them for some frames and reads back texture
 * offsets and lightmap indices. The lightmap list is reached through static calls rather than
 * through a piece, so the order in which pieces are switched on decides the numbers each one gets.
 * The last test checks that this list does not outlive a scene load.
 */
#include <gtest/gtest.h>

#include "engine/render/Lightmaps.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/track/LightMapScript.h"
#include "game/track/Tiling.h"
#include "game/track/UVMapping.h"
#include "support/EngineHarness.h"

namespace kovalane {
namespace {

using kv::testing::EngineHarness;

TEST(UVMapping, ScrollsOnItsEnabledAxesOnly) {
    EngineHarness h;
    kv::GameObject* water = h.Make("Water");
    // Kept off while the offset and speeds are set, so the component starts with all its fields in
    // place.
    water->SetActive(false);
    auto* mesh = water->AddComponent<kv::MeshRenderer>();
    mesh->textureOffset = {0.25f, 0};
    auto* uv = water->AddComponent<UVMapping>();
    uv->mf_XSpeed = 0.5f;
    uv->mf_YSpeed = 9;
    uv->mb_IsXMovement = true;
    water->SetActive(true);
    h.Seconds(1);
    // 0.25 + 0.5 per second for one second gives 0.75; y stays put despite its speed of 9 because
    // only the x flag was set.
    EXPECT_NEAR(mesh->textureOffset.x, 0.75f, 0.01f);
    EXPECT_FLOAT_EQ(mesh->textureOffset.y, 0.f);
}

TEST(UVMapping, WithBothAxesOffItNeverTouchesTheMaterial) {
    EngineHarness h;
    kv::GameObject* cloud = h.Make("Cloud");
    auto* mesh = cloud->AddComponent<kv::MeshRenderer>();
    cloud->AddComponent<UVMapping>()->mf_XSpeed = 3;
    // Runs a frame first, so that the offset set next is tested against later updates and not
    // start-up.
    h.Frames(1);
    mesh->textureOffset = {0.4f, 0.6f};  // someone else's change stays
    h.Seconds(0.5);
    EXPECT_EQ(mesh->textureOffset, kv::Vec2(0.4f, 0.6f));
}

// A track piece as the chaining lays it: renderers with their Tiling records.
kv::GameObject* Piece(EngineHarness& h, const char* name, std::vector<kv::Color> lightmaps) {
    kv::GameObject* piece = h.Make(name);
    piece->SetActive(false);
    for (int i = 0; i < 2; ++i) {
        kv::GameObject* part = h.Make("Part", piece);
        part->AddComponent<kv::MeshRenderer>();
        // The index counts within this piece's own list, 0 or 1, not the whole scene's.
        part->AddComponent<Tiling>()->LightMapIndexNumber = i;
    }
    auto* script = piece->AddComponent<LightMapScript>();
    script->FillData = true;
    script->J_Lightmap = std::move(lightmaps);
    piece->SetActive(true);
    return piece;
}

TEST(LightMapScript, PiecesAddTheirLightmapsInConsecutiveRanges) {
    EngineHarness h;
    kv::Lightmaps::Set({kv::Color(0.5f, 0.5f, 0.5f, 1)});  // the scene's own
    kv::GameObject* a = Piece(h, "A", {{1, 0, 0, 1}, {0, 1, 0, 1}});
    kv::GameObject* b = Piece(h, "B", {{0, 0, 1, 1}, {1, 1, 0, 1}});
    ASSERT_EQ(kv::Lightmaps::Current().size(), 5u);
    std::vector<int> indices;
    for (kv::GameObject* piece : {a, b})
        for (kv::MeshRenderer* r : piece->GetComponentsInChildren<kv::MeshRenderer>())
            indices.push_back(r->lightmapIndex);
    // The scene's own map holds 0, so A's parts become 1 + 0 and 1 + 1, and B's 3 + 0 and 3 + 1.
    EXPECT_EQ(indices, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(kv::Lightmaps::Tint(3), kv::Color(0, 0, 1, 1));
    EXPECT_EQ(kv::Lightmaps::Tint(-1), kv::Color(1, 1, 1, 1));
}

TEST(LightMapScript, ASceneLoadStartsWithoutBakedLight) {
    EngineHarness h;
    kv::Lightmaps::Set({kv::Color(1, 0, 0, 1)});
    h.engine().scenes().LoadScene("Empty");
    h.Frames(1);
    EXPECT_TRUE(kv::Lightmaps::Current().empty());
}

}  // namespace
}  // namespace kovalane
