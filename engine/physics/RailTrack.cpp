// RailTrack keeps its pieces as plain fields so scenes, prefab copies and the
// scenario runner see them like any other component data; the geometry is
// built from them through ParseTrackLayout, the same check the content
// validator runs. A track that fails to build is logged once and carries no
// wheels; it never takes a half-built shape.

#include "engine/physics/RailTrack.h"

#include "engine/core/Value.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"

namespace kv {

Value RailTrack::Describe() const {
    // Built as plain member lists: the same text a scene file would hold.
    Value::Array list;
    list.reserve(pieces.size());
    for (const RailPiece& p : pieces) {
        Value::Object v;
        v.emplace_back("kind", Value(p.kind));
        if (!p.name.empty()) v.emplace_back("name", Value(p.name));
        if (p.kind == "arc") {
            v.emplace_back("radius", Value(p.radius));
            v.emplace_back("angle", Value(p.angle));
        } else {
            v.emplace_back("length", Value(p.length));
            if (p.kind != "straight") v.emplace_back("offset", Value(p.offset));
        }
        if (p.grade != 0) v.emplace_back("grade", Value(p.grade));
        if (!p.at.empty()) {
            Value::Array at;
            for (float x : p.at) at.emplace_back(x);
            v.emplace_back("at", Value(std::move(at)));
            v.emplace_back("heading", Value(p.heading));
        }
        list.emplace_back(std::move(v));
    }
    Value::Object d;
    d.emplace_back("start", CodecOf<Vec3>().toValue(&start));
    d.emplace_back("heading", Value(heading));
    d.emplace_back("pieces", Value(std::move(list)));
    return Value(std::move(d));
}

bool RailTrack::Rebuild(std::vector<std::string>* errors) {
    std::vector<std::string> local;
    TrackLayout built;
    if (!ParseTrackLayout(Describe(), &built, &local)) {
        buildFailed_ = true;
        built_ = false;
        for (const std::string& e : local) LogWarning("track does not build: " + e);
        if (errors) errors->insert(errors->end(), local.begin(), local.end());
        return false;
    }
    layout_ = std::move(built);
    built_ = true;
    buildFailed_ = false;
    ++version_;
    return true;
}

bool RailTrack::SetLayout(const Value& description, std::vector<std::string>* errors) {
    TrackLayout check;
    if (!ParseTrackLayout(description, &check, errors)) return false;
    // The same description, now as fields: a prefab copy or a saved scene keeps it.
    const Value* list = description.IsObject() ? description.Find("pieces") : &description;
    std::vector<RailPiece> read;
    for (const Value& v : list->AsArray()) {
        RailPiece p;
        std::string error;
        for (const auto& [key, value] : v.AsObject()) {
            const FieldInfo* f =
                TypeSlot<RailPiece>::info ? TypeSlot<RailPiece>::info->FindField(key) : nullptr;
            if (!f || !f->codec->fromValue(f->address(&p), value, nullptr, &error)) {
                if (errors) errors->push_back("piece field '" + key + "' is not understood");
                return false;
            }
        }
        read.push_back(std::move(p));
    }
    pieces = std::move(read);
    start = Vec3(0);
    heading = 0;
    if (description.IsObject()) {
        if (const Value* s = description.Find("start"))
            CodecOf<Vec3>().fromValue(&start, *s, nullptr, nullptr);
        if (const Value* h = description.Find("heading"); h && h->IsNumber())
            heading = static_cast<float>(h->AsDouble());
    }
    return Rebuild(errors);
}

bool RailTrack::IsOpen() const {
    const BoxCollider* c = gameObject().GetComponent<BoxCollider>();
    return !c || c->isActiveAndEnabled();
}

void RailTrack::OnEnable() {
    Physics::Current().Add(this);
}
void RailTrack::OnDisable() {
    if (world_) world_->Remove(this);
}

KV_REGISTER_RECORD(RailPiece) {
    t.Field("kind", &RailPiece::kind);
    t.Field("name", &RailPiece::name);
    t.Field("length", &RailPiece::length);
    t.Field("radius", &RailPiece::radius);
    t.Field("angle", &RailPiece::angle);
    t.Field("offset", &RailPiece::offset);
    t.Field("grade", &RailPiece::grade);
    t.Field("at", &RailPiece::at);
    t.Field("heading", &RailPiece::heading);
}

KV_REGISTER_COMPONENT(RailTrack) {
    t.Field("start", &RailTrack::start);
    t.Field("heading", &RailTrack::heading);
    t.Field("pieces", &RailTrack::pieces);
}

}  // namespace kv
