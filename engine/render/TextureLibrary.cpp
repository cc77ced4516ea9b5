/*
 * Keeps textures in one process-wide table: a list indexed by id, and a map from name to index.
 * Add checks the pixels, then replaces the texture under a known name or appends a new one; Find
 * falls back to Add for the two built-in patterns. Entries are not removed, so an id stays valid
 * once given out.
 */
#include "engine/render/TextureLibrary.h"

#include <memory>
#include <unordered_map>

#include "engine/core/Log.h"

namespace kv {
namespace {

struct Entry {
    TextureData texture;
    std::uint32_t version = 1;
};

struct Library {
    // Held by pointer so that an Entry, and the texture address Get returns, stays put when the
    // list grows.
    std::vector<std::unique_ptr<Entry>> entries;
    std::unordered_map<std::string, std::uint32_t> byName;
    // Slot 0 holds a null pointer, which makes index 0 mean none; Get and Version must test for it
    // before dereferencing.
    Library() { entries.emplace_back(); }
};

Library& Lib() {
    static Library lib;
    return lib;
}

// Light and dark squares: ballast, platforms, crossings.
TextureData MakeChecker() {
    TextureData t{64, 64, {}};
    t.rgba.resize(64 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            // Cells are 8 pixels wide: (8, 0) sums to 1 and gives 255, (8, 8) sums to 2 and gives
            // 200.
            const std::uint8_t v = ((x / 8 + y / 8) % 2) ? 255 : 200;
            std::uint8_t* p = &t.rgba[(y * 64 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return t;
}

// Horizontal bands: window rows, planks, field furrows.
TextureData MakeStripes() {
    TextureData t{8, 64, {}};
    t.rgba.resize(8 * 64 * 4);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 8; ++x) {
            const std::uint8_t v = ((y / 8) % 2) ? 255 : 170;
            std::uint8_t* p = &t.rgba[(y * 8 + x) * 4];
            p[0] = p[1] = p[2] = v;
            p[3] = 255;
        }
    return t;
}

}  // namespace

TextureId TextureLibrary::Add(std::string_view name, TextureData texture) {
    if (texture.width <= 0 || texture.height <= 0 ||
        texture.rgba.size() != std::size_t(texture.width) * std::size_t(texture.height) * 4) {
        Log::Error("texture \"" + std::string(name) + "\" refused: size does not match its pixels");
        return {};
    }
    Library& lib = Lib();
    auto it = lib.byName.find(std::string(name));
    if (it != lib.byName.end()) {
        Entry& e = *lib.entries[it->second];
        e.texture = std::move(texture);
        // The id stays the same on replacement, so only the version shows that the pixels changed.
        ++e.version;
        return TextureId{it->second};
    }
    const auto index = static_cast<std::uint32_t>(lib.entries.size());
    lib.entries.push_back(std::make_unique<Entry>(Entry{std::move(texture), 1}));
    lib.byName.emplace(std::string(name), index);
    return TextureId{index};
}

TextureId TextureLibrary::Find(std::string_view name) {
    if (name.empty()) return {};
    Library& lib = Lib();
    auto it = lib.byName.find(std::string(name));
    if (it != lib.byName.end()) return TextureId{it->second};
    // Reached only when the map has no such name, so a texture added earlier as "checker" wins
    // over the built-in.
    if (name == "checker") return Add(name, MakeChecker());
    if (name == "stripes") return Add(name, MakeStripes());
    return {};
}

const TextureData* TextureLibrary::Get(TextureId id) {
    Library& lib = Lib();
    if (id.index == 0 || id.index >= lib.entries.size()) return nullptr;
    return &lib.entries[id.index]->texture;
}

std::uint32_t TextureLibrary::Version(TextureId id) {
    Library& lib = Lib();
    // Versions start at 1, so 0 means no such texture.
    if (id.index == 0 || id.index >= lib.entries.size()) return 0;
    return lib.entries[id.index]->version;
}

}  // namespace kv
