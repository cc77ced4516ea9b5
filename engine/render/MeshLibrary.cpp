/*
 * Keeps meshes in one process-wide library, each under a unique name and a fixed index. Add checks
 * a mesh, computes its bounds and stores it; Shape builds a basic solid on first request and finds
 * it by key afterwards. Entries are not removed, so an id stays good for the whole run, and a
 * rising version shows that its mesh was replaced.
 */
#include "engine/render/MeshLibrary.h"

#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Log.h"

namespace kv {
namespace {

struct Entry {
    std::string name;
    MeshData mesh;
    std::uint32_t version = 1;
};

struct Library {
    // Entries are held by pointer so that a mesh address from Get survives the vector growing.
    std::vector<std::unique_ptr<Entry>> entries;  // index 0 is reserved for "none"
    std::unordered_map<std::string, std::uint32_t> byName;
    Library() { entries.emplace_back(); }
};

Library& Lib() {
    static Library lib;
    return lib;
}

}  // namespace

MeshId MeshLibrary::Add(std::string_view name, MeshData mesh) {
    if (!mesh.IsValid()) {
        Log::Error("mesh \"" + std::string(name) +
                   "\" refused: indices out of range or not finite");
        return {};
    }
    mesh.ComputeBounds();
    Library& lib = Lib();
    auto it = lib.byName.find(std::string(name));
    if (it != lib.byName.end()) {
        // Reusing a name swaps the mesh inside the same entry, so ids and pointers handed out
        // earlier now lead to the new one.
        Entry& e = *lib.entries[it->second];
        e.mesh = std::move(mesh);
        ++e.version;
        return MeshId{it->second};
    }
    const auto index = static_cast<std::uint32_t>(lib.entries.size());
    lib.entries.push_back(std::make_unique<Entry>(Entry{std::string(name), std::move(mesh), 1}));
    lib.byName.emplace(std::string(name), index);
    return MeshId{index};
}

MeshId MeshLibrary::Find(std::string_view name) {
    Library& lib = Lib();
    auto it = lib.byName.find(std::string(name));
    return it == lib.byName.end() ? MeshId{} : MeshId{it->second};
}

MeshId MeshLibrary::Shape(MeshKind kind, const Vec3& size, int segments) {
    char key[160];
    // Every argument goes into the key, so asking again for a solid gives the same id without a
    // rebuild. %g keeps six significant digits; sizes that differ only beyond them share a mesh.
    std::snprintf(key, sizeof key, "#shape:%d:%g:%g:%g:%d", static_cast<int>(kind), size.x, size.y,
                  size.z, segments);
    if (MeshId id = Find(key)) return id;
    switch (kind) {
        case MeshKind::Box:
            return Add(key, MakeBox(size));
        case MeshKind::Cylinder:
            // size.x is the diameter and size.y the height, as for a box standing there.
            return Add(key, MakeCylinder(size.x * 0.5f, size.y, segments));
        case MeshKind::Plane:
            return Add(key, MakePlane(Vec2(size.x, size.z), segments));
        case MeshKind::Generated:
            break;
    }
    return {};
}

const MeshData* MeshLibrary::Get(MeshId id) {
    Library& lib = Lib();
    // Slot 0 holds a null pointer, so it must be turned away before the dereference.
    if (id.index == 0 || id.index >= lib.entries.size()) return nullptr;
    return &lib.entries[id.index]->mesh;
}

std::uint32_t MeshLibrary::Version(MeshId id) {
    Library& lib = Lib();
    if (id.index == 0 || id.index >= lib.entries.size()) return 0;
    return lib.entries[id.index]->version;
}

std::size_t MeshLibrary::Count() {
    return Lib().entries.size() - 1;
}

}  // namespace kv
