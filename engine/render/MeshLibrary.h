#pragma once
// Every mesh the renderer can draw, by small id. Builders (rails, sleepers,
// platforms, trains) add their generated meshes under a name; the primitive
// shapes (box, cylinder, plane) are made on first use and shared by every
// renderer that asks for the same size. Process-wide: a mesh outlives scenes.

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/EnumTable.h"
#include "engine/render/MeshData.h"

namespace kv {

struct MeshId {
    std::uint32_t index = 0;  // 0 = none
    explicit operator bool() const { return index != 0; }
    friend bool operator==(const MeshId&, const MeshId&) = default;
};

KV_ENUM(MeshKind, Box = 0, Cylinder = 1, Plane = 2, Generated = 3);

class MeshLibrary {
public:
    /// Adds or replaces the mesh with this name. A replaced mesh keeps its id and
    /// bumps its version, so every renderer using it picks up the new shape.
    /// An invalid mesh (index out of range, NaN) is refused with a log line.
    static MeshId Add(std::string_view name, MeshData mesh);
    static MeshId Find(std::string_view name);
    /// A primitive of this size, made once and shared.
    static MeshId Shape(MeshKind kind, const Vec3& size, int segments);

    static const MeshData* Get(MeshId id);
    /// Changes whenever the mesh behind the id is replaced.
    static std::uint32_t Version(MeshId id);
    static std::size_t Count();
};

}  // namespace kv
