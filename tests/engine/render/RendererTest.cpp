/*
 * Renders small worlds and reads back the frame and the figures the renderer made of them. Render
 * turns each active camera into a pass, drops what can't be seen, and groups the rest into batches
 * that point into one list of instances. The next Render replaces the frame, so results are read
 * before it or fetched anew. Generated meshes are found by name in a library shared by the whole
 * process, which is why the tests use names of their own. The last tests check the camera's screen
 * mathematics and the field names open to scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "RenderFixture.h"
#include "engine/render/Light.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/internal/NullRenderBackend.h"
#include "engine/render/shapes/ShapeCatalog.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/UiDrawList.h"

namespace {

using kv::Vec3;
using kv::Vec4;

TEST(Renderer, CullsByFrustumLayerDistanceMaskAndActivity) {
    kvtest::RenderFixture f;
    f.camera->layerCullDistances[5] = 50;
    // One bit stands for each layer; clearing bit 9 hides layer 9 from this camera and leaves the
    // others.
    f.camera->cullingMask = ~(1 << 9);
    f.Box({0, 0, 10});                         // seen
    f.Box({0, 0, -10});                        // behind the camera
    f.Box({0, 0, 600});                        // past the far clip
    f.Box({200, 0, 10});                       // far off to the side
    f.Box({0, 0, 40}, {1, 1, 1}, Vec4(1), 5);  // layer 5, within its 50 m
    f.Box({0, 0, 60}, {1, 1, 1}, Vec4(1), 5);  // layer 5, beyond it
    f.Box({0, 0, 60}, {1, 1, 1}, Vec4(1), 6);  // layer 6 has no limit of its own
    f.Box({0, 0, 20}, {1, 1, 1}, Vec4(1), 9);  // layer 9 is masked out
    f.Box({0, 0, 12})->setEnabled(false);
    f.Box({0, 0, 14})->gameObject().SetActive(false);
    // A huge box whose centre is behind the camera still reaches into view.
    f.Box({0, 0, -30}, {10, 10, 80});

    f.renderer.Render(f.world, 1280, 800);
    const kv::RenderStats& s = f.renderer.stats();
    // Seen are the boxes at 10, at 40 on layer 5 and at 60 on layer 6, and the huge one, which
    // reaches from z = -70 to 10. Culled are those behind, past the clip, to the side and beyond
    // the layer's limit.
    EXPECT_EQ(s.visibleObjects, 4);
    EXPECT_EQ(s.culledObjects, 4) << "masked, disabled and inactive ones are not even considered";
    // A box has six faces of two triangles, so 12 for each one seen.
    EXPECT_EQ(s.triangles, 4 * 12);
    EXPECT_EQ(s.cameras, 1);
}

TEST(Renderer, BatchesByMeshAndMaterialFrontToBack) {
    kvtest::RenderFixture f;
    const Vec4 red(1, 0, 0, 1), blue(0, 0, 1, 1);
    f.Box({0, 0, 30}, {1, 1, 1}, red);
    f.Box({1, 0, 10}, {1, 1, 1}, blue);  // same mesh, colour travels with the instance
    f.Box({-1, 0, 20}, {1, 1, 1}, red);
    f.Box({0, 0, 5}, {2, 2, 2}, red);                        // another mesh, nearest of all
    f.Box({0, 0, 50}, {1, 1, 1}, red)->texture = "checker";  // another material

    f.renderer.Render(f.world, 1280, 800);
    const kv::RenderFrame& frame = f.renderer.frame();
    ASSERT_EQ(frame.passes.size(), 1u);
    // Batches go by their nearest member: the big box at 5, then the three unit boxes from 10 on,
    // then the textured one at 50. Red and blue share a batch because colour belongs to the
    // instance and not to the material.
    ASSERT_EQ(frame.batches.size(), 3u);
    EXPECT_EQ(frame.batches[0].instanceCount, 1u);
    EXPECT_EQ(frame.batches[1].instanceCount, 3u);
    EXPECT_EQ(frame.batches[2].instanceCount, 1u);
    EXPECT_TRUE(frame.batches[2].texture);
    // Inside a batch, nearest first.
    const kv::DrawBatch& unit = frame.batches[1];
    float last = -1;
    for (std::uint32_t i = 0; i < unit.instanceCount; ++i) {
        // The camera sits at the origin and is not turned, so the z of the position column is the
        // depth itself.
        const float z = frame.instances[unit.firstInstance + i].model[3].z;
        EXPECT_GT(z, last);
        last = z;
    }
    EXPECT_EQ(frame.instances[unit.firstInstance].color, blue);
    EXPECT_EQ(f.renderer.stats().drawCalls, 3 + 1) << "three batches and the sky";
}

TEST(Renderer, TranslucentMeshesComeAfterEveryOpaqueOneAndAreMarkedToBlend) {
    kvtest::RenderFixture f;
    kv::ShapeParams shade;
    shade.shape = kv::ShapeKind::ContactShadow;
    // The mesh has to be in the library before Render, because the renderers below refer to it by
    // name alone.
    kv::MeshLibrary::Add("test-shadow", kv::ShapeCatalog::Build(shade));
    auto shadow = [&](const Vec3& at) {
        kv::MeshRenderer* r = f.Box(at);
        r->mesh = kv::MeshKind::Generated;
        r->meshName = "test-shadow";
    };
    shadow({0, -1, 4});  // nearer than anything opaque
    f.Box({0, 0, 10});
    f.Box({0, 0, 30}, {2, 2, 2});
    shadow({0, -1, 20});
    f.renderer.Render(f.world, 1280, 800);
    const kv::RenderFrame& frame = f.renderer.frame();
    ASSERT_EQ(frame.batches.size(), 3u);
    // By distance alone the shadow at z = 4 would come first. Blending needs the opaque scene
    // behind it drawn already, so its batch goes last, and the two shadows share it as they have
    // the same mesh and material.
    EXPECT_FALSE(frame.batches[0].blend);
    EXPECT_FALSE(frame.batches[1].blend);
    EXPECT_TRUE(frame.batches[2].blend);
    EXPECT_EQ(frame.batches[2].instanceCount, 2u);
    EXPECT_EQ(frame.batches[2].mesh, kv::MeshLibrary::Find("test-shadow"));
}

// Whether an object at `at` was drawn: its instance carries its position.
bool Drawn(const kv::RenderFrame& frame, const Vec3& at) {
    // Exact equality works because the position goes into the matrix unchanged. It tells objects
    // apart only while no two stand on the same spot, so the cases below use different positions.
    for (const kv::DrawInstance& i : frame.instances)
        if (Vec3(i.model[3]) == at) return true;
    return false;
}

TEST(Renderer, SkipsWhatTheFogHidesBelowTheHorizonAndKeepsTheRest) {
    struct Case {
        const char* what;
        Vec3 at;
        Vec3 size;
        bool drawn;
        // Kept apart from drawn, since the box behind the eye is not drawn either but counts as an
        // ordinary cull.
        bool lostInFog;
    };
    // The eye is at the origin looking along +Z; the fog ends at 100 m.
    const Case cases[] = {
        {"near, in view", {0, -1, 10}, {1, 1, 1}, true, false},
        {"in the fog, before its end", {0, -2, 90}, {1, 1, 1}, true, false},
        {"past the end, below the eye", {0, -2, 150}, {1, 1, 1}, false, true},
        {"past the end, to one side and below", {40, -3, 150}, {1, 1, 1}, false, true},
        {"centre past the end, one corner still inside it",
         {0, -2, 100.5f},
         {1, 1, 1},
         true,
         false},
        {"past the end but rising above the eye, against the sky",
         {0, 0, 150},
         {1, 1, 1},
         true,
         false},
        {"a hill whose near side is still in the fog", {0, -25, 130}, {40, 40, 40}, true, false},
        {"behind the eye, past the end", {0, -2, -150}, {1, 1, 1}, false, false},
    };
    kvtest::RenderFixture f;
    auto* air = f.world.CreateObject("Air")->AddComponent<kv::RenderSettings>();
    air->fogStart = 50;
    air->fogEnd = 100;
    // A box wholly in the fog takes on the fog's colour. Only when that is also the horizon's
    // colour does it vanish against the sky, so that skipping it changes nothing in the picture.
    air->fogColor = air->skyHorizonColor;
    for (const Case& c : cases) f.Box(c.at, c.size);

    f.renderer.Render(f.world, 1280, 800);
    int lost = 0;
    for (const Case& c : cases) {
        EXPECT_EQ(Drawn(f.renderer.frame(), c.at), c.drawn) << c.what;
        lost += c.lostInFog;
    }
    EXPECT_EQ(f.renderer.stats().fogCulledObjects, lost);
    // The fog's count is part of the general one: two boxes lost in the fog and one behind the eye
    // make three culled.
    EXPECT_EQ(f.renderer.stats().culledObjects, lost + 1) << "and the one behind the eye";

    // Where the fog would not melt into the background, nothing is lost in it.
    struct Air {
        const char* what;
        std::function<void()> change;
    };
    const Air airs[] = {
        {"a fog of another colour than the horizon",
         [&] { air->fogColor = Vec4(0.5f, 0.5f, 0.5f, 1); }},
        {"no fog", [&] { air->fog = false; }},
        {"a camera that clears to a solid colour",
         [&] { f.camera->clearFlags = kv::CameraClear::SolidColor; }},
        {"an orthographic camera",
         [&] {
             f.camera->orthographic = true;
             // The size is half the height of the view, so the boxes a few metres below the eye
             // are well inside it.
             f.camera->orthographicSize = 100;
         }},
    };
    for (const Air& a : airs) {
        // The settings go back to the state in which fog hides things before each change.
        // Otherwise an earlier change would still hold and the next case would pass because of it.
        air->fogColor = air->skyHorizonColor;
        air->fog = true;
        f.camera->clearFlags = kv::CameraClear::Sky;
        f.camera->orthographic = false;
        a.change();
        f.renderer.Render(f.world, 1280, 800);
        EXPECT_EQ(f.renderer.stats().fogCulledObjects, 0) << a.what;
        // This is the box past the fog's end and below the eye, which the first render skipped.
        EXPECT_TRUE(Drawn(f.renderer.frame(), cases[2].at)) << a.what;
    }
}

TEST(Renderer, FromItsFarDistanceAnObjectDrawsItsFarMeshOrNothing) {
    kvtest::RenderFixture f;
    kv::MeshData far = kv::MakeBox({1, 0.1f, 1});
    // A whole box has 36 indices. Keeping 6 leaves two triangles, so the index count alone tells
    // which mesh was drawn.
    far.indices.resize(6);  // one face: easy to tell apart from the whole box
    kv::MeshLibrary::Add("test:far face", far);
    struct Case {
        const char* what;
        // The far mesh takes over at the distance itself: with 50 set, a box at 49 draws the near
        // mesh and one at 50 the far one. A distance of 0 or one that is not a number turns the
        // change off.
        float z, lodDistance;
        // When the library does not hold this name, nothing is drawn from the far distance on; the
        // near mesh is not used in its place.
        const char* farMesh;
        std::uint32_t indices;  // 0 = not drawn
    };
    const Case cases[] = {
        {"no far distance: the mesh everywhere", 300, 0, "test:far face", 36},
        {"nearer than its far distance", 49, 50, "test:far face", 36},
        {"at its far distance", 50, 50, "test:far face", 6},
        {"beyond it", 300, 50, "test:far face", 6},
        {"beyond it with no far mesh", 300, 50, "", 0},
        {"beyond it with a far mesh not built yet", 300, 50, "test:not built", 0},
        {"a far distance that is not a number is none", 300, std::nanf(""), "test:far face", 36},
    };
    for (const Case& c : cases) {
        // A world for each case keeps the counts to one object and leaves the outer world empty
        // for the mixed scene after the loop.
        kvtest::RenderFixture one;
        kv::MeshRenderer* r = one.Box({0, 0, c.z});
        r->lodDistance = c.lodDistance;
        r->lodMeshName = c.farMesh;
        one.renderer.Render(one.world, 1280, 800);
        const kv::RenderFrame& frame = one.renderer.frame();
        if (c.indices == 0) {
            EXPECT_TRUE(frame.batches.empty()) << c.what;
            // An object with nothing to draw at its distance counts as culled, so the figures
            // still account for it.
            EXPECT_EQ(one.renderer.stats().culledObjects, 1) << c.what;
            continue;
        }
        ASSERT_EQ(frame.batches.size(), 1u) << c.what;
        EXPECT_EQ(frame.batches[0].indexCount, c.indices) << c.what;
        EXPECT_EQ(one.renderer.stats().triangles, c.indices / 3) << c.what;
    }
    // Near and far copies of one mesh go into separate batches, each with its own mesh.
    for (float z : {10.f, 20.f, 200.f, 300.f}) {
        kv::MeshRenderer* r = f.Box({0, 0, z});
        r->lodDistance = 100;
        r->lodMeshName = "test:far face";
    }
    f.renderer.Render(f.world, 1280, 800);
    const kv::RenderFrame& frame = f.renderer.frame();
    // The boxes at 10 and 20 are nearer than 100 and keep the whole mesh; those at 200 and 300
    // take the far one. The mesh is part of what a batch is grouped by, so two batches result.
    ASSERT_EQ(frame.batches.size(), 2u);
    EXPECT_EQ(frame.batches[0].indexCount, 36u);
    EXPECT_EQ(frame.batches[0].instanceCount, 2u);
    EXPECT_EQ(frame.batches[1].indexCount, 6u);
    EXPECT_EQ(frame.batches[1].instanceCount, 2u);
    EXPECT_NE(frame.batches[0].mesh, frame.batches[1].mesh);

    // A far mesh reaching out of view of the near one's bounds is still seen.
    kv::MeshLibrary::Add("test:far wide", kv::MakeBox({400, 1, 1}));
    kvtest::RenderFixture wide;
    // The box's centre is about 320 m away, so the far mesh applies. That one is 400 wide and
    // spans x from -450 to -50, which reaches into view. Culling therefore has to use the bounds
    // of the mesh that will be drawn; those of the near box would wrongly drop it.
    kv::MeshRenderer* r = wide.Box({-250, 0, 200});  // the near box is off to the left, out of view
    r->lodDistance = 100;
    r->lodMeshName = "test:far wide";
    wide.renderer.Render(wide.world, 1280, 800);
    ASSERT_EQ(wide.renderer.frame().batches.size(), 1u);
    EXPECT_EQ(wide.renderer.frame().batches[0].mesh, kv::MeshLibrary::Find("test:far wide"));
}

TEST(Renderer, APopUpsVeilReachesTheFrameInsteadOfTheInterface) {
    kvtest::RenderFixture f;
    f.Box({0, 0, 10});
    kv::UiDrawList ui;
    // A rectangle over the whole window is taken out of the interface and becomes a dimming of the
    // frame. Black at alpha 0.5 leaves 1 - 0.5 = 0.5 of the scene's brightness.
    kv::UiDrawCommand veil;
    veil.rect = Vec4(0, 0, 1280, 800);
    veil.color = Vec4(0, 0, 0, 0.5f);
    ui.commands.push_back(veil);
    f.renderer.Render(f.world, 1280, 800, &ui);
    EXPECT_FLOAT_EQ(f.renderer.frame().veil.scale, 0.5f);
    EXPECT_TRUE(f.renderer.frame().ui.empty()) << "the rectangle itself is not drawn";
    EXPECT_EQ(ui.commands.size(), 1u) << "the caller's list is left as it was";
    // The next frame without a pop-up draws undimmed.
    ui.Clear();
    f.renderer.Render(f.world, 1280, 800, &ui);
    // The veil is worked out anew for each frame; a scale kept from the last one would leave the
    // game dark after the pop-up closed.
    EXPECT_FLOAT_EQ(f.renderer.frame().veil.scale, 1.f);
    EXPECT_EQ(f.renderer.frame().veil.offset, Vec3(0));
}

TEST(Renderer, MaterialColourIsTintedByTheLightmap) {
    kvtest::RenderFixture f;
    auto* r = f.Box({0, 0, 10});
    r->color = Vec4(0.8f, 0.6f, 1.0f, 1);
    r->lightmapTint = Vec4(0.5f, 0.5f, 0.25f, 1);
    f.renderer.Render(f.world, 640, 400);
    ASSERT_EQ(f.renderer.frame().instances.size(), 1u);
    // The two colours are multiplied channel by channel: 0.8 x 0.5 = 0.4, 0.6 x 0.5 = 0.3 and 1 x
    // 0.25 = 0.25. The instance carries just the product.
    EXPECT_EQ(f.renderer.frame().instances[0].color, Vec4(0.4f, 0.3f, 0.25f, 1));
}

TEST(Renderer, FieldChangesReshapeTheMeshAndMissingMeshesDrawNothing) {
    kvtest::RenderFixture f;
    auto* r = f.Box({0, 0, 10});
    f.renderer.Render(f.world, 640, 400);
    // The id is copied, because the next Render replaces the frame it comes from.
    const kv::MeshId before = f.renderer.frame().batches.at(0).mesh;
    r->mesh = kv::MeshKind::Cylinder;
    r->segments = 6;
    f.renderer.Render(f.world, 640, 400);
    EXPECT_FALSE(f.renderer.frame().batches.at(0).mesh == before);
    // Each segment of a closed cylinder takes two triangles on the side and one in each cap, so 6
    // segments make 24.
    EXPECT_EQ(f.renderer.stats().triangles, 6 * 4);

    r->mesh = kv::MeshKind::Generated;
    r->meshName = "test/not-built-yet";
    f.renderer.Render(f.world, 640, 400);
    EXPECT_EQ(f.renderer.stats().visibleObjects, 0);
    // Built later (track builders run after the scene loads): picked up then.
    kv::MeshLibrary::Add("test/not-built-yet", kv::MakeBox({3, 3, 3}));
    // The component was not touched in between, so the name has to be looked up again on a later
    // frame; a remembered miss would leave the object unseen for good.
    f.renderer.Render(f.world, 640, 400);
    EXPECT_EQ(f.renderer.stats().visibleObjects, 1);
}

TEST(Renderer, CamerasDrawInDepthOrderAndShareTheSceneLight) {
    kvtest::RenderFixture f;
    f.camera->depth = 5;
    kv::GameObject* second = f.world.CreateObject("Overlay camera");
    auto* overlay = second->AddComponent<kv::Camera>();
    // The second camera has the lower depth, so drawing in the order of creation would fail. The
    // different clear modes tell the two passes apart.
    overlay->depth = -1;
    overlay->clearFlags = kv::CameraClear::SolidColor;
    kv::GameObject* sun = f.world.CreateObject("Sun");
    // Light shines along the object's forward axis. A turn of 90 degrees about X takes +Z to
    // straight down, so the direction to the light is +Y.
    sun->transform().setEulerAngles({90, 0, 0});  // shining straight down
    auto* light = sun->AddComponent<kv::Light>();
    light->intensity = 2;
    light->color = Vec4(1, 0.5f, 0.25f, 1);
    auto* air = f.world.CreateObject("Air")->AddComponent<kv::RenderSettings>();
    air->fogStart = 10;
    air->fogEnd = 20;

    f.renderer.Render(f.world, 640, 400);
    const auto& passes = f.renderer.frame().passes;
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].clear, kv::CameraClear::SolidColor) << "lowest depth first";
    EXPECT_EQ(passes[1].clear, kv::CameraClear::Sky);
    for (const auto& p : passes) {
        EXPECT_NEAR(p.toLight.y, 1.f, 1e-4f);
        // Colour times intensity: (1, 0.5, 0.25) x 2.
        EXPECT_EQ(p.lightColor, Vec3(2, 1, 0.5f));
        EXPECT_TRUE(p.fog);
        EXPECT_FLOAT_EQ(p.fogEnd, 20);
    }
    air->fogEnd = 5;  // an end before the start is no fog rather than a division by zero
    f.renderer.Render(f.world, 640, 400);
    EXPECT_FALSE(f.renderer.frame().passes[0].fog);
}

TEST(Renderer, TheFirstActiveAirAndLightWinAndSwitchedOffOnesArePassedOver) {
    kvtest::RenderFixture f;
    // The fog's end serves as a name tag: it shows in the pass which of the airs was used. The
    // intensity does the same for the lights.
    auto makeAir = [&](float fogEnd) {
        auto* air = f.world.CreateObject("Air")->AddComponent<kv::RenderSettings>();
        air->fogStart = 1;
        air->fogEnd = fogEnd;
        return air;
    };
    auto makeLight = [&](float intensity) {
        auto* light = f.world.CreateObject("Sun")->AddComponent<kv::Light>();
        light->intensity = intensity;
        light->color = Vec4(1, 1, 1, 1);
        return light;
    };
    // The first air has its component switched off and the first light its whole object, so both
    // ways of being off are passed over.
    makeAir(10)->setEnabled(false);
    makeLight(3)->gameObject().SetActive(false);
    kv::GameObject* off = f.world.CreateObject("Switched-off camera");
    off->AddComponent<kv::Camera>()->setEnabled(false);
    makeAir(20);
    makeLight(2);
    makeAir(30);
    makeLight(4);

    f.renderer.Render(f.world, 640, 400);
    const auto& passes = f.renderer.frame().passes;
    ASSERT_EQ(passes.size(), 1u) << "the switched-off camera draws nothing";
    EXPECT_FLOAT_EQ(passes[0].fogEnd, 20);
    // The second light wins with intensity 2. The later one of 4 neither replaces it nor adds to
    // it, which would give 6.
    EXPECT_EQ(passes[0].lightColor, Vec3(2, 2, 2));
    EXPECT_EQ(f.renderer.stats().cameras, 1);
}

TEST(Renderer, OrthographicCamerasStillSeeTheSkyInPerspective) {
    kvtest::RenderFixture f;
    f.camera->orthographic = true;
    f.renderer.Render(f.world, 640, 400);
    const kv::CameraPass& pass = f.renderer.frame().passes.at(0);
    // The last element tells the kinds of projection apart: 1 for an orthographic matrix, 0 for a
    // perspective one. With parallel rays the sky would show the same direction all over the
    // window, so it gets a perspective matrix of its own.
    EXPECT_FLOAT_EQ(pass.projection[3][3], 1.f) << "orthographic";
    EXPECT_FLOAT_EQ(pass.skyProjection[3][3], 0.f) << "perspective";
    f.camera->orthographic = false;
    f.renderer.Render(f.world, 640, 400);
    EXPECT_EQ(f.renderer.frame().passes.at(0).skyProjection,
              f.renderer.frame().passes.at(0).projection);
}

TEST(Renderer, AWorldWithoutCamerasStillClears) {
    kv::World world;
    world.MakeCurrent();
    kv::Renderer renderer;
    renderer.Render(world, 100, 100);
    ASSERT_EQ(renderer.frame().passes.size(), 1u);
    // With no camera to ask, the renderer makes one pass that just clears, so the window does not
    // go on showing an earlier picture.
    EXPECT_EQ(renderer.frame().passes[0].clear, kv::CameraClear::SolidColor);
    EXPECT_EQ(renderer.frame().batches.size(), 0u);
}

TEST(Renderer, RenderScaleStaysInItsRange) {
    kv::Renderer renderer;
    // Figures outside 0.5 to 1 go to the nearer end: 0.1 becomes 0.5 and 3 becomes 1. NaN becomes
    // 1 and needs care of its own, since it compares false with both ends and would slip through a
    // plain clamp.
    const std::pair<float, float> cases[] = {
        {0.75f, 0.75f}, {0.1f, 0.5f}, {3.f, 1.f}, {std::nanf(""), 1.f}, {0.5f, 0.5f}};
    for (auto [in, out] : cases) {
        renderer.SetRenderScale(in);
        EXPECT_FLOAT_EQ(renderer.renderScale(), out) << in;
    }
}

TEST(Camera, ScreenPointsAndRaysAgree) {
    kvtest::RenderFixture f;
    f.camera->transform().localPosition = Vec3(3, 2, -5);
    f.camera->transform().setLocalEulerAngles({10, 30, 0});
    // The target is given in the camera's own space, 20 ahead and a little to the right and down,
    // so the depth is known although the camera is moved and turned.
    const Vec3 target = f.camera->transform().TransformPoint(Vec3(1, -0.5f, 20));
    const Vec3 screen = f.camera->WorldToScreenPoint(target, 1280, 800);
    EXPECT_NEAR(screen.z, 20, 1e-3f);
    // Dropping the depth leaves a screen point that stands for a whole line in the world, so the
    // directions are compared and not the points.
    const kv::Ray ray = f.camera->ScreenPointToRay(kv::Vec2(screen), 1280, 800);
    const Vec3 toTarget = glm::normalize(target - ray.origin);
    EXPECT_NEAR(glm::dot(toTarget, ray.direction), 1.f, 1e-5f);

    // Straight ahead lands in the middle; up and right on screen are up and right in the world.
    const Vec3 centre =
        f.camera->WorldToScreenPoint(f.camera->transform().TransformPoint({0, 0, 10}), 1280, 800);
    EXPECT_NEAR(centre.x, 640, 1e-2f);
    EXPECT_NEAR(centre.y, 400, 1e-2f);
    const Vec3 upRight =
        f.camera->WorldToScreenPoint(f.camera->transform().TransformPoint({1, 1, 10}), 1280, 800);
    EXPECT_GT(upRight.x, 640);
    // Screen y grows upwards here: a point above the middle gives more than 400.
    EXPECT_GT(upRight.y, 400);

    f.camera->orthographic = true;
    // This is half the height of the view. A point 10 up lands at 400 + 10 / 10 x 400 = 800, the
    // top edge.
    f.camera->orthographicSize = 10;
    const Vec3 edge =
        f.camera->WorldToScreenPoint(f.camera->transform().TransformPoint({0, 10, 5}), 1280, 800);
    EXPECT_NEAR(edge.y, 800, 1e-2f);
}

TEST(RenderComponents, ScenesCanDeclareThemByFieldName) {
    kvtest::RenderFixture f;
    const kv::TypeInfo* type = kv::TypeRegistry::Get().Find("Camera");
    ASSERT_NE(type, nullptr);
    // One entry for each of the 32 layers; the field is filled from the array as a whole.
    kv::Value::Array distances(32, kv::Value(0.0));
    distances[3] = kv::Value(120.0);
    const kv::FieldInfo* field = type->FindField("layerCullDistances");
    ASSERT_NE(field, nullptr);
    std::string error;
    // The codec writes straight into the live component through the field's address, just as
    // loading a scene would. On failure it puts the cause in error, which the assertion prints.
    ASSERT_TRUE(
        field->codec->fromValue(field->address(f.camera), kv::Value(distances), nullptr, &error))
        << error;
    EXPECT_FLOAT_EQ(f.camera->layerCullDistances[3], 120);
    const kv::FieldInfo* clear = type->FindField("clearFlags");
    ASSERT_NE(clear, nullptr);
    // An enum is given by the name of its value, so that name is part of what scenes rely on.
    ASSERT_TRUE(
        clear->codec->fromValue(clear->address(f.camera), kv::Value("DepthOnly"), nullptr, &error))
        << error;
    EXPECT_EQ(f.camera->clearFlags, kv::CameraClear::DepthOnly);
    for (const char* name : {"MeshRenderer", "Light", "RenderSettings"})
        EXPECT_NE(kv::TypeRegistry::Get().Find(name), nullptr) << name;
    const kv::TypeInfo* mr = kv::TypeRegistry::Get().Find("MeshRenderer");
    for (const char* name :
         {"mesh", "size", "segments", "meshName", "color", "lightmapTint", "texture"})
        EXPECT_NE(mr->FindField(name), nullptr) << name;
}

}  // namespace
