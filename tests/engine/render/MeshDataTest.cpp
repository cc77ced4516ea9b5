/*
 * Checks the generated shapes and the library that hands out ids for them. What the Make functions
 * build must pass IsValid, face outwards and fit its bounds; the library takes meshes by shape
 * parameters or by name. Its functions are static, so the names added here begin with test/ to
 * keep them apart.
 */
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/render/MeshData.h"
#include "engine/render/MeshLibrary.h"

namespace {

using kv::MeshData;
using kv::Vec3;

struct ShapeCase {
    const char* name;
    MeshData mesh;
    std::size_t triangles;
};

// In our left-handed world a face that looks counter-clockwise from outside has
// its algebraic cross product pointing inwards; back-face culling relies on it.
TEST(MeshData, PrimitivesAreValidClosedAndWoundToFaceOutwards) {
    // The cylinder has 8 segments with two side triangles and two cap triangles each, 32 in all;
    // the plane is cut 4 by 4 with two triangles a cell, also 32.
    const ShapeCase cases[] = {
        {"box", kv::MakeBox({2, 4, 6}), 12},
        {"cylinder", kv::MakeCylinder(0.5f, 3, 8), 8 * 2 + 8 * 2},
        {"plane", kv::MakePlane({10, 20}, 4), 4 * 4 * 2},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.mesh.IsValid());
        EXPECT_EQ(c.mesh.TriangleCount(), c.triangles);
        for (std::size_t i = 0; i < c.mesh.indices.size(); i += 3) {
            const auto& a = c.mesh.vertices[c.mesh.indices[i]];
            const auto& b = c.mesh.vertices[c.mesh.indices[i + 1]];
            const auto& d = c.mesh.vertices[c.mesh.indices[i + 2]];
            const Vec3 cross = glm::cross(b.position - a.position, d.position - a.position);
            const Vec3 normal = glm::normalize(a.normal + b.normal + d.normal);
            // Strictly below zero, so a triangle without area fails too: its cross product is
            // zero.
            EXPECT_LT(glm::dot(cross, normal), 0.f) << "triangle " << i / 3;
        }
    }
}

TEST(MeshData, BoundsEncloseEveryVertex) {
    MeshData m = kv::MakeBox({2, 4, 6});
    m.Append(kv::MakeCylinder(1, 1, 8), glm::translate(kv::Mat4(1.f), Vec3(10, 0, 0)));
    m.ComputeBounds();
    // The box spans x from -1 to 1 and the moved cylinder from 9 to 11, so the middle is 5.
    EXPECT_NEAR(m.boundsCenter.x, 5.f, 1e-4f);
    for (const auto& v : m.vertices)
        EXPECT_LE(glm::length(v.position - m.boundsCenter), m.boundsRadius + 1e-4f);
    EXPECT_TRUE(m.IsValid());
    // Three indices keep the triangles whole, so it is 9999, past the last vertex, that breaks the
    // mesh.
    m.indices.push_back(9999);
    m.indices.push_back(0);
    m.indices.push_back(1);
    EXPECT_FALSE(m.IsValid());
}

TEST(MeshLibrary, SharesShapesAndRefusesBrokenMeshes) {
    const kv::MeshId a = kv::MeshLibrary::Shape(kv::MeshKind::Box, {1, 2, 3}, 12);
    const kv::MeshId b = kv::MeshLibrary::Shape(kv::MeshKind::Box, {1, 2, 3}, 12);
    const kv::MeshId c = kv::MeshLibrary::Shape(kv::MeshKind::Box, {1, 2, 4}, 12);
    EXPECT_TRUE(a);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == c);
    EXPECT_FALSE(kv::MeshLibrary::Shape(kv::MeshKind::Generated, {1, 1, 1}, 1));

    MeshData broken;
    broken.vertices.resize(2);
    broken.indices = {0, 1, 2};
    EXPECT_FALSE(kv::MeshLibrary::Add("test/broken", broken));
    EXPECT_FALSE(kv::MeshLibrary::Find("test/broken"));
}

TEST(MeshLibrary, ReplacingAMeshKeepsItsIdAndBumpsItsVersion) {
    const kv::MeshId id = kv::MeshLibrary::Add("test/rails", kv::MakeBox({1, 1, 1}));
    const auto version = kv::MeshLibrary::Version(id);
    const kv::MeshId again = kv::MeshLibrary::Add("test/rails", kv::MakeBox({1, 1, 50}));
    EXPECT_EQ(id, again);
    EXPECT_GT(kv::MeshLibrary::Version(id), version);
    // Half the diagonal of the second box, about 25.01; the first box would give 0.87.
    EXPECT_NEAR(kv::MeshLibrary::Get(id)->boundsRadius, glm::length(Vec3(0.5f, 0.5f, 25)), 1e-3f);
}

}  // namespace
