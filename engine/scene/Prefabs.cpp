// Copies of object trees. Two decisions to know:
// - A copy is built staged and committed whole, like a loaded scene, so every
//   component of the copy sees its fields already copied in OnCreate, and no
//   component runs while its siblings are still half made.
// - Fields are copied through the type registry's codecs, then references are
//   remapped: a reference to something inside the copied tree moves to the
//   copy; a reference outside (the camera, a manager) stays as it was.
// It never copies what the registry does not know: a component type that was
// never registered has no way to be made and is left out with a warning.

#include "engine/scene/Prefabs.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

class CopyRemapper final : public ReferenceRemapper {
public:
    std::unordered_map<std::uint64_t, HandleId> objects;
    std::unordered_map<std::uint64_t, HandleId> components;
    HandleId MapObject(HandleId original) const override { return Map(objects, original); }
    HandleId MapComponent(HandleId original) const override { return Map(components, original); }

private:
    static HandleId Map(const std::unordered_map<std::uint64_t, HandleId>& m, HandleId id) {
        auto it = m.find(id.Packed());
        return it == m.end() ? id : it->second;
    }
};

struct CopiedComponent {
    const Component* source;
    Component* copy;
};

void CopyTree(World& world, const GameObject& source, GameObject* parent, CopyRemapper& remapper,
              std::vector<CopiedComponent>& copied, GameObject** out) {
    GameObject* copy = world.CreateStagedObject(source.name(), parent);
    *out = copy;
    remapper.objects[source.id().Packed()] = copy->id();
    copy->setTag(source.tag());
    copy->setLayer(source.layer());
    if (!source.activeSelf()) copy->SetActive(false);
    for (const auto& c : source.components()) {
        if (c->IsDestroyed()) continue;
        Component* target = nullptr;
        if (c.get() == &source.transform()) {
            target = &copy->transform();
        } else if (const TypeInfo* type = c->type(); type && type->create) {
            target = copy->AddComponent(*type);
        } else {
            Log::Warning("a component of " + source.Path() +
                         " has no registered type and is not copied");
            continue;
        }
        target->setEnabled(c->enabled());
        remapper.components[c->id().Packed()] = target->id();
        copied.push_back({c.get(), target});
    }
    for (GameObject* child : source.children()) {
        if (child->IsDestroyed()) continue;
        GameObject* ignored = nullptr;
        CopyTree(world, *child, copy, remapper, copied, &ignored);
    }
}

}  // namespace

GameObject* Instantiate(const GameObject& original, GameObject* parent) {
    if (parent && parent->IsDestroyed()) {
        Log::Error("cannot copy " + original.Path() + " under a destroyed object");
        return nullptr;
    }
    World& world = parent ? parent->world() : original.world();
    CopyRemapper remapper;
    std::vector<CopiedComponent> copied;
    GameObject* copy = nullptr;
    CopyTree(world, original, parent, remapper, copied, &copy);
    const bool keepWorldPose = !parent && original.parent();
    for (const CopiedComponent& cc : copied) {
        for (const TypeInfo* t = cc.copy->type(); t; t = t->base())
            for (const FieldInfo& f : t->fields) {
                if (f.IsProperty()) {
                    // Behind a getter and setter: copied by value (a read-only one is left as
                    // made).
                    if (!f.set) continue;
                    std::string ignored;
                    WriteField(f, cc.copy, ReadField(f, cc.source), nullptr, &ignored);
                    continue;
                }
                void* dst = f.address(cc.copy);
                if (f.codec->copy) {
                    f.codec->copy(f.address(const_cast<Component*>(cc.source)), dst);
                } else {
                    std::string ignored;
                    f.codec->fromValue(
                        dst, f.codec->toValue(f.address(const_cast<Component*>(cc.source))),
                        nullptr, &ignored);
                }
                if (f.codec->remap) f.codec->remap(dst, remapper);
            }
    }
    // A child copied out to the top stays where it stood in the world.
    if (keepWorldPose) {
        copy->transform().localPosition = original.transform().position();
        copy->transform().localRotation = original.transform().rotation();
    }
    world.CommitStaged({copy});
    return copy;
}

GameObject* InstantiatePrefab(std::string_view id, GameObject* parent, std::string* error) {
    SceneManager* manager = Scenes::Current();
    if (!manager) {
        const std::string text = "no scene manager: cannot copy prefab '" + std::string(id) + "'";
        Log::Error(text);
        if (error) *error = text;
        return nullptr;
    }
    return manager->InstantiatePrefab(id, parent, error);
}

}  // namespace kv
