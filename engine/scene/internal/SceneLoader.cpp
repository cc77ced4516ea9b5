// The scene loader: the one generic reader that turns scene and prefab files
// into objects, through the type registry's field declarations.
// - Everything is built staged and committed at the end, so a component's
//   OnCreate sees all of its fields set, and a bad file never leaves half a
//   scene behind: the staged objects are thrown away instead.
// - Two passes: objects, components and plain fields first; then every field
//   that can hold a reference, once all objects of the file exist, so a
//   reference may point at an object further down the file.
// - The work is a stack of small tasks, so the same code serves a load in one
//   go and an asynchronous load done a few objects per frame, and deep trees
//   never recurse.
// It never calls a component hook itself: only World::CommitStaged does.

#include "engine/scene/internal/SceneLoader.h"

#include <algorithm>
#include <array>
#include <deque>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/ContentLibrary.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"

namespace kv {
namespace {

// The objects of one file as built: the scene, or one prefab copy inside it.
// Paths are the file's own, so a prefab's references mean the same in every copy.
struct FileContext {
    std::string file;                // display name, for errors
    std::string prefabId;            // empty for a scene
    std::vector<std::string> chain;  // prefab ids from the outermost file in, to refuse cycles
    // Keys are paths within this file; a prefab leaves its root's name out, so its root is "" and
    // a door in it "Body/Door_1". Objects of copies held by this file are entered too, under their
    // path as seen from here.
    std::unordered_map<std::string, GameObject*> byPath;
    std::unordered_map<std::string, GameObject*> byName;  // the first of each name
    GameObject* root = nullptr;                           // a prefab's root
    std::string rootName;                                 // the root's name in the prefab file
    // The file whose entry asked for this copy, null for the file the build began with. Remember
    // climbs these links, so an outer context must keep its address while copies under it are
    // being built.
    FileContext* outer = nullptr;
    std::string outerPrefix;  // the copy's path in the outer file
    // The copy's path as errors in the outer file show it. In a scene it equals outerPrefix;
    // inside a prefab it also starts with the root's name, which lookup keys leave out.
    std::string outerInstancePath;
};

// An empty side adds no slash, which lets "" stand for a prefab's root: joining "" and "Body"
// gives "Body", joining "Train" and "" gives "Train".
std::string Join(const std::string& a, const std::string& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    return a + "/" + b;
}

std::string LastSegment(const std::string& path) {
    auto slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Every object is known by its path in its own file and in each file around it
// (a scene may point into a prefab copy it holds: "Train/Body/Door_1").
void Remember(FileContext* ctx, const std::string& key, GameObject* o) {
    // For "Body/Door_1" in a copy with the prefix "Train", the first round enters that key in the
    // prefab's context and the next enters "Train/Body/Door_1" in the scene's. emplace leaves an
    // existing entry alone, so when a path or name repeats, the object built first is the one
    // found.
    for (std::string k = key; ctx; ctx = ctx->outer) {
        ctx->byPath.emplace(k, o);
        ctx->byName.emplace(k.empty() ? ctx->rootName : LastSegment(k), o);
        k = Join(ctx->outerPrefix, k);
    }
}

// Tries the exact path, then forms that use a prefab root's name, then a bare name anywhere in the
// file; null if none fits. With the root "Train", "Train/Body" is looked up as "Body". A path that
// still holds a slash after a leading one is dropped is not searched by its last name, so a wrong
// path fails instead of finding a namesake.
GameObject* Lookup(const FileContext& ctx, std::string_view path) {
    std::string p(path);
    if (!p.empty() && p.front() == '/') p.erase(0, 1);
    if (auto it = ctx.byPath.find(p); it != ctx.byPath.end()) return it->second;
    if (!ctx.prefabId.empty()) {
        // A prefab may name its own root, or start its paths with the root's name.
        if (p == ctx.rootName) return ctx.root;
        if (p.size() > ctx.rootName.size() &&
            p.compare(0, ctx.rootName.size(), ctx.rootName) == 0 && p[ctx.rootName.size()] == '/')
            if (auto it = ctx.byPath.find(p.substr(ctx.rootName.size() + 1));
                it != ctx.byPath.end())
                return it->second;
    }
    if (p.find('/') == std::string::npos)
        if (auto it = ctx.byName.find(p); it != ctx.byName.end()) return it->second;
    return nullptr;
}

// Answers references from two files in turn: when both know the path, first wins. second may be
// null. Both contexts are borrowed and must outlive the resolver.
class FileResolver final : public ReferenceResolver {
public:
    FileResolver(const FileContext* first, const FileContext* second)
        : first_(first), second_(second) {}
    GameObject* ResolveObject(std::string_view path) const override {
        if (GameObject* o = Lookup(*first_, path)) return o;
        return second_ ? Lookup(*second_, path) : nullptr;
    }

private:
    const FileContext* first_;
    const FileContext* second_;
};

template <std::size_t N>
bool IsOneOf(std::string_view key, const std::array<std::string_view, N>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A key outside this list is an error, and one error keeps the whole build from being committed,
// so a key newly read by BuildObject must be added here as well.
constexpr std::array<std::string_view, 10> kObjectKeys = {
    "name",     "tag",      "layer", "active",     "survives",
    "position", "rotation", "scale", "components", "children"};
// There is no "components" or "children" here: a copy changes what the prefab built, through
// "fields", and cannot add to it. ApplyObjectKeys serves both kinds of entry, so the keys it reads
// must stand in both lists.
constexpr std::array<std::string_view, 10> kInstanceKeys = {
    "prefab",   "name",     "tag",      "layer", "active",
    "survives", "position", "rotation", "scale", "fields"};

std::string Quoted(std::string_view s) {
    return "\"" + std::string(s) + "\"";
}

// What errors call an object before it exists: its name, or for a prefab copy
// without one, the prefab's own name; else its place in the list.
std::string NameForErrors(const Value& json, const std::string& fallback) {
    if (!json.IsObject()) return fallback;
    if (const Value* n = json.Find("name"); n && n->IsString()) return n->AsString();
    if (const Value* p = json.Find("prefab"); p && p->IsString()) return LastSegment(p->AsString());
    return fallback;
}

}  // namespace

// The whole state of one build. Begin puts the top entries on the stack; Step pops tasks, which
// create staged objects, push their children and queue fields in pending, and works through
// pending once the stack is empty. Tasks and pending fields hold pointers into the parsed
// documents and into contexts, so both must stay in place until the build is finished.
struct SceneLoader::Impl {
    enum class TaskKind { Object, FinishInstance };
    struct Task {
        TaskKind kind = TaskKind::Object;
        const Value* json = nullptr;
        GameObject* parent = nullptr;
        FileContext* ctx = nullptr;
        std::string key;               // the object's path within ctx's file ("" for a prefab root)
        std::string errorPath;         // how errors name the object
        FileContext* inner = nullptr;  // FinishInstance: the copy's own file
        bool top = false;              // one of the build's top objects
        bool fileRoot = false;         // the root of a prefab file
    };
    // Entries are applied in the order they were queued. A copy's override is queued after the
    // prefab's own value for the same field, so it is written last and stays.
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const Value* value;
        const FileContext* first;
        const FileContext* second;
        ContentError where;
    };

    World& world;
    ContentLibrary& content;
    std::deque<FileContext> contexts;  // stable addresses
    std::vector<Task> stack;
    std::vector<PendingField> pending;
    std::size_t pendingDone = 0;
    std::vector<GameObject*> roots;
    std::vector<HandleId> rootIds;  // to notice staged objects torn down under a slow build
    std::vector<GameObject*> survivors;
    std::vector<ContentError> errors;
    bool started = false;
    bool finished = false;
    // Set by Commit and by Discard: the staged objects are no longer this loader's to hand over or
    // throw away. Whichever takes effect first turns the other into a no-op.
    bool committed = false;
    std::size_t objectsBuilt = 0;
    std::size_t objectsKnown = 0;  // grows as prefab copies are opened
    float progress = 0;

    Impl(World& w, ContentLibrary& c) : world(w), content(c) {}

    void Error(const FileContext* ctx, std::string objectPath, std::string field,
               std::string message) {
        // Recording an error stops nothing by itself; the callers skip the bad part and go on, so
        // one load can report many mistakes. A single entry is enough to make Failed true and
        // Commit refuse.
        errors.push_back({ctx ? ctx->file : std::string(), std::move(objectPath), std::move(field),
                          std::move(message)});
    }

    // Counts an entry and those below it as written, without opening prefabs: a copy is one until
    // BeginInstance adds the rest. Entries that turn out to be unusable count too, so the sum
    // serves progress and is no promise of how many objects get built.
    static std::size_t CountObjects(const Value& object) {
        std::size_t n = 1;
        if (!object.IsObject()) return n;
        if (const Value* children = object.Find("children"); children && children->IsArray())
            for (const Value& c : children->AsArray()) n += CountObjects(c);
        return n;
    }

    // A top object goes into both lists: the pointers are what Commit hands to the world, the ids
    // are what can still be looked up when the object itself may be gone.
    GameObject* Create(const std::string& name, GameObject* parent, bool top) {
        GameObject* o = world.CreateStagedObject(name, parent);
        if (top) {
            roots.push_back(o);
            rootIds.push_back(o->id());
        }
        ++objectsBuilt;
        return o;
    }

    // Shared by objects and prefab copies: the keys that shape an object itself.
    void ApplyObjectKeys(GameObject* o, const Value& json, const FileContext* ctx,
                         const std::string& path) {
        auto bad = [&](std::string_view key, std::string message) {
            Error(ctx, path, Quoted(key), std::move(message));
        };
        std::string err;
        // An absent key leaves the object as it is. That matters for a prefab copy, where this
        // runs on a root already shaped by the prefab's own keys: a copy that gives just
        // "position" keeps the prefab's tag and layer.
        if (const Value* v = json.Find("tag")) {
            if (v->IsString())
                o->setTag(v->AsString());
            else
                bad("tag", std::string("expected string, got ") + v->KindName());
        }
        // The codec checks the kind of value and the range is checked here: 31 is accepted, 32 and
        // -1 are reported, and the object then keeps the layer it had.
        if (const Value* v = json.Find("layer")) {
            int layer = 0;
            if (!CodecOf<int>().fromValue(&layer, *v, nullptr, &err))
                bad("layer", err);
            else if (layer < 0 || layer > 31)
                bad("layer", "layer must be 0..31, got " + v->ToJson());
            else
                o->setLayer(layer);
        }
        if (const Value* v = json.Find("position"))
            if (!CodecOf<Vec3>().fromValue(&o->transform().localPosition, *v, nullptr, &err))
                bad("position", err);
        if (const Value* v = json.Find("rotation"))
            if (!CodecOf<Quat>().fromValue(&o->transform().localRotation, *v, nullptr, &err))
                bad("rotation", err);
        if (const Value* v = json.Find("scale"))
            if (!CodecOf<Vec3>().fromValue(&o->transform().localScale, *v, nullptr, &err))
                bad("scale", err);
        if (const Value* v = json.Find("active")) {
            if (v->IsBool())
                o->SetActive(v->AsBool());
            else
                bad("active", std::string("expected bool, got ") + v->KindName());
        }
        if (const Value* v = json.Find("survives")) {
            if (!v->IsBool()) {
                bad("survives", std::string("expected bool, got ") + v->KindName());
            } else if (v->AsBool()) {
                // Only whole trees at the top of the scene can outlive it.
                if (o->parent())
                    bad("survives", "only root objects can survive loads");
                else
                    survivors.push_back(o);
            }
        }
    }

    // Sets one field now, or later when it may hold a reference.
    void SetField(Component* c, const TypeInfo& type, const std::string& key, const Value& value,
                  const FileContext* first, const FileContext* second, const ContentError& where) {
        const FieldInfo* f = type.FindField(key);
        if (!f) {
            ContentError e = where;
            e.field = "component " + type.name;
            e.message = "unknown field " + Quoted(key);
            errors.push_back(std::move(e));
            return;
        }
        ContentError at = where;
        at.field = "component " + type.name + ", field " + Quoted(key);
        // The queued entry keeps a pointer to the value, not a copy, so the document has to
        // outlive the second pass. The other fields are written at once, with no resolver.
        if (f->codec->remap) {
            pending.push_back({c, f, &value, first, second, std::move(at)});
            return;
        }
        std::string err;
        if (!WriteField(*f, c, value, nullptr, &err)) {
            at.message = err;
            errors.push_back(std::move(at));
        }
    }

    void AddComponents(GameObject* o, const Value& list, FileContext* ctx,
                       const std::string& path) {
        if (!list.IsArray()) {
            Error(ctx, path, Quoted("components"),
                  std::string("expected a list, got ") + list.KindName());
            return;
        }
        // A bad entry is skipped and the rest of the list still read. Errors call an entry by its
        // index, such as "component 2", until its type name is known, and by that name afterwards.
        for (std::size_t i = 0; i < list.Size(); ++i) {
            const Value& entry = list.AsArray()[i];
            const std::string which = "component " + std::to_string(i);
            if (!entry.IsObject()) {
                Error(ctx, path, which, std::string("expected an object, got ") + entry.KindName());
                continue;
            }
            const Value* typeName = entry.Find("type");
            if (!typeName || !typeName->IsString()) {
                Error(ctx, path, which, "needs a \"type\" naming a component type");
                continue;
            }
            const TypeInfo* type = TypeRegistry::Get().Find(typeName->AsString());
            if (!type || !type->isComponent) {
                Error(ctx, path, "component " + typeName->AsString(), "unknown component type");
                continue;
            }
            Component* c = nullptr;
            // This runs after ApplyObjectKeys, so if an entry writes something that "position",
            // "rotation" or "scale" also set, the entry's value stands.
            if (type == TypeOf<Transform>()) {
                c = &o->transform();  // every object has one already
            } else if (!type->create) {
                Error(ctx, path, "component " + type->name,
                      "this type cannot be created from content");
                continue;
            } else {
                c = o->AddComponent(*type);
            }
            ContentError where{ctx->file, path, "", ""};
            for (const auto& [key, value] : entry.AsObject()) {
                if (key == "type") continue;
                // A type may declare a field called "enabled" of its own; the key then goes to
                // that field through SetField. Otherwise it switches the component itself on or
                // off.
                if (key == "enabled" && !type->FindField("enabled")) {
                    if (value.IsBool())
                        c->setEnabled(value.AsBool());
                    else
                        Error(ctx, path, "component " + type->name + ", field \"enabled\"",
                              std::string("expected bool, got ") + value.KindName());
                    continue;
                }
                SetField(c, *type, key, value, ctx, nullptr, where);
            }
        }
    }

    // Builds one entry and queues its children, each built when its own task is popped. An entry
    // without a usable name is dropped with everything below it, because paths are made of names.
    void BuildObject(const Task& t) {
        const Value& json = *t.json;
        FileContext* ctx = t.ctx;
        if (!json.IsObject()) {
            Error(ctx, t.errorPath, "", std::string("expected an object, got ") + json.KindName());
            return;
        }
        if (json.Find("prefab")) {
            BeginInstance(t);
            return;
        }
        for (const auto& [key, value] : json.AsObject())
            if (!IsOneOf(key, kObjectKeys)) Error(ctx, t.errorPath, Quoted(key), "unknown key");
        const Value* name = json.Find("name");
        if (!name || !name->IsString() || name->AsString().empty()) {
            Error(ctx, t.errorPath, "", "an object needs a \"name\"");
            return;
        }
        // Inside a prefab, paths are relative to its root, whose own key is "".
        const std::string key = t.fileRoot ? std::string() : Join(t.key, name->AsString());
        GameObject* o = Create(name->AsString(), t.parent, t.top);
        // Both must be set before the lines below: the error path starts with rootName, and
        // Remember files the empty key under it. FinishInstance later reaches the copy through
        // ctx->root and takes null to mean that the root was never built.
        if (t.fileRoot) {
            ctx->root = o;
            ctx->rootName = name->AsString();
        }
        // The key is for lookup and the path for messages: in a prefab with the root "Train", the
        // object with the key "Body" is shown as "Train/Body". In a scene the two are equal.
        const std::string path = ctx->prefabId.empty() ? key : Join(ctx->rootName, key);
        Remember(ctx, key, o);
        ApplyObjectKeys(o, json, ctx, path);
        if (const Value* list = json.Find("components")) AddComponents(o, *list, ctx, path);
        if (const Value* children = json.Find("children")) {
            if (!children->IsArray()) {
                Error(ctx, path, Quoted("children"),
                      std::string("expected a list, got ") + children->KindName());
                return;
            }
            const auto& list = children->AsArray();
            // Pushed last to first because the newest task is popped first: for A, B, C the stack
            // gets C, B, A, so A is built with its whole subtree before B. Objects are thus
            // created in file order, which is what makes the first of a repeated name the first in
            // the file.
            for (std::size_t i = list.size(); i-- > 0;) {
                Task child;
                child.json = &list[i];
                child.parent = o;
                child.ctx = ctx;
                // This is the parent's key; BuildObject joins the child's name to it once that
                // name has been checked.
                child.key = key;
                child.errorPath =
                    Join(path, NameForErrors(list[i], "children[" + std::to_string(i) + "]"));
                stack.push_back(std::move(child));
            }
        }
    }

    // Opens the prefab file a copy stands for; the copy's own keys are applied
    // once the prefab's tree is built (FinishInstance), so they win.
    void BeginInstance(const Task& t) {
        const Value& json = *t.json;
        FileContext* ctx = t.ctx;
        for (const auto& [key, value] : json.AsObject())
            if (!IsOneOf(key, kInstanceKeys)) Error(ctx, t.errorPath, Quoted(key), "unknown key");
        const Value* id = json.Find("prefab");
        if (!id->IsString()) {
            Error(ctx, t.errorPath, Quoted("prefab"), "expected a prefab id string");
            return;
        }
        const std::string& prefabId = id->AsString();
        // The chain lists the prefabs open around this entry. If it is a, b, then a copy of a
        // inside b is refused as "a -> b -> a". Two copies of a side by side are fine, since each
        // context has its own chain. Without this test a cycle would push tasks without end.
        if (std::find(ctx->chain.begin(), ctx->chain.end(), prefabId) != ctx->chain.end()) {
            std::string cycle;
            for (const auto& p : ctx->chain) cycle += p + " -> ";
            Error(ctx, t.errorPath, Quoted("prefab"), "prefab holds itself: " + cycle + prefabId);
            return;
        }
        std::string err;
        // The tasks pushed below keep pointers into this document across later Steps, so it must
        // stay loaded and unmoved until the build is finished.
        const Value* doc = content.PrefabDocument(prefabId, &err);
        const Value* root = doc && doc->IsObject() ? doc->Find("root") : nullptr;
        if (!doc || !root) {
            Error(ctx, t.errorPath, Quoted("prefab"),
                  "prefab '" + prefabId + "' " +
                      (doc ? "has no \"root\"" : "cannot be read: " + err));
            return;
        }
        const Value* nameOverride = json.Find("name");
        // A bad name is reported and then treated as absent, so the prefab's contents are still
        // built and checked in the same run.
        if (nameOverride && (!nameOverride->IsString() || nameOverride->AsString().empty())) {
            Error(ctx, t.errorPath, Quoted("name"), "expected a non-empty string");
            nameOverride = nullptr;
        }
        const Value* rootName = root->IsObject() ? root->Find("name") : nullptr;
        std::string instanceName = nameOverride                       ? nameOverride->AsString()
                                   : rootName && rootName->IsString() ? rootName->AsString()
                                                                      : std::string();

        // Adding at the end of a deque does not move its elements, so ctx and the context pointers
        // held by tasks, pending fields and outer links stay valid. A vector could move them all
        // here.
        FileContext& inner = contexts.emplace_back();
        inner.file = content.DisplayName("prefabs/" + prefabId + ".json");
        inner.prefabId = prefabId;
        inner.chain = ctx->chain;
        inner.chain.push_back(prefabId);
        inner.outer = ctx;
        // A copy named "Train" under "Station" gets "Station/Train". A copy that is itself the
        // root of a prefab file gets an empty prefix, because its root is also the outer file's
        // root and their paths coincide.
        inner.outerPrefix = t.fileRoot ? std::string() : Join(t.key, instanceName);
        // When the copy is its file's root, ctx->rootName is not set until FinishInstance, so the
        // copy's own name takes its place.
        inner.outerInstancePath =
            ctx->prefabId.empty()
                ? inner.outerPrefix
                : Join(t.fileRoot ? instanceName : ctx->rootName, inner.outerPrefix);
        // The copy's entry was already counted as one and stands for the prefab's root: a prefab
        // of five objects adds four.
        objectsKnown += CountObjects(*root) - 1;

        Task finish;
        finish.kind = TaskKind::FinishInstance;
        finish.json = &json;
        finish.parent = t.parent;
        finish.ctx = ctx;
        finish.key = t.key;
        finish.errorPath = t.errorPath;
        finish.inner = &inner;
        finish.fileRoot = t.fileRoot;
        // It lies under the root's task, so it is popped after the prefab's whole tree, nested
        // copies included. With the two pushes swapped, FinishInstance would find inner.root null
        // and drop the copy's overrides.
        stack.push_back(std::move(finish));

        Task rootTask;
        rootTask.json = root;
        rootTask.parent = t.parent;
        rootTask.ctx = &inner;
        rootTask.key = "";
        // Passed on so that Create lists the prefab's root among the top objects when the copy
        // stands at the top; the finishing task creates nothing and needs no such mark.
        rootTask.top = t.top;
        rootTask.fileRoot = true;
        rootTask.errorPath = rootName && rootName->IsString() ? rootName->AsString() : "root";
        stack.push_back(std::move(rootTask));
    }

    // Lays the copy's name, keys and fields over the finished prefab tree. With copies inside
    // copies the inner one finishes first, so the outermost file has the last word.
    void FinishInstance(const Task& t) {
        FileContext& inner = *t.inner;
        GameObject* root = inner.root;
        if (!root) return;  // the prefab's own errors are already reported
        const Value& json = *t.json;
        const std::string& path = inner.outerInstancePath;
        // The object is renamed while inner.rootName keeps the name from the prefab file, so
        // references in the prefab that start with that name still resolve.
        if (const Value* n = json.Find("name"); n && n->IsString() && !n->AsString().empty())
            root->setName(n->AsString());
        // The file around this copy built no root of its own and is given this one. It has to
        // happen after the renaming above, so that rootName is the final name, and before that
        // file's own FinishInstance, which gives up on a null root.
        if (t.fileRoot) {
            // A prefab whose root is itself a copy of another prefab.
            t.ctx->root = root;
            t.ctx->rootName = root->name();
        }
        ApplyObjectKeys(root, json, t.ctx, path);
        const Value* fields = json.Find("fields");
        if (!fields) return;
        if (!fields->IsObject()) {
            Error(t.ctx, path, Quoted("fields"),
                  std::string("expected an object, got ") + fields->KindName());
            return;
        }
        for (const auto& [target, values] : fields->AsObject()) {
            const std::string where = "fields " + Quoted(target);
            // The last colon splits the key: "Body/Door_1:Door" means the component Door on
            // Body/Door_1, and ":Door" the one on the copy's root. The path is followed through
            // the built objects from the root down, not through byPath.
            auto colon = target.rfind(':');
            if (colon == std::string::npos) {
                Error(t.ctx, path, where, "expected \"path:ComponentType\"");
                continue;
            }
            const std::string objectPath = target.substr(0, colon);
            const std::string typeName = target.substr(colon + 1);
            GameObject* o = objectPath.empty() ? root : root->FindChild(objectPath);
            if (!o) {
                Error(t.ctx, path, where,
                      "prefab '" + inner.prefabId + "' has no object '" + objectPath + "'");
                continue;
            }
            const TypeInfo* type = TypeRegistry::Get().Find(typeName);
            Component* c = type ? o->GetComponent(*type) : nullptr;
            if (!c) {
                Error(t.ctx, path, where,
                      "no component " + typeName + " on '" +
                          (objectPath.empty() ? inner.rootName : objectPath) + "'");
                continue;
            }
            if (!values.IsObject()) {
                Error(t.ctx, path, where,
                      std::string("expected an object of fields, got ") + values.KindName());
                continue;
            }
            ContentError at{t.ctx->file, path, "", ""};
            for (const auto& [key, value] : values.AsObject()) {
                if (key == "enabled" && !type->FindField("enabled")) {
                    if (value.IsBool())
                        c->setEnabled(value.AsBool());
                    else
                        Error(t.ctx, path, "component " + type->name + ", field \"enabled\"",
                              std::string("expected bool, got ") + value.KindName());
                    continue;
                }
                // The copy's own references mean paths in the prefab first, then in the outer file.
                SetField(c, c->type() ? *c->type() : *type, key, value, &inner, t.ctx, at);
            }
        }
    }

    // Checks the outer shape of the document and queues the first tasks. The key "root" gives one
    // task that is the file's root; otherwise the key holds a list, and parent is not used. A
    // wrong name or an unknown key is recorded and the build goes on. If the top key is missing
    // the stack stays empty, and the next Step finishes with the error.
    void Begin(const Value* doc, FileContext& ctx, const std::string& expectedName,
               const char* topKey, GameObject* parent) {
        started = true;
        if (!doc->IsObject()) {
            Error(&ctx, "", "",
                  "expected an object with \"name\" and \"" + std::string(topKey) + "\"");
            return;
        }
        for (const auto& [key, value] : doc->AsObject())
            if (key != "name" && key != topKey) Error(&ctx, "", Quoted(key), "unknown key");
        const Value* name = doc->Find("name");
        if (!name || !name->IsString() || name->AsString() != expectedName)
            Error(&ctx, "", Quoted("name"),
                  "must be " + Quoted(expectedName) + ", the file's name" +
                      (name ? ", got " + name->ToJson() : std::string()));
        const Value* top = doc->Find(topKey);
        if (!top) {
            Error(&ctx, "", Quoted(topKey), "missing");
            return;
        }
        if (std::string_view(topKey) == "root") {
            Task t;
            t.json = top;
            t.parent = parent;
            t.ctx = &ctx;
            t.top = true;
            t.fileRoot = true;
            const Value* rootName = top->IsObject() ? top->Find("name") : nullptr;
            t.errorPath = rootName && rootName->IsString() ? rootName->AsString() : "root";
            objectsKnown += CountObjects(*top);
            stack.push_back(std::move(t));
            return;
        }
        if (!top->IsArray()) {
            Error(&ctx, "", Quoted(topKey), std::string("expected a list, got ") + top->KindName());
            return;
        }
        const auto& list = top->AsArray();
        for (const Value& o : list) objectsKnown += CountObjects(o);
        for (std::size_t i = list.size(); i-- > 0;) {
            Task t;
            t.json = &list[i];
            t.ctx = &ctx;
            t.top = true;
            t.errorPath = NameForErrors(list[i], "objects[" + std::to_string(i) + "]");
            stack.push_back(std::move(t));
        }
    }

    void UpdateProgress() {
        // Objects are most of the work; references are the last tenth.
        float objects = objectsKnown ? float(objectsBuilt) / float(objectsKnown) : 1.0f;
        float refs = pending.empty() ? (stack.empty() ? 1.0f : 0.0f)
                                     : float(pendingDone) / float(pending.size());
        // With 10 of 40 objects built this gives 0.9 * 0.25 = 0.225; with the stack empty and 5 of
        // 20 references written, 0.9 + 0.1 * 0.25 = 0.925.
        float p = stack.empty() ? 0.9f + 0.1f * refs : 0.9f * std::min(objects, 1.0f);
        if (finished) p = 1;
        // Opening a prefab raises objectsKnown, which would pull the bar back: 10 of 20 is 0.45,
        // but 10 of 100 is 0.09. Taking the larger value keeps it at 0.45 until the build catches
        // up.
        progress = std::max(progress, std::min(p, 1.0f));
    }

    // An asynchronous build holds its objects across frames. Staged objects are
    // invisible to the game, but a world cleared outright (a fresh game) takes
    // them too; then the build must stop rather than touch freed objects.
    bool RootsIntact() const {
        // Goes by id, since a pointer could not be examined once its object was freed. Before the
        // first top object is created the answer is true.
        for (HandleId id : rootIds) {
            GameObject* o = world.FindObject(id);
            if (!o || o->IsDestroyed()) return false;
        }
        return true;
    }

    bool Step(int budget) {
        if (finished) return true;
        // Checked before any task runs, because tasks and pending fields hold bare pointers to
        // these objects. Clearing rootIds leaves Discard nothing to destroy, and the recorded
        // error makes Commit refuse.
        if (!RootsIntact()) {
            errors.push_back({contexts.empty() ? std::string() : contexts.front().file, "", "",
                              "the objects being built were destroyed before the build finished"});
            roots.clear();
            rootIds.clear();
            finished = true;
            UpdateProgress();
            return true;
        }
        // Each entry built and each reference written costs one, even if it fails; finishing a
        // copy costs nothing. With a budget of 3, a plain object followed by a copy of a
        // one-object prefab spends it on the object, the copy's entry and the prefab's root, and
        // the copy's overrides wait for the next Step.
        int done = 0;
        while (done < budget && !stack.empty()) {
            // The task is moved out before it runs: building pushes onto this same vector, which
            // may reallocate and would leave a reference into it dangling.
            Task t = std::move(stack.back());
            stack.pop_back();
            if (t.kind == TaskKind::Object) {
                BuildObject(t);
                ++done;
            } else {
                FinishInstance(t);
            }
        }
        // May start in the same call if budget is left, but not before the stack is empty, since
        // tasks still add both objects and pending fields. pendingDone keeps the place from one
        // Step to the next.
        while (done < budget && stack.empty() && pendingDone < pending.size()) {
            PendingField& p = pending[pendingDone++];
            FileResolver resolver(p.first, p.second);
            std::string err;
            if (!WriteField(*p.field, p.component, *p.value, &resolver, &err)) {
                p.where.message = err;
                errors.push_back(std::move(p.where));
            }
            ++done;
        }
        if (stack.empty() && pendingDone >= pending.size()) finished = true;
        UpdateProgress();
        return finished;
    }
};

SceneLoader::SceneLoader(World& world, ContentLibrary& content)
    : impl_(std::make_unique<Impl>(world, content)) {}

// Defaulted here, where Impl is a complete type. It does not destroy staged objects: whoever owns
// the loader ends a build with Commit or Discard.
SceneLoader::~SceneLoader() = default;

// False means that there was no document to read; the build then counts as finished and failed.
// True means just that the work is queued: faults in the document show up in errors() and
// Failed().
bool SceneLoader::BeginScene(std::string_view name) {
    FileContext& ctx = impl_->contexts.emplace_back();
    ctx.file = impl_->content.DisplayName("scenes/" + std::string(name) + ".json");
    std::string err;
    const Value* doc = impl_->content.SceneDocument(name, &err);
    if (!doc) {
        impl_->errors.push_back({ctx.file, "", "", err});
        impl_->finished = true;
        return false;
    }
    impl_->Begin(doc, ctx, std::string(name), "objects", nullptr);
    return true;
}

bool SceneLoader::BeginPrefab(std::string_view id, GameObject* parent) {
    FileContext& ctx = impl_->contexts.emplace_back();
    ctx.file = impl_->content.DisplayName("prefabs/" + std::string(id) + ".json");
    ctx.prefabId = std::string(id);
    // The prefab's own id starts the chain, so a copy of it anywhere inside itself is caught at
    // the first opening.
    ctx.chain.push_back(std::string(id));
    std::string err;
    const Value* doc = impl_->content.PrefabDocument(id, &err);
    if (!doc) {
        impl_->errors.push_back({ctx.file, "", "", err});
        impl_->finished = true;
        return false;
    }
    // The "name" in the file must match the last part of the id: for "vehicles/Train" it is
    // "Train".
    std::string stem(id);
    if (auto slash = stem.rfind('/'); slash != std::string::npos) stem.erase(0, slash + 1);
    impl_->Begin(doc, ctx, stem, "root", parent);
    return true;
}

bool SceneLoader::Step(int budget) {
    return impl_->Step(budget);
}

bool SceneLoader::RunToEnd() {
    while (!impl_->Step(1 << 30)) {
    }
    return !Failed();
}

bool SceneLoader::Finished() const {
    return impl_->finished;
}
bool SceneLoader::Failed() const {
    // Before a commit, losing a top object counts as failure even if no Step has noticed it yet.
    // Afterwards the objects may be destroyed in the normal run of things, so they are no longer
    // checked.
    return !impl_->errors.empty() || (!impl_->committed && !impl_->RootsIntact());
}
float SceneLoader::Progress() const {
    return impl_->progress;
}
const std::vector<ContentError>& SceneLoader::errors() const {
    return impl_->errors;
}

std::string SceneLoader::ErrorText() const {
    std::string out;
    for (const ContentError& e : impl_->errors) {
        if (!out.empty()) out += '\n';
        out += e.ToString();
    }
    return out;
}

const std::vector<GameObject*>& SceneLoader::roots() const {
    return impl_->roots;
}

void SceneLoader::Commit() {
    Impl& d = *impl_;
    // An unfinished or failed build is left as it is, without a word to the caller, and its staged
    // objects still await Discard.
    if (d.committed || !d.finished || Failed() || !d.RootsIntact()) return;
    d.committed = true;
    // Survivors are marked before CommitStaged, so the marks are in place by the time component
    // hooks run.
    for (GameObject* o : d.survivors) d.world.MarkSurvivesLoad(o);
    d.world.CommitStaged(d.roots);
}

void SceneLoader::Discard() {
    Impl& d = *impl_;
    if (d.committed) return;
    d.committed = true;
    // Goes by id and skips what is already gone, so it also works after part of the build was
    // destroyed from outside.
    for (HandleId id : d.rootIds)
        if (GameObject* o = d.world.FindObject(id)) d.world.Destroy(o);
}

}  // namespace kv
