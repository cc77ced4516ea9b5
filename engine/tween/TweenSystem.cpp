// The tweening package: doors that slide, gates that swing, panels that pop
// in, counters that count up. One system owns every tween as plain data in one
// array and steps them all once per frame.
//
// The decision to know: a tween's value is a closed-form function of the time
// it has run, never accumulated frame by frame, so how a second is cut into
// frames cannot change where a door ends up, and loops never drift.
// Values (transforms, colours, fields) are written during the step; anything
// that runs game code by choice (value callbacks, completion calls) runs after
// it, so no callback sees half the tweens moved and none re-enters the loop.
//
// It never holds a pointer to an object across frames (ids only): a tween
// whose object is destroyed ends silently, one whose object is inactive waits.

#include "engine/tween/TweenSystem.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/path/PathCurve.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/scene/Transform.h"
#include "engine/scene/World.h"
#include "engine/tween/Easing.h"

namespace kv {
namespace {

enum class Kind : std::uint8_t { Position, Scale, Rotation, Color, Value, Path };

// Shortest turn from a to b in degrees, in (-180, 180].
float TurnBetween(float a, float b) {
    float d = std::fmod(b - a, 360.f);
    if (d > 180.f) d -= 360.f;
    if (d <= -180.f) d += 360.f;
    return d;
}

double SafeDelta(double d) {
    return std::isfinite(d) && d > 0.0 ? d : 0.0;
}

std::string Describe(std::string_view what, const std::string& name) {
    std::string out = "tween";
    if (!name.empty()) out += " '" + name + "'";
    return out + ": " + std::string(what);
}

std::string Describe(std::string_view what, const TweenSettings& s) {
    return Describe(what, s.name);
}

}  // namespace

struct TweenSystem::Impl {
    // What the step reads for every tween, kept small so ten thousand of them
    // stay close together in memory.
    struct Timing {
        double duration = 1.0;
        double delay = 0.0;
        float lookAhead = 0.f;
        float lookTime = 0.f;
        int loopCount = 0;
        Ease ease = Ease::EaseOutExpo;
        LoopKind loop = LoopKind::None;
        TweenSpace space = TweenSpace::World;
        Axes axes = Axes::All;
        bool ignoreTimeScale = false;
        bool orientToPath = false;
        bool smoothPath = true;
    };
    // The rest: names, calls, colour access, paths.
    struct Extra {
        std::string name;
        HandleId onCompleteTarget;
        std::string onCompleteMethod;
        std::function<void()> onComplete;
        std::function<void(float)> onUpdate;
        const MethodInfo* method = nullptr;
        const FieldInfo* field = nullptr;
        bool fieldIsDouble = false;
        ColorAccess access;
        std::unique_ptr<PathCurve> path;
        std::vector<Vec3> points;  // until the path is built when the delay ends
    };
    struct Active {
        HandleId id;
        Kind kind = Kind::Position;
        Mode mode = Mode::To;
        bool hasOwner = false;
        bool started = false;    // the delay is over and `from` is captured
        bool finished = false;   // reached its end this step; the completion call is due
        bool stopped = false;    // gone: stopped, done, or its object is
        bool notify = false;     // has something for after the step
        bool backwards = false;  // a ping-pong pass on its way back
        HandleId object;         // the owner
        HandleId component;      // colour target, method or field holder
        double elapsed = 0.0;    // on its own clock, delay included
        Vec4 from{0.f}, to{0.f}, given{0.f};
        float current = 0.f;  // value tweens: the value for after the step
        Timing settings;
        std::unique_ptr<Extra> extra;  // only for tweens that need any of it
    };
    struct Slot {
        std::uint32_t generation = 0;
        std::uint32_t dense = 0;
    };

    std::vector<Active> tweens;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    std::vector<std::uint32_t> notifyList;
    bool stepping = false;
    bool needsCompaction = false;

    Active* Find(HandleId id) {
        if (id.IsEmpty() || id.index >= slots.size()) return nullptr;
        const Slot& s = slots[id.index];
        if (s.generation != id.generation) return nullptr;
        Active& a = tweens[s.dense];
        return a.stopped ? nullptr : &a;
    }
    const Active* Find(HandleId id) const { return const_cast<Impl*>(this)->Find(id); }

    static bool Live(const Active& a) { return !a.stopped && !a.finished; }

    Active& Make(Kind kind, const TweenSettings& settings) {
        std::uint32_t index;
        if (!freeSlots.empty()) {
            index = freeSlots.back();
            freeSlots.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots.size());
            slots.push_back({});
        }
        const HandleId id{index, NextGeneration()};
        slots[index] = {id.generation, static_cast<std::uint32_t>(tweens.size())};
        Active& a = tweens.emplace_back();
        a.id = id;
        a.kind = kind;
        TweenSettings clean = settings;
        Sanitize(clean);
        CheckCompletion(clean);
        a.settings = {clean.duration,     clean.delay,
                      clean.lookAhead,    clean.lookTime,
                      clean.loopCount,    clean.ease,
                      clean.loop,         clean.space,
                      clean.axes,         clean.ignoreTimeScale,
                      clean.orientToPath, clean.smoothPath};
        const bool needsExtra = !clean.name.empty() || !clean.onCompleteMethod.empty() ||
                                clean.onComplete || kind == Kind::Color || kind == Kind::Value ||
                                kind == Kind::Path;
        if (needsExtra) {
            a.extra = std::make_unique<Extra>();
            a.extra->name = std::move(clean.name);
            a.extra->onCompleteTarget = clean.onCompleteTarget;
            a.extra->onCompleteMethod = std::move(clean.onCompleteMethod);
            a.extra->onComplete = std::move(clean.onComplete);
        }
        return a;
    }

    static const std::string& NameOf(const Active& a) {
        static const std::string none;
        return a.extra ? a.extra->name : none;
    }

    static void Sanitize(TweenSettings& s) {
        if (!std::isfinite(s.duration) || s.duration < 0.0) {
            if (!std::isfinite(s.duration))
                Log::Warning(Describe("duration is not finite, using 0", s));
            s.duration = 0.0;
        }
        if (!std::isfinite(s.delay) || s.delay < 0.0) s.delay = 0.0;
        if (s.loopCount < 0) s.loopCount = 0;
        if (!std::isfinite(s.lookAhead) || s.lookAhead < 0.f) s.lookAhead = 0.f;
        if (!std::isfinite(s.lookTime) || s.lookTime < 0.f) s.lookTime = 0.f;
    }

    // A completion call that can never work is a content or code mistake;
    // say so when the tween is made, not silently at the end.
    static void CheckCompletion(const TweenSettings& s) {
        if (s.onCompleteMethod.empty()) return;
        World* world = World::Current();
        Component* c = world ? world->FindComponent(s.onCompleteTarget) : nullptr;
        if (!c) {
            Log::Warning(
                Describe("completion target for '" + s.onCompleteMethod + "' not found", s));
            return;
        }
        const MethodInfo* m = c->type() ? c->type()->FindMethod(s.onCompleteMethod) : nullptr;
        if (!m || m->arity != 0)
            Log::Warning(Describe("no method '" + s.onCompleteMethod + "' without arguments on " +
                                      c->gameObject().Path(),
                                  s));
    }

    void Compact() {
        std::size_t keep = 0;
        for (std::size_t i = 0; i < tweens.size(); ++i) {
            if (tweens[i].stopped) {
                slots[tweens[i].id.index].generation = 0;
                freeSlots.push_back(tweens[i].id.index);
                continue;
            }
            if (keep != i) tweens[keep] = std::move(tweens[i]);
            slots[tweens[keep].id.index].dense = static_cast<std::uint32_t>(keep);
            ++keep;
        }
        tweens.resize(keep);
        needsCompaction = false;
    }

    static Vec3 ReadProperty(const Active& a, const Transform& t) {
        switch (a.kind) {
            case Kind::Position:
                return a.settings.space == TweenSpace::World ? t.position() : t.localPosition;
            case Kind::Scale:
                return t.localScale;
            default:
                return a.settings.space == TweenSpace::World ? t.eulerAngles()
                                                             : t.localEulerAngles();
        }
    }

    static void WriteProperty(const Active& a, Transform& t, const Vec3& v) {
        const Axes axes = a.settings.axes;
        switch (a.kind) {
            case Kind::Position: {
                const bool world = a.settings.space == TweenSpace::World;
                Vec3 p = world ? t.position() : t.localPosition;
                for (int i = 0; i < 3; ++i)
                    if (HasAxis(axes, i)) p[i] = v[i];
                if (world)
                    t.setPosition(p);
                else
                    t.localPosition = p;
                break;
            }
            case Kind::Scale:
                for (int i = 0; i < 3; ++i)
                    if (HasAxis(axes, i)) t.localScale[i] = v[i];
                break;
            default:
                // Angles are written whole: read back from a quaternion they may
                // come out as another triple for the same turn, so the axes a
                // rotation leaves alone were fixed when it began.
                if (a.settings.space == TweenSpace::World)
                    t.setEulerAngles(v);
                else
                    t.setLocalEulerAngles(v);
                break;
        }
    }

    // Turns the object toward `direction` (in the tween's space).
    static void Face(const Active& a, Transform& t, const Vec3& direction, double dt) {
        if (glm::length(direction) < 1e-6f) return;
        Quat target = LookRotation(direction);
        const bool world = a.settings.space == TweenSpace::World;
        if (a.settings.lookTime > 0.f) {
            const Quat now = world ? t.rotation() : t.localRotation;
            // Closes the same share of the gap for the same time however the
            // frames fall: about two thirds of it per lookTime.
            const float k = static_cast<float>(1.0 - std::exp(-dt / a.settings.lookTime));
            target = glm::slerp(now, target, k);
        }
        if (world)
            t.setRotation(target);
        else
            t.localRotation = glm::normalize(target);
    }

    // Captures where the tween starts, when its delay is over.
    bool Begin(std::size_t index, GameObject* owner, World* world) {
        Active& a = tweens[index];
        switch (a.kind) {
            case Kind::Position:
            case Kind::Scale:
            case Kind::Rotation: {
                const Vec3 now = ReadProperty(a, owner->transform());
                Vec3 from = now, to = now;
                const Vec3 given(a.given);
                for (int i = 0; i < 3; ++i) {
                    if (!HasAxis(a.settings.axes, i)) continue;
                    switch (a.mode) {
                        case Mode::To:
                            to[i] = a.kind == Kind::Rotation
                                        ? now[i] + TurnBetween(now[i], given[i])
                                        : given[i];
                            break;
                        case Mode::By:
                            to[i] = now[i] + given[i];
                            break;
                        case Mode::From:
                            from[i] = given[i];
                            to[i] = a.kind == Kind::Rotation
                                        ? given[i] + TurnBetween(given[i], a.to[i])
                                        : a.to[i];
                            break;
                    }
                }
                a.from = Vec4(from, 0.f);
                a.to = Vec4(to, 0.f);
                return true;
            }
            case Kind::Color: {
                // The getters are game code and may add tweens, which can move
                // this one in memory: read first, then find it again.
                Color from;
                if (a.extra->access.get) {
                    auto get = a.extra->access.get;
                    from = get();
                } else {
                    ColorTarget* target = FindColorTarget(a, world);
                    if (!target) return false;
                    from = target->TweenColor();
                }
                tweens[index].from = from;
                return true;
            }
            case Kind::Value:
                if (const FieldInfo* field = a.extra->field) {
                    Component* c = world->FindComponent(a.component);
                    if (!c || c->IsDestroyed()) return false;
                    const Value v = ReadField(*field, c);
                    a.from.x = v.IsNumber() ? static_cast<float>(v.AsDouble()) : 0.f;
                }
                return true;
            case Kind::Path: {
                Transform& t = owner->transform();
                const Vec3 here =
                    a.settings.space == TweenSpace::World ? t.position() : t.localPosition;
                std::vector<Vec3>& points = a.extra->points;
                if (points.empty() || glm::length(points.front() - here) > 1e-4f)
                    points.insert(points.begin(), here);
                a.extra->path =
                    std::make_unique<PathCurve>(std::move(points), a.settings.smoothPath);
                points = {};
                return true;
            }
        }
        return true;
    }

    static ColorTarget* FindColorTarget(const Active& a, World* world) {
        Component* c = world ? world->FindComponent(a.component) : nullptr;
        if (!c || c->IsDestroyed()) return nullptr;
        return dynamic_cast<ColorTarget*>(c);
    }

    // Where in its passes the tween stands: linear progress 0..1 and whether it is over.
    static float Progress(Active& a, bool* done) {
        const Timing& s = a.settings;
        const double local = a.elapsed - s.delay;
        const double d = s.duration;
        *done = false;
        a.backwards = false;
        if (d <= 0.0) {
            // Nothing to loop over: a zero-length tween is a jump to its end.
            *done = true;
            return 1.f;
        }
        const double passes = local / d;
        switch (s.loop) {
            case LoopKind::None:
                if (passes >= 1.0) {
                    *done = true;
                    return 1.f;
                }
                return static_cast<float>(passes);
            case LoopKind::Loop: {
                const double pass = std::floor(passes);
                if (s.loopCount > 0 && pass >= s.loopCount) {
                    *done = true;
                    return 1.f;
                }
                return static_cast<float>(passes - pass);
            }
            case LoopKind::PingPong: {
                const double leg = std::floor(passes);
                if (s.loopCount > 0 && leg >= 2.0 * s.loopCount) {
                    *done = true;
                    return 0.f;  // a ping-pong ends where it began
                }
                const float frac = static_cast<float>(passes - leg);
                // fmod, not a cast: a leg count past the integer range (a huge
                // time scale) must not overflow.
                a.backwards = std::fmod(leg, 2.0) != 0;
                return a.backwards ? 1.f - frac : frac;
            }
        }
        return 1.f;
    }

    // Writes the tween's value; false if what it acts on is gone.
    bool Apply(Active& a, GameObject* owner, World* world, float t, double dt) {
        const float e = EaseValue(a.settings.ease, t);
        switch (a.kind) {
            case Kind::Position:
            case Kind::Scale:
            case Kind::Rotation: {
                const Vec3 from(a.from), to(a.to);
                Transform& tr = owner->transform();
                WriteProperty(a, tr, from + (to - from) * e);
                if (a.kind == Kind::Position && a.settings.orientToPath)
                    Face(a, tr, a.backwards ? from - to : to - from, dt);
                return true;
            }
            case Kind::Color: {
                const Color c = a.from + (a.to - a.from) * e;
                if (a.extra->access.set) {
                    // Copied: the setter is game code and may add tweens, which can
                    // move this one in memory.
                    auto set = a.extra->access.set;
                    set(c);
                    return true;
                }
                ColorTarget* target = FindColorTarget(a, world);
                if (!target) return false;
                target->SetTweenColor(c);
                return true;
            }
            case Kind::Value: {
                a.current = a.from.x + (a.to.x - a.from.x) * e;
                if (const FieldInfo* field = a.extra->field) {
                    Component* c = world->FindComponent(a.component);
                    if (!c || c->IsDestroyed()) return false;
                    std::string ignored;
                    WriteField(*field, c, Value(static_cast<double>(a.current)), nullptr, &ignored);
                } else {
                    a.notify = true;
                }
                return true;
            }
            case Kind::Path: {
                const PathCurve& path = *a.extra->path;
                const float length = path.Length();
                const float at = e * length;
                Transform& tr = owner->transform();
                const Vec3 p = path.PointAt(at);
                if (a.settings.space == TweenSpace::World)
                    tr.setPosition(p);
                else
                    tr.localPosition = p;
                if (a.settings.orientToPath && length > 0.f) {
                    const float ahead = a.settings.lookAhead * length;
                    Vec3 dir =
                        a.backwards ? path.PointAt(at - ahead) - p : path.PointAt(at + ahead) - p;
                    // At the far end there is nothing ahead: keep to the path's own heading.
                    if (glm::length(dir) < 1e-5f)
                        dir = path.DirectionAt(at) * (a.backwards ? -1.f : 1.f);
                    Face(a, tr, dir, dt);
                }
                return true;
            }
        }
        return true;
    }

    void Deliver(std::uint32_t index, World* world) {
        // Re-read after every call: game code may add tweens and move this one.
        if (tweens[index].stopped) return;
        if (tweens[index].notify) {
            Active& a = tweens[index];
            a.notify = false;
            const float value = a.current;
            if (a.extra->method) {
                Component* c = world ? world->FindComponent(a.component) : nullptr;
                if (!c || c->IsDestroyed()) {
                    a.stopped = true;
                    needsCompaction = true;
                    return;
                }
                const MethodInfo* m = a.extra->method;
                std::string error;
                if (!m->invoke(c, {Value(static_cast<double>(value))}, nullptr, &error)) {
                    Log::Warning(Describe("calling '" + m->name + "' failed: " + error, NameOf(a)));
                    tweens[index].stopped = true;
                    needsCompaction = true;
                    return;
                }
            } else if (a.extra->onUpdate) {
                auto update = a.extra->onUpdate;
                update(value);
            }
        }
        if (tweens[index].stopped || !tweens[index].finished) return;
        Active& a = tweens[index];
        a.stopped = true;  // gone before its call, so the call may start a new one by the same name
        needsCompaction = true;
        if (!a.extra) return;
        std::function<void()> done = std::move(a.extra->onComplete);
        const HandleId target = a.extra->onCompleteTarget;
        const std::string method = std::move(a.extra->onCompleteMethod);
        if (!method.empty() && world) world->CallByName(target, method);
        if (done) done();
    }

    bool ResolveOwner(Active& a, World* world, GameObject** owner) {
        *owner = nullptr;
        if (!a.hasOwner) return true;
        GameObject* o = world ? world->FindObject(a.object) : nullptr;
        if (!o || o->IsDestroyed()) return false;
        *owner = o;
        return true;
    }
};

TweenSystem::TweenSystem() : impl_(std::make_unique<Impl>()) {}
TweenSystem::~TweenSystem() = default;

void TweenSystem::Step(double scaledDelta, double unscaledDelta) {
    Impl& m = *impl_;
    if (m.stepping) return;  // a callback stepping its own system would re-enter the loop
    m.stepping = true;
    if (m.needsCompaction) m.Compact();
    World* world = World::Current();
    const double scaled = SafeDelta(scaledDelta);
    const double unscaled = SafeDelta(unscaledDelta);
    m.notifyList.clear();

    const std::size_t count = m.tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        Impl::Active& a = m.tweens[i];
        if (a.stopped) continue;
        GameObject* owner = nullptr;
        if (!m.ResolveOwner(a, world, &owner)) {
            a.stopped = true;  // its object is gone: end without a word
            m.needsCompaction = true;
            continue;
        }
        if (owner && !owner->activeInHierarchy()) continue;  // waits with its object
        const double dt = a.settings.ignoreTimeScale ? unscaled : scaled;
        a.elapsed += dt;
        if (a.elapsed < a.settings.delay) continue;
        if (!a.started) {
            if (!m.Begin(i, owner, world)) {
                m.tweens[i].stopped = true;
                m.needsCompaction = true;
                continue;
            }
            m.tweens[i].started = true;
        }
        // Begin and Apply may run colour getters and setters (game code): from
        // here on, the index, never a reference kept from before them.
        bool done = false;
        const float t = Impl::Progress(m.tweens[i], &done);
        if (!m.Apply(m.tweens[i], owner, world, t, dt)) {
            m.tweens[i].stopped = true;
            m.needsCompaction = true;
            continue;
        }
        Impl::Active& after = m.tweens[i];
        if (done) after.finished = true;
        if (after.notify || after.finished) m.notifyList.push_back(static_cast<std::uint32_t>(i));
    }

    for (std::uint32_t index : m.notifyList) m.Deliver(index, world);
    if (m.needsCompaction) m.Compact();
    m.stepping = false;
}

TweenHandle TweenSystem::AddTransform(GameObject* object, Property property, Mode mode,
                                      const Vec3& value, const TweenSettings& settings) {
    if (!object || object->IsDestroyed()) {
        Log::Warning(Describe("no object to move, scale or rotate", settings));
        return {};
    }
    const Kind kind = property == Property::Position ? Kind::Position
                      : property == Property::Scale  ? Kind::Scale
                                                     : Kind::Rotation;
    Impl::Active& a = impl_->Make(kind, settings);
    a.mode = mode;
    a.hasOwner = true;
    a.object = object->id();
    a.given = Vec4(value, 0.f);
    if (mode == Mode::From) {
        // Jump now, so the object does not show its old value during the delay;
        // it heads back to where it stood when the tween was made.
        const Vec3 now = Impl::ReadProperty(a, object->transform());
        a.to = Vec4(now, 0.f);
        Vec3 start = now;
        for (int i = 0; i < 3; ++i)
            if (HasAxis(a.settings.axes, i)) start[i] = value[i];
        Impl::WriteProperty(a, object->transform(), start);
    }
    return TweenHandle(a.id);
}

TweenHandle TweenSystem::AddColor(GameObject* object, const Color& to,
                                  const TweenSettings& settings) {
    ColorTarget* target = nullptr;
    Component* holder = nullptr;
    if (object && !object->IsDestroyed())
        for (const auto& c : object->components())
            if (!c->IsDestroyed())
                if ((target = dynamic_cast<ColorTarget*>(c.get()))) {
                    holder = c.get();
                    break;
                }
    if (!holder) {
        Log::Warning(Describe(object ? "nothing with a colour on " + object->Path()
                                     : std::string("no object to colour"),
                              settings));
        return {};
    }
    Impl::Active& a = impl_->Make(Kind::Color, settings);
    a.hasOwner = true;
    a.object = object->id();
    a.component = holder->id();
    a.to = to;
    return TweenHandle(a.id);
}

TweenHandle TweenSystem::AddColor(GameObject* owner, ColorAccess access, const Color& to,
                                  const TweenSettings& settings) {
    if (!owner || owner->IsDestroyed() || !access.get || !access.set) {
        Log::Warning(Describe("a colour tween needs an object, a getter and a setter", settings));
        return {};
    }
    Impl::Active& a = impl_->Make(Kind::Color, settings);
    a.hasOwner = true;
    a.object = owner->id();
    a.extra->access = std::move(access);
    a.to = to;
    return TweenHandle(a.id);
}

TweenHandle TweenSystem::AddValue(GameObject* owner, float from, float to,
                                  std::function<void(float)> onUpdate,
                                  const TweenSettings& settings) {
    if (owner && owner->IsDestroyed()) return {};
    Impl::Active& a = impl_->Make(Kind::Value, settings);
    a.hasOwner = owner != nullptr;
    if (owner) a.object = owner->id();
    a.from.x = from;
    a.to.x = to;
    a.extra->onUpdate = std::move(onUpdate);
    return TweenHandle(a.id);
}

TweenHandle TweenSystem::AddValueCall(Component* target, std::string_view method, float from,
                                      float to, const TweenSettings& settings) {
    const MethodInfo* m = target && target->type() ? target->type()->FindMethod(method) : nullptr;
    if (!target || target->IsDestroyed() || !m || m->arity != 1) {
        Log::Warning(Describe("no method '" + std::string(method) + "' taking one number" +
                                  (target ? " on " + target->gameObject().Path() : std::string()),
                              settings));
        return {};
    }
    Impl::Active& a = impl_->Make(Kind::Value, settings);
    a.hasOwner = true;
    a.object = target->gameObject().id();
    a.component = target->id();
    a.extra->method = m;
    a.from.x = from;
    a.to.x = to;
    return TweenHandle(a.id);
}

TweenHandle TweenSystem::AddField(Component* target, std::string_view field, float to,
                                  const TweenSettings& settings) {
    const FieldInfo* f = target && target->type() ? target->type()->FindField(field) : nullptr;
    const std::string kind = f ? f->codec->describe() : std::string();
    if (!target || target->IsDestroyed() || !f || (kind != "float" && kind != "double")) {
        Log::Warning(Describe("no float field '" + std::string(field) + "'" +
                                  (target ? " on " + target->gameObject().Path() : std::string()),
                              settings));
        return {};
    }
    Impl::Active& a = impl_->Make(Kind::Value, settings);
    a.hasOwner = true;
    a.object = target->gameObject().id();
    a.component = target->id();
    a.extra->field = f;
    a.extra->fieldIsDouble = kind == "double";
    a.to.x = to;
    return TweenHandle(a.id);
}

TweenHandle TweenSystem::AddPath(GameObject* object, std::vector<Vec3> points,
                                 const TweenSettings& settings) {
    if (!object || object->IsDestroyed() || points.empty()) {
        Log::Warning(
            Describe(object ? "a path needs at least one point" : "no object to move", settings));
        return {};
    }
    Impl::Active& a = impl_->Make(Kind::Path, settings);
    a.hasOwner = true;
    a.object = object->id();
    a.extra->points = std::move(points);
    return TweenHandle(a.id);
}

bool TweenSystem::IsRunning(TweenHandle tween) const {
    const Impl::Active* a = impl_->Find(tween.id());
    return a && Impl::Live(*a);
}

bool TweenSystem::Stop(TweenHandle tween) {
    // Find skips only stopped tweens: one that ended in this step and still
    // waits for its completion call can be stopped, and then gets no call.
    Impl::Active* a = impl_->Find(tween.id());
    if (!a) return false;
    a->stopped = true;
    impl_->needsCompaction = true;
    return true;
}

int TweenSystem::StopAll(const GameObject* object) {
    if (!object) return 0;
    int n = 0;
    for (Impl::Active& a : impl_->tweens)
        if (!a.stopped && a.hasOwner && a.object == object->id()) {
            a.stopped = true;
            ++n;
        }
    if (n) impl_->needsCompaction = true;
    return n;
}

int TweenSystem::StopByName(const GameObject* object, std::string_view name) {
    if (!object) return 0;
    int n = 0;
    for (Impl::Active& a : impl_->tweens)
        if (!a.stopped && a.hasOwner && a.object == object->id() && Impl::NameOf(a) == name) {
            a.stopped = true;
            ++n;
        }
    if (n) impl_->needsCompaction = true;
    return n;
}

int TweenSystem::StopEverything() {
    int n = 0;
    for (Impl::Active& a : impl_->tweens)
        if (!a.stopped) {
            a.stopped = true;
            ++n;
        }
    if (n) impl_->needsCompaction = true;
    return n;
}

int TweenSystem::Count(const GameObject* object) const {
    if (!object) return 0;
    int n = 0;
    for (const Impl::Active& a : impl_->tweens)
        if (Impl::Live(a) && a.hasOwner && a.object == object->id()) ++n;
    return n;
}

std::size_t TweenSystem::Count() const {
    std::size_t n = 0;
    for (const Impl::Active& a : impl_->tweens)
        if (Impl::Live(a)) ++n;
    return n;
}

}  // namespace kv
