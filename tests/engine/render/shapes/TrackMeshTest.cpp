// The TrackMesh component beside a RailTrack: it cuts the line into culled
// chunks, puts the sleepers on the near-only layer, builds again in place
// rather than piling up objects, and a line that does not join up is reported
// and drawn as nothing rather than half.

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RailTrack.h"
#include "engine/render/MeshLibrary.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/internal/ShapeBuilder.h"
#include "engine/render/internal/SignText.h"
#include "engine/render/internal/TrackMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "support/LogSearch.h"

namespace kvtest {
namespace {

class TrackMeshTest : public ::testing::Test {
protected:
    TrackMeshTest() {
        world.MakeCurrent();
        kv::Physics::SetCurrent(&physics);
    }
    ~TrackMeshTest() override {
        world.Clear();
        kv::Physics::SetCurrent(nullptr);
    }

    kv::GameObject* Line(const std::vector<kv::RailPiece>& pieces, float chunk = 100) {
        kv::GameObject* o = world.CreateStagedObject("Line", nullptr);
        auto* track = o->AddComponent<kv::RailTrack>();
        track->pieces = pieces;
        auto* mesh = o->AddComponent<kv::TrackMesh>();
        mesh->chunkLength = chunk;
        world.CommitStaged({o});
        return o;
    }

    kv::World world;
    kv::PhysicsWorld physics;
};

// Sleepers over every detail piece of a line (six triangles each).
std::size_t Sleepers(kv::GameObject& line) {
    std::size_t n = 0;
    for (int i = 0;; ++i) {
        kv::GameObject* piece = line.FindChild("TrackDetail_" + std::to_string(i));
        if (!piece) return n;
        const kv::MeshData* m =
            kv::MeshLibrary::Get(piece->GetComponent<kv::MeshRenderer>()->ResolveMesh());
        if (m) n += m->TriangleCount() / 6;
    }
}

kv::RailPiece Straight(float length) {
    kv::RailPiece p;
    p.kind = "straight";
    p.length = length;
    return p;
}

TEST_F(TrackMeshTest, CutsTheLineIntoChunksWithSleepersOnTheDetailLayer) {
    kv::GameObject* line = Line({Straight(250)});
    auto* mesh = line->GetComponent<kv::TrackMesh>();
    EXPECT_EQ(mesh->chunkCount(), 3);
    for (int i = 0; i < 3; ++i) {
        kv::GameObject* coarse = line->FindChild("TrackChunk_" + std::to_string(i));
        kv::GameObject* fine = line->FindChild("TrackDetail_" + std::to_string(i));
        ASSERT_NE(coarse, nullptr);
        ASSERT_NE(fine, nullptr);
        EXPECT_EQ(fine->layer(), 8);
        EXPECT_EQ(coarse->layer(), 0);
        ASSERT_NE(kv::MeshLibrary::Get(coarse->GetComponent<kv::MeshRenderer>()->ResolveMesh()),
                  nullptr);
    }
    // Building again replaces the meshes in place: no second set of chunks.
    const std::size_t children = line->children().size();
    const std::size_t meshes = kv::MeshLibrary::Count();
    EXPECT_TRUE(mesh->Build());
    EXPECT_EQ(line->children().size(), children);
    EXPECT_EQ(kv::MeshLibrary::Count(), meshes);
}

TEST_F(TrackMeshTest, SleepersComeInShortPiecesThatTurnIntoABandFarAway) {
    kv::GameObject* line = Line({Straight(100)});
    // 100 m in pieces of at most 30 m: four, and not one sleeper lost or laid twice.
    for (int i = 0; i < 4; ++i) {
        kv::GameObject* piece = line->FindChild("TrackDetail_" + std::to_string(i));
        ASSERT_NE(piece, nullptr) << i;
        auto* r = piece->GetComponent<kv::MeshRenderer>();
        const kv::MeshData* near = kv::MeshLibrary::Get(r->ResolveMesh());
        const kv::MeshData* far = kv::MeshLibrary::Get(r->ResolveLodMesh());
        ASSERT_NE(near, nullptr);
        ASSERT_NE(far, nullptr);
        EXPECT_EQ(r->lodDistance, 70.f);
        EXPECT_LE(2 * near->boundsRadius, 30.f + 2 * 1.3f + 0.5f)
            << "a piece is about 30 m of line";
        // The band is a handful of triangles over the same stretch.
        EXPECT_LE(far->TriangleCount(), 8u);
        EXPECT_LT(glm::length(far->boundsCenter - near->boundsCenter), 0.5f);
        EXPECT_NEAR(far->boundsRadius, near->boundsRadius, 0.5f);
    }
    EXPECT_EQ(line->FindChild("TrackDetail_4"), nullptr);
    EXPECT_EQ(Sleepers(*line), 167u);

    // And the chunks drop their rails and wire from 250 m.
    auto* chunk = line->FindChild("TrackChunk_0")->GetComponent<kv::MeshRenderer>();
    EXPECT_EQ(chunk->lodDistance, 250.f);
    const kv::MeshData* bare = kv::MeshLibrary::Get(chunk->ResolveLodMesh());
    ASSERT_NE(bare, nullptr);
    EXPECT_LT(bare->TriangleCount(), kv::MeshLibrary::Get(chunk->ResolveMesh())->TriangleCount());

    // No such distances: everything at every distance.
    auto* mesh = line->GetComponent<kv::TrackMesh>();
    mesh->sleeperDistance = 0;
    mesh->railDistance = 0;
    ASSERT_TRUE(mesh->Build());
    for (const char* child : {"TrackDetail_0", "TrackChunk_0"}) {
        auto* r = line->FindChild(child)->GetComponent<kv::MeshRenderer>();
        EXPECT_EQ(r->lodDistance, 0.f) << child;
        EXPECT_TRUE(r->lodMeshName.empty()) << child;
    }
}

TEST_F(TrackMeshTest, TwoTracksWithOnePathButDifferentPiecesKeepTheirOwnMeshes) {
    // Copies of a pattern side by side share a path; their lines must not overwrite each other.
    kv::GameObject* a = Line({Straight(80)});
    kv::GameObject* b = Line({Straight(30)});
    ASSERT_EQ(a->Path(), b->Path());
    EXPECT_EQ(Sleepers(*a), 134u);  // sleepers of 80 m
    EXPECT_EQ(Sleepers(*b), 50u);   // and of 30 m
    // The same line twice shares its meshes.
    kv::GameObject* c = Line({Straight(30)});
    EXPECT_EQ(c->FindChild("TrackChunk_0")->GetComponent<kv::MeshRenderer>()->ResolveMesh(),
              b->FindChild("TrackChunk_0")->GetComponent<kv::MeshRenderer>()->ResolveMesh());
}

TEST_F(TrackMeshTest, ALineThatDoesNotJoinUpIsReportedAndDrawsNothing) {
    kv::RailPiece placed = Straight(20);
    placed.at = {30, 0, 40};  // nowhere near the end of the first piece
    const std::size_t from = kv::Log::TotalLines();
    kv::GameObject* line = Line({Straight(50), placed});
    auto* mesh = line->GetComponent<kv::TrackMesh>();
    EXPECT_EQ(mesh->chunkCount(), 0);
    EXPECT_EQ(line->children().size(), 0u);
    EXPECT_TRUE(kv::testing::LogHasSince(from, "TrackMesh on Line"));
}

TEST_F(TrackMeshTest, ShapeBuildersWithOneDescriptionShareOneMesh) {
    kv::GameObject* a = world.CreateObject("A");
    kv::GameObject* b = world.CreateObject("B");
    auto* sa = a->AddComponent<kv::ShapeBuilder>();
    auto* sb = b->AddComponent<kv::ShapeBuilder>();
    EXPECT_EQ(sa->builtMeshName(), sb->builtMeshName());
    EXPECT_EQ(a->GetComponent<kv::MeshRenderer>()->ResolveMesh(),
              b->GetComponent<kv::MeshRenderer>()->ResolveMesh());
    sb->length = 12;
    sb->Build();
    EXPECT_NE(a->GetComponent<kv::MeshRenderer>()->ResolveMesh(),
              b->GetComponent<kv::MeshRenderer>()->ResolveMesh());
}

// Far away a sign keeps its board and posts and drops its letters, which
// are most of its triangles and too small to read there.
TEST_F(TrackMeshTest, ASignDropsItsLettersFarAwayButKeepsItsBoard) {
    kv::GameObject* o = world.CreateObject("Board");
    auto* sign = o->AddComponent<kv::SignText>();
    sign->text = "MILLBROOK";
    sign->Build();
    auto* r = o->GetComponent<kv::MeshRenderer>();
    EXPECT_FLOAT_EQ(r->lodDistance, 80.f);
    const kv::MeshData* near = kv::MeshLibrary::Get(kv::MeshLibrary::Find(r->meshName));
    const kv::MeshData* far = kv::MeshLibrary::Get(kv::MeshLibrary::Find(r->lodMeshName));
    ASSERT_TRUE(near && far);
    EXPECT_LT(far->TriangleCount() * 5, near->TriangleCount());
    EXPECT_NEAR(far->boundsRadius, near->boundsRadius, 0.05f) << "the same board";
    sign->lettersUntil = 0;
    sign->Build();
    EXPECT_EQ(r->lodMeshName, "") << "letters at every distance";
}

}  // namespace
}  // namespace kvtest
