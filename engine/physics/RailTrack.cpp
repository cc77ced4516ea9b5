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
    Value d = Value::MakeObject();
    d.Set("start", CodecOf<Vec3>().toValue(&start));
    d.Set("heading", Value(heading));
    Value list = Value::MakeArray();
    for (const RailPiece& p : pieces) {
        Value v = Value::MakeObject();
        v.Set("kind", Value(p.kind));
        if (!p.name.empty()) v.Set("name", Value(p.name));
        if (p.kind == "arc") {
            v.Set("radius", Value(p.radius));
            v.Set("angle", Value(p.angle));
        } else {
            v.Set("length", Value(p.length));
            if (p.kind != "straight") v.Set("offset", Value(p.offset));
        }
        if (p.grade != 0) v.Set("grade", Value(p.grade));
        if (!p.at.empty()) {
            Value at = Value::MakeArray();
            for (float x : p.at) at.Push(Value(x));
            v.Set("at", std::move(at));
            v.Set("heading", Value(p.heading));
        }
        list.Push(std::move(v));
    }
    d.Set("pieces", std::move(list));
    return d;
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
            const FieldInfo* f = TypeSlot<RailPiece>::info ? TypeSlot<RailPiece>::info->FindField(key) : nullptr;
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
        if (const Value* s = description.Find("start")) CodecOf<Vec3>().fromValue(&start, *s, nullptr, nullptr);
        if (const Value* h = description.Find("heading"); h && h->IsNumber())
            heading = static_cast<float>(h->AsDouble());
    }
    return Rebuild(errors);
}

bool RailTrack::IsOpen() const {
    const BoxCollider* c = gameObject().GetComponent<BoxCollider>();
    return !c || c->isActiveAndEnabled();
}

void RailTrack::OnEnable() { Physics::Current().Add(this); }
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
