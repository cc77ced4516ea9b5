// Kovalane's physics: trains on rails, free bodies after a crash, box
// colliders with trigger and collision events, ray casts.
// The one decision: a train is not a stack of jointed bodies. Every body with
// a RailWheel belongs to a train with one speed along the line; mass, forces,
// slope gravity, wheel torque (through rail friction) and every body's drag
// sum into it, and each body then runs the same distance on its own rails.
// Constants: wheel inertia m*r*r/2, rail friction 0.25 of a wheel's share of
// the train's weight, rolling resistance 0.002 g; radius 0.4 at 50 rad/s tops
// out at 20 m/s (80 speed units), reached in about 18 s (docs/physics.md).
// It never runs a callback inside the step, never scans standing colliders
// per step, and never pushes solid boxes apart (only the ground pushes).

#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/physics/Physics.h"
#include "engine/physics/internal/BoxMath.h"
#include "engine/physics/internal/SpatialGrid.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace kv {

using physics::Aabb;
using physics::Obb;

namespace {

// Advances one simulation step at a time and hands the resulting contacts out later. Step poses
// the tracks, moves the trains, moves the loose bodies, re-reads the moving colliders and compares
// the overlapping pairs with those of the step before; the differences wait in a queue until
// DeliverEvents. Components are registered in slot vectors with free lists, and each holds its own
// slot number and a pointer to its world. Since slots are reused, collider and track records also
// carry a serial that tells a new occupant from the old one. Train stepping must come before body
// stepping, which clears the forces both of them read.
constexpr float kRollingResistance = 0.002f;  // times g, against the motion
constexpr int kFrictionIterations = 4;
constexpr float kJoinTolerance = 2 * kTrackJoinGap;
constexpr float kJoinCosine = 0.99939f;  // 2 degrees
constexpr float kGroundFriction = 0.6f;
constexpr float kGroundRestitution = 0.15f;
// Counted in steps, not seconds, so the time a body takes to settle follows the step length: at
// 0.02 s a step it is half a second.
constexpr int kStepsToSettle = 25;
constexpr float kDerailDrop = 0.5f;
constexpr float kContactSlop = 0.005f;  // metres above the ground that still count as touching
constexpr float kBounceSpeed = 1.0f;    // slower impacts do not bounce

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
// Zero, negative, tiny, infinite and NaN masses all come out as 0.001, so the divisions by mass
// further down stay finite.
float SafeMass(float m) {
    return std::isfinite(m) && m > 1e-3f ? m : 1e-3f;
}

// Folds bytes in one at a time, xor first and then multiply, so the order in which values are fed
// matters as much as the values. Numbers go in as their memory bytes, so two hashes compare only
// between machines with the same byte order.
struct Hasher {
    std::uint64_t h = 1469598103934665603ULL;
    void Bytes(const void* p, std::size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (std::size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ULL;
        }
    }
    void F(float f) {
        if (f == 0) f = 0;  // -0 and 0 hash alike
        Bytes(&f, sizeof f);
    }
    void V(const Vec3& v) { F(v.x), F(v.y), F(v.z); }
    void I(std::int64_t i) { Bytes(&i, sizeof i); }
};

}  // namespace

// All state of the world, kept out of the header. The vectors are indexed by slot and may hold
// empty entries, so loops over them test the component pointer first. A slot number stays valid
// until its component is removed; a reference into a vector lasts only until the vector grows.
struct PhysicsWorld::Impl {
    // ---- colliders -------------------------------------------------------
    struct ColliderRec {
        BoxCollider* collider = nullptr;
        Rigidbody* body = nullptr;  // nearest body up the hierarchy; null = static
        Obb box;
        // World bounds that go with box. While the collider is in the static grid these must be
        // the same bounds it was inserted with, because they are what the grid is given to take it
        // out again.
        Aabb bounds;
        bool inStaticGrid = false;
        std::uint32_t serial = 0;
    };
    struct Pair {
        std::uint64_t key;  // lower slot in the high half
        bool trigger;
    };
    // Refers to the colliders by slot and serial rather than by pointer, so that delivery, which
    // comes later, can tell when one of them has gone or its slot has a new owner.
    struct Event {
        enum Kind { Enter, Exit, Collision } kind;
        int a, b;
        std::uint32_t serialA, serialB;
        // Filled for Collision events; it stays empty for Enter and Exit.
        std::vector<Vec3> points;
        Vec3 normal;    // from b towards a
        Vec3 relative;  // velocity of a minus b
    };

    // ---- rails -----------------------------------------------------------
    struct TrackRec {
        RailTrack* track = nullptr;
        std::uint32_t serial = 0;
        Mat4 toWorld{1};
        Quat rotation{1, 0, 0, 0};
        bool posed = false;
        // Version of the track's layout this pose was taken from. A rebuilt track has another
        // version, which makes PrepareTracks pose it again.
        int builtVersion = -1;
        // Index 0 is the start of the first piece and 1 the end of the last. The outward
        // directions point away from the track at both ends, in world space.
        Vec3 endPoint[2], endOutward[2];
        // The networkVersion at which each end's links were found. It starts at 0 while
        // networkVersion starts at 1, so the first request looks them up.
        std::uint64_t linksVersion[2] = {0, 0};
        std::vector<std::pair<int, int>> links[2];  // (track slot, end)
    };

    // What a body needs off the rails: the height of its own ground plane and how many steps in a
    // row it has lain still. It is indexed by the body's slot.
    struct FreeState {
        float groundY = 0;
        int restSteps = 0;
    };

    std::vector<ColliderRec> colliders;
    std::vector<int> freeColliderSlots;
    std::vector<int> dynamicColliders;  // rebuilt each step
    physics::SpatialGrid staticGrid{8.f};
    physics::SpatialGrid dynamicGrid{8.f};
    std::vector<Pair> pairs;  // sorted by key
    std::vector<Event> events;
    // One mark per collider slot. A slot whose mark equals stampValue was already visited in the
    // current query, so raising stampValue by one clears all the marks at once.
    std::vector<std::uint32_t> stamp;
    std::uint32_t stampValue = 0;
    mutable std::vector<std::uint32_t> rayStamp;  // ray casts are const but mark what they saw
    mutable std::uint32_t rayStampValue = 0;
    // Set when a collider or body joins and when a body leaves; it makes the next step work out
    // again which body carries which collider.
    bool bodiesChanged = true;

    std::vector<Rigidbody*> bodies;
    std::vector<FreeState> freeStates;
    std::vector<int> freeBodySlots;

    std::vector<TrackRec> tracks;
    std::vector<int> freeTrackSlots;
    // Raised whenever a track is added, removed or posed. Links found under an older number are
    // looked up again on their next use.
    std::uint64_t networkVersion = 1;

    std::vector<RailWheel*> wheels;
    std::vector<int> freeWheelSlots;

    // Shared by colliders and tracks. It starts at 1, so the 0 in a blank record matches no serial
    // handed out at the start.
    std::uint32_t nextSerial = 1;
    // Number of the step in progress. A body whose placedStep_ equals it has been placed during
    // this very step, which ReadPose relies on.
    std::uint64_t stepCount = 1;
    std::size_t trainCount = 0;
    PhysicsWorld* owner = nullptr;

    // Takes the slot freed last, or adds one at the end. A reused entry keeps whatever was left in
    // it, so callers must fill it in; a new entry may move the vector's storage, so references
    // taken earlier are lost.
    template <class T>
    static int Claim(std::vector<T>& list, std::vector<int>& freeSlots) {
        if (!freeSlots.empty()) {
            int s = freeSlots.back();
            freeSlots.pop_back();
            return s;
        }
        list.emplace_back();
        return static_cast<int>(list.size()) - 1;
    }

    // ---- colliders -------------------------------------------------------
    void ReadPose(ColliderRec& r) {
        Transform& t = r.collider->transform();
        const Rigidbody* b = r.body;
        // A body placed earlier in this step has its world pose at hand, which spares a walk up
        // the hierarchy. It fits only a collider on the body's own object; one on a child goes
        // through its transform. Between steps the test fails because stepCount has moved on, so a
        // pose set by game code is then read from the transform.
        if (b && b->placedStep_ == stepCount && &b->gameObject() == &r.collider->gameObject())
            r.box = physics::MakeObb(b->placedPosition_, b->placedRotation_, t.lossyScale(),
                                     r.collider->center, r.collider->size);
        else
            r.box = physics::MakeObb(t.position(), t.rotation(), t.lossyScale(), r.collider->center,
                                     r.collider->size);
        r.bounds = r.box.Bounds();
    }

    void PlaceStatic(int slot) {
        ColliderRec& r = colliders[slot];
        // Removal has to come before ReadPose, which overwrites the bounds the grid knows this
        // slot by. The other way round, entries would stay behind in the old cells.
        if (r.inStaticGrid) staticGrid.Remove(slot, r.bounds);
        ReadPose(r);
        staticGrid.Insert(slot, r.bounds);
        r.inStaticGrid = true;
    }

    void UnplaceStatic(int slot) {
        ColliderRec& r = colliders[slot];
        if (r.inStaticGrid) staticGrid.Remove(slot, r.bounds);
        r.inStaticGrid = false;
    }

    void DropPairsOf(int slot) {
        // The pairs go without an Exit event. If the collider comes back inside the same volume,
        // the pair counts as new and gives an Enter.
        std::erase_if(pairs, [slot](const Pair& p) {
            return int(p.key >> 32) == slot || int(p.key & 0xffffffffu) == slot;
        });
    }

    // Who moves a collider is decided once per change of the body set, not per step.
    void ResolveColliderBodies() {
        // Walks up from each collider's object to the nearest Rigidbody registered with this
        // world, starting with the object itself. A body registered elsewhere or not at all is
        // passed over, and the search goes on above it.
        if (!bodiesChanged) return;
        bodiesChanged = false;
        for (int slot = 0; slot < int(colliders.size()); ++slot) {
            ColliderRec& r = colliders[slot];
            if (!r.collider) continue;
            Rigidbody* body = nullptr;
            for (GameObject* o = &r.collider->gameObject(); o && !body; o = o->parent())
                if (Rigidbody* b = o->GetComponent<Rigidbody>(); b && b->world_ == owner) body = b;
            // A collider that gains a body leaves the static grid, otherwise it would stay listed
            // there at the place where it stood when it was inserted.
            if (body && !r.body) UnplaceStatic(slot);
            if (!body && r.body) PlaceStatic(slot);
            r.body = body;
        }
    }

    // Colliders carried by a body are read again each step. The others are placed in the static
    // grid once and then left alone, so here they cost one flag test. It must run after trains and
    // bodies have moved, and before FindContacts, which works from dynamicColliders.
    void UpdateColliders() {
        ResolveColliderBodies();
        dynamicColliders.clear();
        for (int slot = 0; slot < int(colliders.size()); ++slot) {
            ColliderRec& r = colliders[slot];
            if (!r.collider) continue;
            if (r.body) {
                ReadPose(r);
                dynamicColliders.push_back(slot);
            } else if (!r.inStaticGrid) {
                PlaceStatic(slot);
            }
        }
    }

    // Gives the same key for both orders: slots 7 and 3 become 3 in the high half and 7 in the low
    // half. Sorting by key therefore sorts by the lower slot first and the higher one second.
    static std::uint64_t PairKey(int a, int b) {
        if (a > b) std::swap(a, b);
        return (std::uint64_t(std::uint32_t(a)) << 32) | std::uint32_t(b);
    }

    // Tests from cheap to costly: same body, then world bounds, then the oriented boxes. If either
    // collider is a trigger the whole pair is one, so it reports entry and exit instead of a
    // collision.
    void TestPair(int a, int b, std::vector<Pair>& out) {
        const ColliderRec& ra = colliders[a];
        const ColliderRec& rb = colliders[b];
        if (ra.body && ra.body == rb.body) return;  // one body does not touch itself
        if (!ra.bounds.Overlaps(rb.bounds)) return;
        if (!physics::ObbOverlap(ra.box, rb.box, nullptr, nullptr)) return;
        out.push_back({PairKey(a, b), ra.collider->isTrigger || rb.collider->isTrigger});
    }

    // Builds the sorted list of pairs that overlap now and turns its differences from the last
    // list into events. Queries start from moving colliders only, so two standing ones are not
    // tested against each other.
    void FindContacts() {
        std::vector<Pair> now;
        if (stamp.size() < colliders.size()) stamp.resize(colliders.size(), 0);
        for (int d : dynamicColliders) {
            ++stampValue;
            const Aabb& box = colliders[d].bounds;
            auto visit = [&](int s) {
                // A box can be listed in several grid cells; the mark keeps the pair from being
                // tested and stored twice.
                if (stamp[s] == stampValue) return;
                stamp[s] = stampValue;
                TestPair(d, s, now);
            };
            staticGrid.Query(box, visit);
            for (int s : staticGrid.oversized()) visit(s);
        }
        // Moving against moving: a grid refilled each step (trains on a line share
        // x or z, so a sweep along one axis would test every body of a line).
        dynamicGrid.Reset();
        for (int d : dynamicColliders) dynamicGrid.Insert(d, colliders[d].bounds);
        for (int d : dynamicColliders) {
            ++stampValue;
            auto visit = [&](int o) {
                // Two moving boxes find each other from both sides. Taking only the higher slot
                // keeps one of the two, and also stops a box from meeting itself.
                if (o <= d || stamp[o] == stampValue) return;
                stamp[o] = stampValue;
                TestPair(d, o, now);
            };
            dynamicGrid.Query(colliders[d].bounds, visit);
            for (int o : dynamicGrid.oversized()) visit(o);
        }
        // The walk below needs both lists in key order. Sorting also makes the order of events
        // independent of the order in which the grid gives up its boxes.
        std::sort(now.begin(), now.end(),
                  [](const Pair& x, const Pair& y) { return x.key < y.key; });

        // The difference to the last step becomes events.
        std::size_t i = 0, j = 0;
        // Walks both lists side by side. With old keys 5 and 9 and new keys 9 and 12, 5 has ended,
        // 9 carries on without an event and 12 has begun. An ended pair reports an Exit only if it
        // was a trigger; solid contacts end in silence.
        while (i < pairs.size() || j < now.size()) {
            if (j == now.size() || (i < pairs.size() && pairs[i].key < now[j].key)) {
                if (pairs[i].trigger) Queue(Event::Exit, pairs[i].key);
                ++i;
            } else if (i == pairs.size() || now[j].key < pairs[i].key) {
                Queue(now[j].trigger ? Event::Enter : Event::Collision, now[j].key);
                ++j;
            } else {
                // A box switching between trigger and solid inside an overlap starts afresh.
                if (pairs[i].trigger != now[j].trigger) {
                    // From trigger to solid gives an Exit and then a Collision; from solid to
                    // trigger gives just an Enter, since a solid contact has no exit to report.
                    if (pairs[i].trigger) Queue(Event::Exit, pairs[i].key);
                    Queue(now[j].trigger ? Event::Enter : Event::Collision, now[j].key);
                }
                ++i, ++j;
            }
        }
        pairs = std::move(now);
    }

    // Both slots are still occupied here, because removing a collider drops its pairs as well. The
    // serials are copied now so that a removal between this moment and delivery can be noticed.
    void Queue(Event::Kind kind, std::uint64_t key) {
        Event e;
        e.kind = kind;
        e.a = int(key >> 32);
        e.b = int(key & 0xffffffffu);
        const ColliderRec& ra = colliders[e.a];
        const ColliderRec& rb = colliders[e.b];
        e.serialA = ra.serial;
        e.serialB = rb.serial;
        e.normal = Vec3(0, 1, 0);
        e.relative = Vec3(0);
        if (kind == Event::Collision) {
            float depth = 0;
            physics::ObbOverlap(ra.box, rb.box, &e.normal, &depth);
            physics::ContactPoints(ra.box, rb.box, &e.points);
            // These are the velocities after this step's movement, since contacts are looked for
            // last. A collider without a body counts as standing still.
            const Vec3 va = ra.body ? ra.body->velocity_ : Vec3(0);
            const Vec3 vb = rb.body ? rb.body->velocity_ : Vec3(0);
            e.relative = va - vb;
        }
        events.push_back(std::move(e));
    }

    // ---- rails -----------------------------------------------------------
    bool TrackUsable(int slot) const {
        // A track that is registered but not yet posed has no valid world matrix or end points, so
        // it counts as absent.
        return slot >= 0 && slot < int(tracks.size()) && tracks[slot].track && tracks[slot].posed;
    }

    // Builds tracks that have no layout yet and poses those that are new, changed or marked
    // unposed. A track whose build failed is not tried again while its buildFailed_ flag stands,
    // so a bad one does not cost a rebuild each step.
    void PrepareTracks() {
        for (TrackRec& t : tracks) {
            if (!t.track) continue;
            if (!t.track->built_ && !t.track->buildFailed_) t.track->Rebuild(nullptr);
            if (t.track->built_ && (!t.posed || t.builtVersion != t.track->version_)) {
                t.builtVersion = t.track->version_;
                PoseTrack(t);
            }
        }
    }

    // Caches the world matrix, rotation and both ends, so moving a track has no effect here until
    // it is posed again. The layout must have at least one piece. The start tangent points into
    // the track and is negated to face outward.
    void PoseTrack(TrackRec& t) {
        Transform& tr = t.track->transform();
        t.toWorld = tr.localToWorld();
        t.rotation = tr.rotation();
        const TrackLayout& layout = t.track->layout_;
        const TrackPose first = layout.pieces.front().Sample(0);
        const TrackPose last = layout.pieces.back().End();
        t.endPoint[0] = Vec3(t.toWorld * Vec4(first.position, 1));
        t.endOutward[0] = -(t.rotation * first.tangent);
        t.endPoint[1] = Vec3(t.toWorld * Vec4(last.position, 1));
        t.endOutward[1] = t.rotation * last.tangent;
        t.posed = true;
        // Moving one track can make or break joins on others, so the links of all of them have to
        // be found afresh.
        ++networkVersion;
    }

    // Here s is the distance from the start of that piece, not of the track. The position takes
    // the full matrix, the tangent only the rotation, and it is brought back to unit length.
    TrackPose WorldPose(int slot, int piece, float s) const {
        const TrackRec& t = tracks[slot];
        TrackPose p = t.track->layout_.pieces[piece].Sample(s);
        p.position = Vec3(t.toWorld * Vec4(p.position, 1));
        p.tangent = glm::normalize(t.rotation * p.tangent);
        return p;
    }

    // Finds the track ends that meet this one, and caches them until networkVersion changes. The
    // result is in slot order, which Advance relies on when it takes the first open one.
    const std::vector<std::pair<int, int>>& Links(int slot, int end) {
        TrackRec& t = tracks[slot];
        if (t.linksVersion[end] == networkVersion) return t.links[end];
        t.linksVersion[end] = networkVersion;
        t.links[end].clear();
        // Flat directions: a change of gradient at a join is normal, a kink is not.
        auto flat = [](Vec3 v) {
            v.y = 0;
            const float l = glm::length(v);
            return l > 1e-6f ? v / l : v;
        };
        const Vec3 p = t.endPoint[end], out = flat(t.endOutward[end]);
        for (int other = 0; other < int(tracks.size()); ++other) {
            if (!TrackUsable(other)) continue;
            for (int e = 0; e < 2; ++e) {
                // Only this very end is left out. The other end of the same track may match, which
                // is how a single track closes into a ring.
                if (other == slot && e == end) continue;
                const TrackRec& o = tracks[other];
                if (glm::length(o.endPoint[e] - p) > kJoinTolerance) continue;
                // Ends that meet face opposite ways, so one direction is negated: outward (0,0,1)
                // against (0,0,-1) gives 1 and joins. A kink of 3 degrees gives about 0.9986,
                // which is below the limit, and is refused.
                if (glm::dot(out, -flat(o.endOutward[e])) < kJoinCosine) continue;
                t.links[end].push_back({other, e});
            }
        }
        return t.links[end];
    }

    // Moves a wheel `distance` along its rails (positive = the body's forward).
    // False when it ran off an end with no open continuation.
    bool Advance(RailWheel& w, float distance) {
        // u is the direction in which s runs, dir_ tells whether the body faces along s or against
        // it. With dir_ -1 and a distance of +2, u is -1 and s falls by 2.
        int u = (distance >= 0 ? 1 : -1) * w.dir_;
        float rem = std::fabs(distance);
        // Bounds the number of pieces crossed in one call, so a ring of very short pieces cannot
        // hold up the step. When the count runs out, the rest of the distance is dropped and the
        // wheel stays on its rail.
        for (int guard = 0; guard < 256; ++guard) {
            const TrackLayout& layout = tracks[w.trackSlot_].track->layout_;
            const float len = layout.pieces[w.piece_].length;
            const float room = u > 0 ? len - w.s_ : w.s_;
            if (rem <= room) {
                w.s_ += u * rem;
                return true;
            }
            rem -= room;
            // The wheel is put exactly on the end first. If no open track follows, this is where
            // it stays when the function answers false, and the distance left is lost.
            w.s_ = u > 0 ? len : 0;
            const int last = int(layout.pieces.size()) - 1;
            // Pieces of one track are laid as one: always followed.
            if (u > 0 && w.piece_ < last) {
                ++w.piece_;
                w.s_ = 0;
                continue;
            }
            if (u < 0 && w.piece_ > 0) {
                --w.piece_;
                w.s_ = layout.pieces[w.piece_].length;
                continue;
            }
            const int end = u > 0 ? 1 : 0;
            int nextTrack = -1, nextEnd = 0;
            // A track that is not open is skipped even if it joins perfectly, so at a switch the
            // open branch decides the way. With several open, the lowest slot wins.
            for (const auto& [slot, e] : Links(w.trackSlot_, end))
                if (tracks[slot].track->IsOpen()) {
                    nextTrack = slot;
                    nextEnd = e;
                    break;
                }
            if (nextTrack < 0) return false;
            const TrackLayout& next = tracks[nextTrack].track->layout_;
            // Entered at its start the next track is run with s rising, entered at its end with s
            // falling.
            const int nu = nextEnd == 0 ? 1 : -1;
            // Keeps the body facing the same way in the world. With dir_ 1 and u 1, entering the
            // next track at its far end gives nu -1 and so dir_ -1: the body still moves forward
            // while s now falls.
            w.dir_ = w.dir_ * u * nu;
            u = nu;
            w.trackSlot_ = nextTrack;
            w.trackSerial_ = tracks[nextTrack].serial;
            w.piece_ = nextEnd == 0 ? 0 : int(next.pieces.size()) - 1;
            w.s_ = nextEnd == 0 ? 0 : next.pieces[w.piece_].length;
        }
        return true;
    }

    // The nearest point of an open track, by horizontal projection on each stretch.
    bool Snap(RailWheel& w) {
        Transform& tr = w.transform();
        const Vec3 bodyForward = tr.forward();
        const Vec3 railPoint = tr.position() - tr.up() * w.height;
        // The search radius is the first value to beat, so a rail at exactly snapDistance or
        // farther is not taken. The wheel's fields change only when something nearer is found; on
        // failure they are as before.
        float best = w.snapDistance;
        bool found = false;
        for (int slot = 0; slot < int(tracks.size()); ++slot) {
            if (!TrackUsable(slot) || !tracks[slot].track->IsOpen()) continue;
            const TrackRec& t = tracks[slot];
            const Vec3 local = Vec3(glm::inverse(t.toWorld) * Vec4(railPoint, 1));
            const auto& pieces = t.track->layout_.pieces;
            for (int pi = 0; pi < int(pieces.size()); ++pi) {
                const TrackPiece& piece = pieces[pi];
                // Segments are measured flat, while s runs along the slope. At a grade of 0.75 the
                // factor is 1.25, so 4 m on the plan are 5 m of rail.
                const float scale = std::sqrt(1 + piece.grade * piece.grade);
                float before = 0;
                for (const TrackSegment& seg : piece.segments) {
                    float h = 0;
                    const Vec3 q(local.x, 0, local.z), s0(seg.start.x, 0, seg.start.z);
                    if (seg.curvature == 0) {
                        // Heading 0 is +z and a quarter turn is +x. The dot product is how far
                        // along the straight the point lies, which may be negative or past the end
                        // until it is clamped below.
                        h = glm::dot(q - s0, Vec3(std::sin(seg.heading), 0, std::cos(seg.heading)));
                    } else {
                        const Vec3 right0(std::cos(seg.heading), 0, -std::sin(seg.heading));
                        // The centre lies to the right of the start for positive curvature and to
                        // the left for negative, at a distance of one over the curvature.
                        const Vec3 c = s0 + right0 / seg.curvature;
                        // Both forms give the vector pointing to the right of the track at the
                        // projected point, the same convention as right0. That is why the angle
                        // taken from it below is directly the heading there.
                        Vec3 r = seg.curvature > 0 ? c - q : q - c;
                        // At the centre of the arc all its points are equally near and the angle
                        // means nothing, so the start of the segment is used.
                        if (glm::length(r) < 1e-5f) r = right0;
                        const float theta = std::atan2(-r.z, r.x);
                        float dtheta = theta - seg.heading;
                        // Measure the turn in the arc's own direction.
                        if (seg.curvature < 0) dtheta = -dtheta;
                        dtheta = std::remainder(dtheta, 6.2831853f);
                        // Turn divided by curvature is arc length: a turn of 0.2 radians at
                        // curvature 0.01, a radius of 100 m, is 20 m along.
                        h = dtheta / std::fabs(seg.curvature);
                    }
                    h = std::clamp(h, 0.f, seg.length);
                    const float s = (before + h) * scale;
                    const TrackPose pose = WorldPose(slot, pi, s);
                    // The projection was flat, but the candidates are compared by full distance in
                    // space, so of two lines crossing above one another the one at the body's
                    // height wins.
                    const float d = glm::length(pose.position - railPoint);
                    if (d < best) {
                        best = d;
                        found = true;
                        w.trackSlot_ = slot;
                        w.trackSerial_ = t.serial;
                        w.piece_ = pi;
                        w.s_ = s;
                        // The body keeps the way it is facing: forward along the tangent gives 1,
                        // against it gives -1. FaceWithTrain may turn this round afterwards.
                        w.dir_ = glm::dot(bodyForward, pose.tangent) >= 0 ? 1 : -1;
                    }
                    before += seg.length;
                }
            }
        }
        return found;
    }

    struct Member {
        RailWheel* wheel;
        Rigidbody* body;
        std::uint64_t train;
        int depth;
        Vec3 forward;
    };

    // A wheel without a chosen train belongs to the topmost object above it, so all wheels under
    // one root form one train, and a wheel on a root object without others below it forms its own.
    static std::uint64_t TrainOf(const RailWheel& w) {
        GameObject* trainObject = w.train.get();
        if (!trainObject) {
            trainObject = &w.gameObject();
            while (trainObject->parent()) trainObject = trainObject->parent();
        }
        return trainObject->id().Packed();
    }

    // A body joining a train on the rails runs the way its nearest railed
    // neighbour runs, whichever way it was laid: a coach set down back to front
    // turns round rather than pulling against its train.
    void FaceWithTrain(RailWheel& w, std::uint64_t trainKey) {
        // Expects a wheel that Snap has just put on a track but that is not yet marked as on the
        // rail. It changes the running direction only, not the place. The first body of a train
        // finds no neighbour and keeps the way it faces.
        const Vec3 here = w.transform().position();
        const RailWheel* nearest = nullptr;
        float best = 1e30f;
        for (const RailWheel* o : wheels) {
            if (!o || o == &w || !o->onRail_ || TrainOf(*o) != trainKey) continue;
            const float d = glm::length(o->transform().position() - here);
            if (d < best) {
                best = d;
                nearest = o;
            }
        }
        if (!nearest) return;
        const Vec3 mine = WorldPose(w.trackSlot_, w.piece_, w.s_).tangent * float(w.dir_);
        const Vec3 theirs = WorldPose(nearest->trackSlot_, nearest->piece_, nearest->s_).tangent *
                            float(nearest->dir_);
        if (glm::dot(mine, theirs) < 0) w.dir_ = -w.dir_;
    }

    void StepTrains(float dt) {
        // Put waiting wheels on the rails, then gather the wheels of each train.
        std::vector<Member> members;
        for (RailWheel* w : wheels) {
            if (!w) continue;
            Rigidbody* body = w->GetComponent<Rigidbody>();
            if (!body || body->world_ != owner) continue;
            // A slot number alone is not enough, as another track may have taken the slot; the
            // serial shows that. The piece index is checked too, because a rebuilt layout can have
            // fewer pieces.
            if (w->onRail_ &&
                !(TrackUsable(w->trackSlot_) && tracks[w->trackSlot_].serial == w->trackSerial_ &&
                  w->piece_ < int(tracks[w->trackSlot_].track->layout_.pieces.size()))) {
                // Its track went away under it.
                DerailBody(*w, *body);
                continue;
            }
            const std::uint64_t trainKey = TrainOf(*w);
            if (!w->onRail_ && w->wantsRail_) {
                // A wheel that finds no rail tries again on the next step, but the warning is
                // given once until it succeeds.
                if (!Snap(*w)) {
                    if (!w->reportedNoRail_) {
                        w->reportedNoRail_ = true;
                        w->LogWarning("no open rail within snapDistance; the body waits for one");
                    }
                    continue;
                }
                w->reportedNoRail_ = false;
                FaceWithTrain(*w, trainKey);
                w->onRail_ = true;
                w->wantsRail_ = false;
                // The body starts at rest with a new direction, so StepTrain has to work out its
                // forward from the rail instead of using the one kept from an earlier run.
                w->forwardKnown_ = false;
                w->spin_ = 0;
                body->velocity_ = Vec3(0);
                body->angularVelocity_ = Vec3(0);
            }
            if (!w->onRail_) continue;
            int depth = 0;
            for (GameObject* o = w->gameObject().parent(); o; o = o->parent()) ++depth;
            members.push_back({w, body, trainKey, depth, Vec3(0, 0, 1)});
        }
        // Brings the wheels of a train next to each other, so that a train is simply a range of
        // this array. The sort is stable, so within a train they stay in slot order and the sums
        // run in the same order each time.
        std::stable_sort(members.begin(), members.end(),
                         [](const Member& a, const Member& b) { return a.train < b.train; });
        trainCount = 0;
        for (std::size_t begin = 0; begin < members.size();) {
            std::size_t end = begin;
            while (end < members.size() && members[end].train == members[begin].train) ++end;
            StepTrain(&members[begin], &members[end], dt);
            ++trainCount;
            begin = end;
        }
    }

    // Takes one speed from the momentum of all members, changes it by forces, wheel torque,
    // friction and drag, then runs all wheels the same distance and writes the poses. The range
    // must not be empty and all its wheels must stand on usable tracks.
    void StepTrain(Member* first, Member* last, float dt) {
        const float g = glm::length(owner->gravity);
        float mass = 0, momentum = 0, force = 0;
        bool held = false;
        int rolling = 0;
        for (Member* m = first; m != last; ++m) {
            Rigidbody& b = *m->body;
            const float mi = SafeMass(b.mass);
            RailWheel& w = *m->wheel;
            if (!w.forwardKnown_) {
                w.railForward_ = WorldPose(w.trackSlot_, w.piece_, w.s_).tangent * float(w.dir_);
                w.forwardKnown_ = true;
            }
            const Vec3 forward = w.railForward_;
            m->forward = forward;
            mass += mi;
            // The speed comes from the bodies' own velocities, so one that game code has set takes
            // effect, shared over the train: 30 t at 10 m/s with 10 t standing gives 300 / 40 =
            // 7.5 m/s for both.
            momentum += mi * glm::dot(b.velocity_, forward);
            force += glm::dot(b.force_, forward);
            if (b.useGravity) force += mi * glm::dot(owner->gravity, forward);
            // A single kinematic or fully frozen body holds the whole train. FreezePositionY does
            // not hold it.
            if (b.isKinematic || b.constraints == RigidbodyConstraints::FreezeAll) held = true;
            if (m->wheel->radius > 0) ++rolling;
        }
        float v = momentum / mass;
        if (!std::isfinite(v)) v = 0;
        if (held) {
            v = 0;
            for (Member* m = first; m != last; ++m) m->wheel->spin_ = 0;
        } else {
            v += force / mass * dt;
            // Torque about each axle spins its wheel; friction at the rail couples
            // spin and train speed. Accumulated impulses keep the friction limit
            // honest over the iterations.
            std::vector<float> impulse(last - first, 0.f);
            for (Member* m = first; m != last; ++m) {
                RailWheel& w = *m->wheel;
                if (w.radius <= 0) continue;
                const float inertia = 0.5f * SafeMass(m->body->mass) * w.radius * w.radius;
                // Up cross forward: a forward of (0,0,1) gives the axle (1,0,0). Positive spin
                // about it rolls the train forward.
                const Vec3 axle = glm::normalize(glm::cross(Vec3(0, 1, 0), m->forward));
                // The body's angular velocity is the spin (game code may have set it).
                w.spin_ = glm::dot(m->body->angularVelocity_, axle);
                w.spin_ += glm::dot(m->body->torque_, axle) / inertia * dt;
            }
            for (int it = 0; it < kFrictionIterations && rolling > 0; ++it)
                for (Member* m = first; m != last; ++m) {
                    RailWheel& w = *m->wheel;
                    if (w.radius <= 0) continue;
                    const float inertia = 0.5f * SafeMass(m->body->mass) * w.radius * w.radius;
                    const float load = mass * g / rolling;
                    const float limit = std::max(0.f, w.friction) * load * dt;
                    const float slip = w.spin_ * w.radius - v;
                    // The impulse that would end the slip in one go. Take a train of 1000 kg that
                    // is one body with radius 0.4: inertia is 80, the divisor 0.001 + 0.002, and a
                    // slip of 3 m/s gives 1000. The speed gains 1 m/s and the rim loses 2, which
                    // meets exactly.
                    float j = slip / (1 / mass + w.radius * w.radius / inertia);
                    float& acc = impulse[m - first];
                    // The limit is on the sum over all passes, not on one of them. With a limit of
                    // 10 and 8 already given, a wish for 5 more applies only 2. A wheel at its
                    // limit keeps slipping, which is wheelspin.
                    const float total = std::clamp(acc + j, -limit, limit);
                    j = total - acc;
                    acc = total;
                    v += j / mass;
                    w.spin_ -= j * w.radius / inertia;
                }
            const float resist = kRollingResistance * g * dt;
            // A speed below one step's resistance becomes exactly 0. Subtracting it anyway would
            // push a standing train back and forth around zero.
            v = std::fabs(v) <= resist ? 0 : v - std::copysign(resist, v);
            // Every body's drag acts on the whole train, in proportion to its mass.
            float lost = 0;
            for (Member* m = first; m != last; ++m)
                lost += SafeMass(m->body->mass) * std::clamp(m->body->drag * dt, 0.f, 1.f);
            // With 30 t free of drag and 10 t at drag 0.4, a step of 0.02 s loses 10 * 0.008 / 40,
            // or 0.2 percent of the speed.
            v *= std::max(0.f, 1 - lost / mass);
            for (Member* m = first; m != last; ++m) {
                RailWheel& w = *m->wheel;
                Rigidbody& b = *m->body;
                w.spin_ *= std::max(0.f, 1 - b.drag * dt) * std::max(0.f, 1 - b.angularDrag * dt);
                const float limit = std::max(0.f, b.maxAngularVelocity);
                // This bounds the wheel alone; the train's speed feels it through rail friction on
                // the following step.
                w.spin_ = std::clamp(w.spin_, -limit, limit);
                if (!std::isfinite(w.spin_)) w.spin_ = 0;
            }
        }
        // Every body runs the same distance along its own rails.
        bool derailed = false;
        // One wheel's request takes the whole train off the rails, though only after it has been
        // moved and placed for this step.
        for (Member* m = first; m != last; ++m) derailed = derailed || m->wheel->derailRequested_;
        for (Member* m = first; m != last; ++m) {
            m->wheel->travelled_ += v * dt;
            // All wheels are advanced even after one has run off an end, so the whole train covers
            // the step before it derails.
            if (!Advance(*m->wheel, v * dt)) derailed = true;
        }
        // Parents first, so a child is placed against its parent's new pose; the
        // bodies of a train usually share one parent, whose inverse is taken once.
        std::stable_sort(first, last,
                         [](const Member& a, const Member& b) { return a.depth < b.depth; });
        GameObject* parent = nullptr;
        Mat4 parentInverse(1);
        Quat parentRotationInverse(1, 0, 0, 0);
        for (Member* m = first; m != last; ++m) {
            RailWheel& w = *m->wheel;
            Rigidbody& b = *m->body;
            const TrackPose pose = WorldPose(w.trackSlot_, w.piece_, w.s_);
            const Vec3 forward = pose.tangent * float(w.dir_);
            const Quat frame = LookRotation(forward, Vec3(0, 1, 0));
            // Wrapped to one turn so the angle does not lose precision on a long run. A wheel with
            // radius 0 or less does not turn visibly.
            if (w.radius > 0) w.spinAngle_ = std::fmod(w.spinAngle_ + w.spin_ * dt, 6.2831853f);
            const Quat spin = glm::angleAxis(w.radius > 0 ? w.spinAngle_ : 0.f, Vec3(1, 0, 0));
            Transform& tr = w.transform();
            // The height is taken along the tilted frame's up, not the world's, so on a slope the
            // body stands square to the rail. Snap takes it off again along the body's own up.
            const Vec3 position = pose.position + frame * Vec3(0, w.height, 0);
            const Quat rotation = frame * spin;
            GameObject* p = w.gameObject().parent();
            if (!p) {
                tr.localPosition = position;
                tr.localRotation = glm::normalize(rotation);
            } else {
                // The inverse is kept only while the parent stays the same. It is right because
                // members are sorted by depth: a parent that is itself part of the train already
                // has its new pose when its children are reached.
                if (p != parent) {
                    parent = p;
                    parentInverse = p->transform().worldToLocal();
                    parentRotationInverse = glm::inverse(p->transform().rotation());
                }
                tr.localPosition = Vec3(parentInverse * Vec4(position, 1));
                tr.localRotation = glm::normalize(parentRotationInverse * rotation);
            }
            // Kept for the next step, which projects velocity and forces on it. Since velocity_ is
            // this direction times v, the same speed comes back from the projection, even in a
            // bend.
            w.railForward_ = forward;
            b.placedPosition_ = position;
            b.placedRotation_ = glm::normalize(rotation);
            // Lets ReadPose take the pose just stored instead of working it out from the
            // hierarchy.
            b.placedStep_ = stepCount;
            b.velocity_ = forward * v;
            b.angularVelocity_ = (frame * Vec3(1, 0, 0)) * w.spin_;
            b.railSpeed_ = v;
            b.onRail_ = true;
        }
        // Done last, so the bodies leave from their final pose on the rail with the velocity just
        // written. StepBodies then moves them as loose bodies within the same step.
        if (derailed)
            for (Member* m = first; m != last; ++m) DerailBody(*m->wheel, *m->body);
    }

    void DerailBody(RailWheel& w, Rigidbody& b) {
        // The ground beside the line lies a little below the rail head, so a body
        // that leaves the rail drops off it and its leading edge digs in.
        const float railY = w.transform().position().y - w.height - kDerailDrop;
        w.onRail_ = false;
        // Without this the wheel would look for a rail on the next step and jump back on.
        w.wantsRail_ = false;
        w.derailRequested_ = false;
        w.spin_ = 0;
        b.onRail_ = false;
        b.railSpeed_ = 0;
        // Each body gets its own ground from the rail it left: at y 1.2 with height 1.0 the rail
        // is at 0.2 and the ground at -0.3. Velocity is untouched, so the body flies on at the
        // speed it had.
        if (b.slot_ >= 0) freeStates[b.slot_] = {railY, 0};
    }

    // ---- free bodies -----------------------------------------------------
    void StepFreeBody(Rigidbody& b, float dt) {
        FreeState& state = freeStates[b.slot_];
        if (b.constraints == RigidbodyConstraints::FreezeAll) {
            b.velocity_ = b.angularVelocity_ = Vec3(0);
            return;
        }
        Transform& tr = b.transform();
        Vec3 p = tr.position();
        Quat q = tr.rotation();
        const float m = SafeMass(b.mass);
        BoxCollider* shape = b.GetComponent<BoxCollider>();
        const Vec3 center = shape ? shape->center : Vec3(0);
        // A body without a box collider is treated as a cube of 0.2 m, so it still has inertia and
        // corners to land on.
        const Vec3 size = shape ? glm::abs(shape->size * tr.lossyScale()) : Vec3(0.2f);
        const Vec3 inertia =
            m / 12.f *
            Vec3(size.y * size.y + size.z * size.z, size.x * size.x + size.z * size.z,
                 size.x * size.x + size.y * size.y);
        const Mat4 rot = glm::mat4_cast(q);
        const glm::mat3 R(rot);
        // The inverse inertia is simple in the box's own axes and is turned into world axes here.
        // The lower bound keeps a flat or zero-sized box from dividing by zero.
        const glm::mat3 invI =
            R * glm::mat3(glm::scale(Mat4(1), 1.f / glm::max(inertia, Vec3(1e-4f)))) *
            glm::transpose(R);

        Vec3 v = b.velocity_ + (b.force_ / m + (b.useGravity ? owner->gravity : Vec3(0))) * dt;
        Vec3 w = b.angularVelocity_ + invI * b.torque_ * dt;
        // A body frozen in height takes no vertical speed and skips the ground altogether.
        const bool freezeY = b.constraints == RigidbodyConstraints::FreezePositionY;
        if (freezeY) v.y = 0;
        v *= std::max(0.f, 1 - b.drag * dt);
        w *= std::max(0.f, 1 - b.angularDrag * dt);

        // Ground contact at the box corners: impulses per corner below the
        // ground, with friction, so an edge landing first makes the body tumble.
        // A few passes with accumulated impulses let a face rest without jitter.
        bool touching = false;
        if (!freezeY) {
            Obb box =
                physics::MakeObb(p, q, tr.lossyScale(), center, shape ? shape->size : Vec3(0.2f));
            Vec3 corners[8];
            box.Corners(corners);
            struct Contact {
                Vec3 r;
                float bounce, normalSum, frictionSum[2];
            };
            Contact contacts[8];
            int count = 0;
            float deepest = 0;
            const Vec3 n(0, 1, 0), t1(1, 0, 0), t2(0, 0, 1);
            for (const Vec3& c : corners) {
                const float pen = state.groundY - c.y;
                // A corner up to 5 mm above the ground still counts. Without this margin a resting
                // body would lose and regain contact from step to step.
                if (pen < -kContactSlop) continue;
                deepest = std::max(deepest, pen);
                Contact& k = contacts[count++];
                k.r = c - p;
                const float vn = glm::dot(v + glm::cross(w, k.r), n);
                // Taken before any impulse changes the speed. Landing at 4 m/s asks for 0.6 m/s
                // upwards, while anything at 1 m/s or slower asks for none, which lets a body come
                // to rest.
                k.bounce = vn < -kBounceSpeed ? -kGroundRestitution * vn : 0.f;
                k.normalSum = k.frictionSum[0] = k.frictionSum[1] = 0;
            }
            touching = count > 0;
            // Gives the inverse of the mass felt at a corner in one direction: how much the speed
            // there changes per unit of impulse, rotation included. Callers therefore divide by
            // it.
            auto mass = [&](const Vec3& r, const Vec3& dir) {
                return 1 / m + glm::dot(dir, glm::cross(invI * glm::cross(r, dir), r));
            };
            // The corners share one body, so an impulse at one disturbs the others. Repeated
            // passes bring them together.
            for (int pass = 0; pass < 6 && count > 0; ++pass)
                for (int i = 0; i < count; ++i) {
                    Contact& k = contacts[i];
                    const float vn = glm::dot(v + glm::cross(w, k.r), n);
                    float jn = (k.bounce - vn) / mass(k.r, n);
                    // The sum may not drop below zero, as the ground can push but not pull. A
                    // later pass may still take back part of an earlier push.
                    const float sum = std::max(0.f, k.normalSum + jn);
                    jn = sum - k.normalSum;
                    k.normalSum = sum;
                    v += n * (jn / m);
                    w += invI * glm::cross(k.r, n * jn);
                    const Vec3 dirs[2] = {t1, t2};
                    for (int d = 0; d < 2; ++d) {
                        const float vt = glm::dot(v + glm::cross(w, k.r), dirs[d]);
                        float jt = -vt / mass(k.r, dirs[d]);
                        // Friction is limited by the push this corner has received so far, 0.6 of
                        // it, and separately along x and z.
                        const float cap = kGroundFriction * k.normalSum;
                        const float total = std::clamp(k.frictionSum[d] + jt, -cap, cap);
                        jt = total - k.frictionSum[d];
                        k.frictionSum[d] = total;
                        v += dirs[d] * (jt / m);
                        w += invI * glm::cross(k.r, dirs[d] * jt);
                    }
                }
            // Lifts the body by its deepest corner at once. This changes the position only, so
            // getting out of the ground adds no speed.
            p.y += std::max(0.f, deepest);
        }
        const float limit = std::max(0.f, b.maxAngularVelocity);
        // With a zero spin the test fails even at a limit of 0, so a zero vector is not
        // normalized.
        if (glm::length(w) > limit) w = glm::normalize(w) * limit;
        // Settle: a body lying still on the ground stops for good.
        if (touching && glm::length(v) < 0.2f && glm::length(w) < 0.3f) {
            // From the 25th quiet step on the velocities are cleared each step. A push strong
            // enough to pass the thresholds resets the count and wakes the body.
            if (++state.restSteps >= kStepsToSettle) v = w = Vec3(0);
        } else {
            state.restSteps = 0;
        }
        if (!Finite(v) || !Finite(w)) v = w = Vec3(0);
        p += v * dt;
        const Quat spin(0, w.x, w.y, w.z);
        // Adds half the spin times the orientation for the step, which is a small rotation in
        // world axes. The sum is slightly longer than 1, so it has to be normalized.
        q = glm::normalize(q + (spin * q) * (0.5f * dt));
        tr.setPosition(p);
        tr.setRotation(q);
        b.placedPosition_ = p;
        b.placedRotation_ = q;
        b.placedStep_ = stepCount;
        b.velocity_ = v;
        b.angularVelocity_ = w;
    }

    // Moves the bodies that are not on rails. Kinematic ones keep the pose that was given to them.
    void StepBodies(float dt) {
        for (Rigidbody* b : bodies) {
            if (!b || b->onRail_) continue;
            if (b->isKinematic) continue;
            // A body whose wheel waits for a rail it has not found yet stays put.
            if (RailWheel* w = b->GetComponent<RailWheel>();
                w && w->world_ == owner && w->wantsRail_)
                continue;
            StepFreeBody(*b, dt);
        }
        // Forces and torques last for one step and must be set again for the next. Bodies on rails
        // and kinematic ones are cleared here too, which is why StepTrains has to run first.
        for (Rigidbody* b : bodies)
            if (b) b->force_ = b->torque_ = Vec3(0);
    }
};

// ---- PhysicsWorld ----------------------------------------------------------

PhysicsWorld::PhysicsWorld() : impl_(std::make_unique<Impl>()) {
    impl_->owner = this;
}

PhysicsWorld::~PhysicsWorld() {
    // Components outlive a world that goes first; they must not call back into it.
    for (auto& r : impl_->colliders)
        if (r.collider) r.collider->world_ = nullptr, r.collider->slot_ = -1;
    for (Rigidbody* b : impl_->bodies)
        if (b) b->world_ = nullptr, b->slot_ = -1;
    for (auto& t : impl_->tracks)
        if (t.track) t.track->world_ = nullptr, t.track->slot_ = -1;
    for (RailWheel* w : impl_->wheels)
        if (w) w->world_ = nullptr, w->slot_ = -1;
    // Physics holds a plain pointer to the current world, which would otherwise point at freed
    // memory.
    if (&Physics::Current() == this) Physics::SetCurrent(nullptr);
}

// A step of zero, a negative one, NaN or infinity does nothing at all. No callback runs in here;
// contacts collect in the queue, also over several steps, until DeliverEvents is called.
void PhysicsWorld::Step(double dt) {
    Impl& im = *impl_;
    const float step = static_cast<float>(dt);
    if (!(step > 0) || !std::isfinite(step)) return;
    im.PrepareTracks();
    im.StepTrains(step);
    im.StepBodies(step);
    im.UpdateColliders();
    im.FindContacts();
    // Raised last: from here on the poses stored by this step no longer count as current and
    // ReadPose goes back to the transforms.
    ++im.stepCount;
}

void PhysicsWorld::DeliverEvents() {
    Impl& im = *impl_;
    // The queue is emptied before the first callback, so whatever a callback causes to be queued
    // waits for the next delivery and does not disturb this loop.
    std::vector<Impl::Event> events = std::move(im.events);
    im.events.clear();
    for (const Impl::Event& e : events) {
        for (int side = 0; side < 2; ++side) {
            // Both colliders must still be the ones that met: a callback may have
            // switched one off, and that drops the contact without a word.
            auto alive = [&](int slot, std::uint32_t serial) {
                return slot < int(im.colliders.size()) && im.colliders[slot].collider &&
                       im.colliders[slot].serial == serial;
            };
            if (!alive(e.a, e.serialA) || !alive(e.b, e.serialB)) break;
            BoxCollider* self = im.colliders[side == 0 ? e.a : e.b].collider;
            BoxCollider* other = im.colliders[side == 0 ? e.b : e.a].collider;
            GameObject& receiver = self->gameObject();
            // An inactive receiver is passed over, but the other side of the contact still gets
            // its turn.
            if (!receiver.activeInHierarchy()) continue;
            TriggerEvent trigger{Ref<GameObject>(&other->gameObject()), Ref<Component>(other)};
            CollisionEvent collision;
            if (e.kind == Impl::Event::Collision) {
                collision.other = &other->gameObject();
                collision.collider = other;
                collision.otherTag = other->gameObject().tag();
                collision.contactPoints = e.points;
                // The stored normal points from b towards a. Turning it for the second side makes
                // it point towards the receiver in both cases, and the relative velocity is turned
                // to match.
                collision.normal = side == 0 ? e.normal : -e.normal;
                collision.relativeVelocity = side == 0 ? e.relative : -e.relative;
            }
            const auto& list = receiver.components();
            // Counts by index and asks for the size each time round, because a callback may add
            // components and move the list's storage.
            for (std::size_t i = 0; i < list.size(); ++i) {
                Component* c = list[i].get();
                if (c->IsDestroyed() || !c->isActiveAndEnabled()) continue;
                switch (e.kind) {
                    case Impl::Event::Enter:
                        c->OnTriggerEnter(trigger);
                        break;
                    case Impl::Event::Exit:
                        c->OnTriggerExit(trigger);
                        break;
                    case Impl::Event::Collision:
                        c->OnCollision(collision);
                        break;
                }
                // Checked after each callback: once one of the two colliders has gone, the
                // receiver's remaining components hear nothing, and the check at the top of the
                // side loop then ends the event.
                if (!alive(e.a, e.serialA) || !alive(e.b, e.serialB)) break;
            }
        }
    }
}

// Finds the nearest solid box, and leaves hit alone on a miss. Boxes are where the last step or
// sync left them. Casts share the marks in rayStamp, so two on one world must not run at the same
// time.
bool PhysicsWorld::Raycast(const Vec3& origin, const Vec3& direction, RaycastHit* hit,
                           float maxDistance, std::uint32_t layerMask) const {
    const Impl& im = *impl_;
    const float len = glm::length(direction);
    // Written as a negation so that a NaN length is refused along with a zero one.
    if (!(len > 0) || !Finite(origin) || !Finite(direction) || std::isnan(maxDistance))
        return false;
    const Vec3 dir = direction / len;
    // The default distance is infinite; the walk through the grid needs an end.
    maxDistance = std::min(maxDistance, 1e7f);
    int bestSlot = -1;
    float best = maxDistance;
    Vec3 bestNormal(0, 1, 0);
    // A box listed in several cells is tested once; the collider itself (trigger
    // flag, layer) is only looked at once the box is hit, which is rare.
    if (im.rayStamp.size() < im.colliders.size()) im.rayStamp.resize(im.colliders.size(), 0);
    const std::uint32_t stamp = ++im.rayStampValue;
    auto test = [&](int slot) -> float {
        // 1e30 stands for no hit, far beyond the longest ray allowed above.
        if (im.rayStamp[slot] == stamp) return 1e30f;
        im.rayStamp[slot] = stamp;
        const Impl::ColliderRec& r = im.colliders[slot];
        if (!r.collider) return 1e30f;
        float t;
        Vec3 n;
        if (!physics::RayObb(origin, dir, r.box, best, &t, &n)) return 1e30f;
        if (r.collider->isTrigger) return 1e30f;
        if (!(layerMask & (1u << (r.collider->gameObject().layer() & 31)))) return 1e30f;
        // Of two boxes at the same distance the lower slot wins, so the answer does not depend on
        // the order of the cells. Before the first hit bestSlot is -1, so a box at exactly
        // maxDistance does not count.
        if (t < best || (t == best && slot < bestSlot)) {
            best = t;
            bestSlot = slot;
            bestNormal = n;
        }
        return t;
    };
    im.staticGrid.Ray(origin, dir, maxDistance, test);
    for (int s : im.staticGrid.oversized()) test(s);
    for (int s : im.dynamicColliders) test(s);
    if (bestSlot < 0) return false;
    if (hit) {
        hit->distance = best;
        hit->point = origin + dir * best;
        hit->normal = bestNormal;
        hit->collider = im.colliders[bestSlot].collider;
        hit->object = &im.colliders[bestSlot].collider->gameObject();
    }
    return true;
}

// For use after moving standing things in bulk. Colliders without a body are placed again and all
// tracks are posed anew, which also renews the links between them. Colliders with a body are left
// to the next step, which reads them anyway.
void PhysicsWorld::SyncTransforms() {
    Impl& im = *impl_;
    for (int slot = 0; slot < int(im.colliders.size()); ++slot)
        if (im.colliders[slot].collider && !im.colliders[slot].body) im.PlaceStatic(slot);
    for (auto& t : im.tracks)
        if (t.track) t.posed = false;
    im.PrepareTracks();
}

// Existing pairs are kept, so the next step compares against them: still overlapping gives no
// event, moved out of a trigger gives an Exit.
void PhysicsWorld::SyncTransform(BoxCollider* collider) {
    if (collider->world_ != this) return;
    Impl::ColliderRec& r = impl_->colliders[collider->slot_];
    if (r.body)
        impl_->ReadPose(r);
    else
        impl_->PlaceStatic(collider->slot_);
}

// Sums up the state for comparing two runs. Bodies, wheels and pairs go in by slot or key order,
// so both runs must have added their components in the same order. Ground heights, rest counts and
// queued events are not part of it.
std::uint64_t PhysicsWorld::StateHash() const {
    const Impl& im = *impl_;
    Hasher h;
    for (const Rigidbody* b : im.bodies) {
        if (!b) {
            // An empty body slot leaves its mark, so the same bodies in different slots hash
            // differently. Empty wheel slots are skipped.
            h.I(-1);
            continue;
        }
        const Transform& t = b->transform();
        h.V(t.localPosition);
        h.F(t.localRotation.x), h.F(t.localRotation.y), h.F(t.localRotation.z),
            h.F(t.localRotation.w);
        h.V(b->velocity_);
        h.V(b->angularVelocity_);
        h.I(b->onRail_);
    }
    for (const RailWheel* w : im.wheels) {
        if (!w) continue;
        h.I(w->trackSlot_), h.I(w->piece_), h.I(w->dir_), h.I(w->onRail_);
        h.F(w->s_), h.F(w->spin_), h.F(w->travelled_);
    }
    for (const auto& p : im.pairs) h.I(std::int64_t(p.key)), h.I(p.trigger);
    return h.h;
}

std::size_t PhysicsWorld::BodyCount() const {
    return std::count_if(impl_->bodies.begin(), impl_->bodies.end(), [](auto* b) { return b; });
}
std::size_t PhysicsWorld::ColliderCount() const {
    return std::count_if(impl_->colliders.begin(), impl_->colliders.end(),
                         [](const auto& r) { return r.collider != nullptr; });
}
std::size_t PhysicsWorld::ContactCount() const {
    return impl_->pairs.size();
}
std::size_t PhysicsWorld::TrainCount() const {
    return impl_->trainCount;
}

// Does nothing for a body that already belongs to a world. Its ground starts at groundHeight and
// is replaced by one based on the rail if it derails.
void PhysicsWorld::Add(Rigidbody* body) {
    if (body->world_) return;
    Impl& im = *impl_;
    const int slot = Impl::Claim(im.bodies, im.freeBodySlots);
    if (im.freeStates.size() < im.bodies.size()) im.freeStates.resize(im.bodies.size());
    im.bodies[slot] = body;
    im.freeStates[slot] = {groundHeight, 0};
    body->world_ = this;
    body->slot_ = slot;
    im.bodiesChanged = true;
}

void PhysicsWorld::Remove(Rigidbody* body) {
    if (body->world_ != this) return;
    Impl& im = *impl_;
    // Its colliders stand still from now on; none may keep pointing at it.
    for (int slot = 0; slot < int(im.colliders.size()); ++slot)
        if (im.colliders[slot].body == body) {
            im.colliders[slot].body = nullptr;
            // A collider carried by a body is not in the static grid, and the cleared flag makes
            // the next UpdateColliders put it there, unless another body higher up takes it over.
            im.colliders[slot].inStaticGrid = false;
            std::erase(im.dynamicColliders, slot);
        }
    im.bodies[body->slot_] = nullptr;
    im.freeBodySlots.push_back(body->slot_);
    body->world_ = nullptr;
    body->slot_ = -1;
    body->onRail_ = false;
    im.bodiesChanged = true;
}

void PhysicsWorld::Add(BoxCollider* collider) {
    if (collider->world_) return;
    Impl& im = *impl_;
    const int slot = Impl::Claim(im.colliders, im.freeColliderSlots);
    Impl::ColliderRec& r = im.colliders[slot];
    // Starts from a blank record with a new serial, so events still queued for the slot's former
    // owner do not reach this collider.
    r = Impl::ColliderRec{};
    r.collider = collider;
    r.serial = im.nextSerial++;
    collider->world_ = this;
    collider->slot_ = slot;
    // Gives the record a valid box at once. It enters the grid later, with the next step or
    // SyncTransforms.
    im.ReadPose(r);
    im.bodiesChanged = true;  // decides whether it moves with a body
}

void PhysicsWorld::Remove(BoxCollider* collider) {
    if (collider->world_ != this) return;
    Impl& im = *impl_;
    const int slot = collider->slot_;
    // Must come before the record is blanked, since the grid needs the bounds stored in it.
    im.UnplaceStatic(slot);
    im.DropPairsOf(slot);
    im.colliders[slot] = Impl::ColliderRec{};
    im.freeColliderSlots.push_back(slot);
    std::erase(im.dynamicColliders, slot);
    collider->world_ = nullptr;
    collider->slot_ = -1;
}

void PhysicsWorld::Add(RailTrack* track) {
    if (track->world_) return;
    Impl& im = *impl_;
    const int slot = Impl::Claim(im.tracks, im.freeTrackSlots);
    im.tracks[slot] = Impl::TrackRec{};
    im.tracks[slot].track = track;
    im.tracks[slot].serial = im.nextSerial++;
    track->world_ = this;
    track->slot_ = slot;
    ++im.networkVersion;
}

void PhysicsWorld::Remove(RailTrack* track) {
    if (track->world_ != this) return;
    Impl& im = *impl_;
    // Wheels standing on it are not told. StepTrains sees on the next step that the slot is empty
    // or carries another serial, and derails them.
    im.tracks[track->slot_] = Impl::TrackRec{};
    im.freeTrackSlots.push_back(track->slot_);
    track->world_ = nullptr;
    track->slot_ = -1;
    ++im.networkVersion;
}

// Only registers the wheel. Finding a rail is left to the next step, once the tracks have been
// built and posed.
void PhysicsWorld::Add(RailWheel* wheel) {
    if (wheel->world_) return;
    Impl& im = *impl_;
    const int slot = Impl::Claim(im.wheels, im.freeWheelSlots);
    im.wheels[slot] = wheel;
    wheel->world_ = this;
    wheel->slot_ = slot;
}

void PhysicsWorld::Remove(RailWheel* wheel) {
    if (wheel->world_ != this) return;
    Impl& im = *impl_;
    // A wheel removed on the rails frees its body alone, which goes on as a loose body; the rest
    // of the train keeps running.
    if (wheel->onRail_)
        if (Rigidbody* b = wheel->GetComponent<Rigidbody>(); b && b->world_ == this)
            im.DerailBody(*wheel, *b);
    im.wheels[wheel->slot_] = nullptr;
    im.freeWheelSlots.push_back(wheel->slot_);
    wheel->world_ = nullptr;
    wheel->slot_ = -1;
}

}  // namespace kv
