// The interface system: canvases, layout, fingers and the draw list.
//
// What it is for: every element under an enabled canvas is laid out against
// the 1280x800 reference screen, scaled to the window, drawn back to front
// and reachable by fingers front to back. Presses, clicks and drags reach
// components through the PointerHandler interface.
//
// The one decision to know: nothing is cached across calls. Each entry point
// (layout, draw, a finger, a scripted press) first rebuilds a flat list of
// the laid-out elements in drawing order, so geometry never lags behind what
// the game changed this frame, and the only things kept between calls are ids
// (fingers and what they hold), never pointers. The frame's last step is the
// one exception: unless a scroll view is about, it needs no geometry, so it
// asks the few things it must know (is a held element still reachable, which
// sliders show) by walking up from them under the same rules; so does the
// start of a frame that no finger reaches.
//
// What it never does: draw (the renderer reads the list), read devices (the
// input module sends PointerEvents), or call handlers from inside a handler:
// a finger event raised while another is being delivered is refused.

#include "engine/ui/internal/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/internal/Affine2.h"

namespace kv {
namespace {

using ui_internal::Affine2;

// A finger must travel this far (reference pixels) before a drag starts, so a
// slightly wobbly tap on a button inside a scroll view is still a tap.
constexpr float kDragDeadZone = 10.0f;
constexpr const char* kNotClickable = "not clickable";

struct Node {
    GameObject* object = nullptr;  // good for the current call only
    int end = 0;                   // one past the last descendant
    float canvasScale = 1;
    Vec4 rect{0, 0, 0, 0};  // own space, pivot at the origin
    Affine2 toWindow;
    Affine2 fromWindow;
    bool invertible = false;
    bool raycastTarget = false;  // has an enabled image or text that takes fingers
    Vec4 clip{0, 0, 0, 0};       // window pixels; width <= 0: none
};

struct Finger {
    int id = 0;
    HandleId press;  // object whose handlers heard the down
    HandleId drag;   // object whose handlers take the drag
    HandleId scriptedOn;
    Vec2 pressPosition{0, 0};
    Vec2 last{0, 0};
    float deadZone = kDragDeadZone;
    bool dragStartsAtOnce = false;
    bool dragging = false;
    bool mayClick = true;
};

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

bool Inside(const Vec4& r, Vec2 p) {
    return p.x >= r.x && p.x <= r.x + r.z && p.y >= r.y && p.y <= r.y + r.w;
}

Vec4 Bounds(const Affine2& m, const Vec4& r) {
    const Vec2 a = m.Point(Vec2(r.x, r.y));
    const Vec2 b = m.Point(Vec2(r.x + r.z, r.y));
    const Vec2 c = m.Point(Vec2(r.x, r.y + r.w));
    const Vec2 d = m.Point(Vec2(r.x + r.z, r.y + r.w));
    const Vec2 lo = glm::min(glm::min(a, b), glm::min(c, d));
    const Vec2 hi = glm::max(glm::max(a, b), glm::max(c, d));
    return Vec4(lo, hi - lo);
}

Vec4 Intersect(const Vec4& a, const Vec4& b) {
    if (a.z <= 0) return b;
    if (b.z <= 0) return a;
    const Vec2 lo = glm::max(Vec2(a.x, a.y), Vec2(b.x, b.y));
    const Vec2 hi = glm::min(Vec2(a.x + a.z, a.y + a.w), Vec2(b.x + b.z, b.y + b.w));
    // An empty overlap still clips everything: keep a positive width, no height.
    return Vec4(lo, glm::max(hi - lo, Vec2(1e-6f, 0)));
}

bool IsAncestorOrSelf(const GameObject* ancestor, const GameObject* o) {
    for (; o; o = o->parent())
        if (o == ancestor) return true;
    return false;
}

// What a component is to the interface, worked out once per concrete type:
// the layout visits every element every call, and failed casts are dear.
enum Kind : unsigned {
    kRect = 1u << 0,
    kCanvas = 1u << 1,
    kImage = 1u << 2,
    kText = 1u << 3,
    kSlider = 1u << 4,
    kScroll = 1u << 5,
};

unsigned KindOf(const Component* c) {
    struct Entry {
        const std::type_info* type;
        unsigned kind;
    };
    static std::vector<Entry> known;
    // A small table by address in front of the list: a scene's HUD holds
    // dozens of game types, and the list is walked for every component.
    static Entry recent[64];
    const std::type_info& type = typeid(*c);
    Entry& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 63];
    if (slot.type == &type) return slot.kind;
    // Addresses, not names: comparing type_info by name costs a strcmp each.
    for (const Entry& e : known)
        if (e.type == &type) {
            slot = e;
            return e.kind;
        }
    unsigned kind = 0;
    if (dynamic_cast<const RectTransform*>(c)) kind |= kRect;
    if (dynamic_cast<const Canvas*>(c)) kind |= kCanvas;
    if (dynamic_cast<const Image*>(c)) kind |= kImage;
    if (dynamic_cast<const Text*>(c)) kind |= kText;
    if (dynamic_cast<const Slider*>(c)) kind |= kSlider;
    if (dynamic_cast<const ScrollView*>(c)) kind |= kScroll;
    known.push_back({&type, kind});
    slot = known.back();
    return kind;
}

bool HasHandlers(const GameObject& o, bool forDrag) {
    for (const auto& c : o.components()) {
        if (!c->isActiveAndEnabled()) continue;
        auto* h = scene_internal::CachedCast<const PointerHandler>(c.get());
        if (h && (!forDrag || h->WantsDrag())) return true;
    }
    return false;
}

// Sibling indices from the root down: sorts canvases of equal order by their
// place in the scene, whatever order they were enabled in.
std::vector<std::size_t> TreeKey(const GameObject& o, const World& world) {
    std::vector<std::size_t> key;
    for (const GameObject* n = &o; n; n = n->parent()) {
        const auto& siblings = n->parent() ? n->parent()->children() : world.Roots();
        key.push_back(
            std::size_t(std::find(siblings.begin(), siblings.end(), n) - siblings.begin()));
    }
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

struct UiSystem::Impl {
    UiSystem* self = nullptr;
    World* fixedWorld = nullptr;
    int width = int(Canvas::kReferenceWidth);
    int height = int(Canvas::kReferenceHeight);
    std::vector<Node> nodes;  // drawing order
    // Packed object id to node, filled in drawing order and sorted only when
    // something looks an element up: most builds are never asked.
    mutable std::vector<std::pair<std::uint64_t, int>> indexOf;
    mutable bool indexSorted = true;
    std::unordered_set<HandleId> clippers;  // viewports seen during the build
    std::vector<Finger> fingers;
    // Scripted fingers get ids far below anything a device reports (the mouse
    // is -1), so handlers that track fingers by id never mix the two.
    int nextScriptedId = -1000000;
    int NextScriptedId() {
        if (nextScriptedId < -2000000000)
            nextScriptedId = -1000000;  // a long soak: wrap, never overflow
        return nextScriptedId--;
    }
    int depth = 0;

    World* world() const { return fixedWorld ? fixedWorld : World::Current(); }

    const Node* NodeOf(const GameObject& o) const {
        if (!indexSorted) {
            // Stable, so an object met twice keeps its last node, as it always has.
            std::stable_sort(indexOf.begin(), indexOf.end(),
                             [](const auto& a, const auto& b) { return a.first < b.first; });
            indexSorted = true;
        }
        const std::uint64_t key = o.id().Packed();
        auto it = std::upper_bound(indexOf.begin(), indexOf.end(), key,
                                   [](std::uint64_t k, const auto& e) { return k < e.first; });
        if (it == indexOf.begin() || (it - 1)->first != key) return nullptr;
        return &nodes[std::size_t((it - 1)->second)];
    }

    // From an element up to its canvas (never beyond: what lies above a canvas
    // is scene, not interface), the first object with pointer handlers.
    GameObject* NearestWithHandlers(GameObject* o, bool forDrag) const {
        for (; o && NodeOf(*o); o = o->parent())
            if (HasHandlers(*o, forDrag)) return o;
        return nullptr;
    }

    // ---- layout ----

    void Rebuild() {
        const std::size_t expected = nodes.size();
        nodes.clear();
        indexOf.clear();
        indexSorted = true;
        nodes.reserve(expected);
        indexOf.reserve(expected);
        World* w = world();
        if (!w) return;
        struct Root {
            Canvas* canvas;
            std::vector<std::size_t> key;  // only needed to break a tie
        };
        std::vector<Root> roots;
        for (HandleId id : Canvas::EnabledCanvases()) {
            auto* canvas = dynamic_cast<Canvas*>(w->FindComponent(id));
            if (!canvas || !canvas->isActiveAndEnabled()) continue;
            const GameObject* up = canvas->gameObject().parent();
            if (up && up->GetComponentInParent<Canvas>()) continue;  // a group of its parent
            roots.push_back({canvas, {}});
        }
        for (Root& r : roots)
            for (const Root& other : roots)
                if (&other != &r && other.canvas->sortOrder == r.canvas->sortOrder) {
                    r.key = TreeKey(r.canvas->gameObject(), *w);
                    break;
                }
        std::sort(roots.begin(), roots.end(), [](const Root& a, const Root& b) {
            if (a.canvas->sortOrder != b.canvas->sortOrder)
                return a.canvas->sortOrder < b.canvas->sortOrder;
            return a.key < b.key;
        });
        for (const Root& r : roots) {
            const float s = r.canvas->ScaleFactor(width, height);
            const Vec4 screen(0, 0, float(width) / s, float(height) / s);
            clippers.clear();
            AddNode(r.canvas->gameObject(), screen, Affine2::Scaling(Vec2(s, s)), Vec4(0), s,
                    ScanOf(r.canvas->gameObject()));
        }
    }

    // One pass over an object's components tells its parent whether to lay it
    // out (and by which rectangle) and tells the object's own node what it
    // holds: each component is looked at once per build.
    struct Scan {
        static constexpr int kMaxParts = 8;
        const RectTransform* rt = nullptr;
        bool hiddenGroup = false;  // a disabled inner canvas hides the whole subtree
        // Running sliders, scroll views, images and texts, in component order.
        std::pair<Component*, unsigned> parts[kMaxParts];
        int partCount = 0;
        bool overflow = false;  // more parts than fit: the node looks again itself
    };

    static Scan ScanOf(const GameObject& o) {
        Scan s;
        for (const auto& c : o.components()) {
            if (c->IsDestroyed()) continue;
            const unsigned kind = KindOf(c.get());
            if ((kind & kRect) && !s.rt) s.rt = static_cast<const RectTransform*>(c.get());
            if ((kind & kCanvas) && !c->enabled()) s.hiddenGroup = true;
            if (!(kind & (kSlider | kScroll | kImage | kText)) || !c->isActiveAndEnabled())
                continue;
            if (s.partCount == Scan::kMaxParts) {
                s.overflow = true;
                continue;
            }
            s.parts[s.partCount++] = {c.get(), kind};
        }
        return s;
    }

    void TakePart(Node& n, Component* c, unsigned kind) {
        if (kind & kSlider) static_cast<Slider*>(c)->SyncVisuals();
        if (kind & kScroll)
            if (GameObject* view = static_cast<ScrollView*>(c)->ViewportObject())
                clippers.insert(view->id());
        if ((kind & kImage) && static_cast<const Image*>(c)->raycastTarget) n.raycastTarget = true;
        if ((kind & kText) && static_cast<const Text*>(c)->raycastTarget) n.raycastTarget = true;
    }

    void AddNode(GameObject& o, const Vec4& rect, const Affine2& toWindow, const Vec4& clip,
                 float canvasScale, const Scan& scan) {
        const int index = int(nodes.size());
        // Built in place: a node is a hundred bytes, and a HUD lays out
        // hundreds of them every frame. The reference is dropped before the
        // children are added behind it.
        Node& n = nodes.emplace_back();
        n.object = &o;
        n.canvasScale = canvasScale;
        n.rect = rect;
        n.toWindow = toWindow;
        n.invertible = toWindow.Inverse(&n.fromWindow);
        n.clip = clip;
        if (!scan.overflow) {
            for (int i = 0; i < scan.partCount; ++i)
                TakePart(n, scan.parts[i].first, scan.parts[i].second);
        } else {
            for (const auto& c : o.components())
                if (c->isActiveAndEnabled()) TakePart(n, c.get(), KindOf(c.get()));
        }
        indexOf.emplace_back(o.id().Packed(), index);
        indexSorted = false;

        Vec4 childClip = clip;
        if (!clippers.empty() && clippers.count(o.id()))
            childClip = Intersect(clip, Bounds(toWindow, rect));

        // Nothing below changes the tree (sliders only move anchors), so the
        // children list is stable while it is walked. Each child is scanned
        // just before it is laid out, after the siblings before it: a slider
        // there may have moved its anchors.
        const std::vector<GameObject*>& children = o.children();
        for (std::size_t i = 0; i < children.size(); ++i) {
            GameObject& child = *children[i];
            if (child.IsDestroyed() || !child.activeInHierarchy()) continue;
            const Scan childScan = ScanOf(child);
            if (childScan.hiddenGroup) continue;
            Vec2 pivot(0, 0);
            Vec4 childRect;
            if (childScan.rt) {
                childRect = childScan.rt->LocalRect(rect, &pivot);
            } else {
                // A plain grouping object fills its parent.
                pivot = Vec2(rect.x + rect.z * 0.5f, rect.y + rect.w * 0.5f);
                childRect = Vec4(-rect.z * 0.5f, -rect.w * 0.5f, rect.z, rect.w);
            }
            const Transform& t = child.transform();
            Affine2 local = Affine2::Translation(pivot + Vec2(t.localPosition));
            if (t.localRotation != Quat(1, 0, 0, 0))
                local = local * Affine2::Rotation(t.localEulerAngles().z);
            if (t.localScale.x != 1 || t.localScale.y != 1)
                local = local * Affine2::Scaling(Vec2(t.localScale));
            AddNode(child, childRect, toWindow * local, childClip, canvasScale, childScan);
        }
        nodes[std::size_t(index)].end = int(nodes.size());
    }

    // ---- the same rules, walked up from one element ----

    // A canvas that Rebuild starts a tree from: enabled, listed, and with no
    // canvas of any kind above it.
    static bool IsRoot(const GameObject& o, const World& w) {
        const std::vector<HandleId>& listed = Canvas::EnabledCanvases();
        bool enabledCanvas = false;
        for (const auto& c : o.components())
            if ((KindOf(c.get()) & kCanvas) && c->isActiveAndEnabled() &&
                std::find(listed.begin(), listed.end(), c->id()) != listed.end() &&
                w.FindComponent(c->id()) == c.get()) {
                enabledCanvas = true;
                break;
            }
        if (!enabledCanvas) return false;
        const GameObject* up = o.parent();
        return !(up && up->GetComponentInParent<Canvas>());
    }

    // Whether Rebuild would give the element a node, without building any:
    // every object from it up to its canvas must pass the children filter of
    // AddNode. Keep the two in step.
    bool Reachable(const GameObject& element) const {
        World* w = world();
        if (!w) return false;
        for (const GameObject* o = &element; o; o = o->parent()) {
            if (IsRoot(*o, *w)) return true;
            if (o->IsDestroyed() || !o->activeInHierarchy()) return false;
            for (const auto& c : o->components())
                if (!c->IsDestroyed() && (KindOf(c.get()) & kCanvas) && !c->enabled()) return false;
        }
        return false;
    }

    // What a layout does to sliders (value kept in range, handle and fill
    // moved), for the sliders a layout would reach.
    void SyncReachableSliders() {
        World* w = world();
        if (!w) return;
        const std::vector<HandleId> listed = Slider::EnabledSliders();  // a sync may switch one off
        for (HandleId id : listed) {
            auto* slider = scene_internal::CachedCast<Slider>(w->FindComponent(id));
            if (slider && slider->isActiveAndEnabled() && Reachable(slider->gameObject()))
                slider->SyncVisuals();
        }
    }

    bool AnyScrollView() const {
        World* w = world();
        if (!w) return false;
        for (HandleId id : ScrollView::EnabledViews())
            if (Component* c = w->FindComponent(id); c && c->isActiveAndEnabled()) return true;
        return false;
    }

    // ---- hit testing ----

    GameObject* HitTestNodes(Vec2 p) const {
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->raycastTarget || !n->invertible) continue;
            if (n->clip.z > 0 && !Inside(n->clip, p)) continue;
            if (!Inside(n->rect, n->fromWindow.Point(p))) continue;
            return n->object;
        }
        return nullptr;
    }

    // The wheel goes to the frontmost scroll view whose viewport holds the point,
    // that nothing drawn in front of it covers there, and that scrolls the way
    // the wheel turns: a pop-up over the list keeps the list still.
    ScrollView* WheelTarget(Vec2 p, Vec2 notches) const {
        int hit = -1;
        if (GameObject* o = HitTestNodes(p)) hit = int(NodeOf(*o) - nodes.data());
        for (int i = int(nodes.size()) - 1; i >= 0; --i) {
            const Node& n = nodes[std::size_t(i)];
            for (const auto& c : n.object->components()) {
                if (!(KindOf(c.get()) & kScroll) || !c->isActiveAndEnabled()) continue;
                auto* s = static_cast<ScrollView*>(c.get());
                GameObject* view = s->ViewportObject();
                const Node* v = view ? NodeOf(*view) : nullptr;
                if (!v || !v->invertible || !s->TakesWheel(notches)) continue;
                if (v->clip.z > 0 && !Inside(v->clip, p)) continue;
                if (!Inside(v->rect, v->fromWindow.Point(p))) continue;
                if (hit >= std::max(n.end, v->end)) continue;  // covered
                return s;
            }
        }
        return nullptr;
    }

    Vec2 Centre(const Node& n) const {
        return n.toWindow.Point(Vec2(n.rect.x + n.rect.z * 0.5f, n.rect.y + n.rect.w * 0.5f));
    }

    // ---- delivery ----

    PointerEventData Data(const Finger& f, Vec2 position, Vec2 delta) const {
        PointerEventData d;
        d.pointerId = f.id;
        d.position = position;
        d.delta = delta;
        d.pressPosition = f.pressPosition;
        d.ui = self;
        return d;
    }

    // Calls fn on every enabled handler of the object, re-checking each one, as
    // an earlier handler may have switched a later one (or the object) off.
    template <class Fn>
    void Deliver(HandleId objectId, bool dragOnly, Fn fn) {
        World* w = world();
        GameObject* o = w && !objectId.IsEmpty() ? w->FindObject(objectId) : nullptr;
        if (!o) return;
        std::vector<HandleId> ids;
        for (const auto& c : o->components())
            if (scene_internal::CachedCast<PointerHandler>(c.get())) ids.push_back(c->id());
        for (HandleId id : ids) {
            Component* c = w->FindComponent(id);
            if (!c || !c->isActiveAndEnabled()) continue;
            auto* h = scene_internal::CachedCast<PointerHandler>(c);
            if (h && (!dragOnly || h->WantsDrag())) fn(*h);
        }
    }

    // Input's fingers only: a scripted finger is never matched by a device event.
    int FindFinger(int id) const {
        for (std::size_t i = 0; i < fingers.size(); ++i)
            if (fingers[i].id == id && fingers[i].scriptedOn.IsEmpty()) return int(i);
        return -1;
    }

    int FindScripted(const GameObject& o) const {
        for (std::size_t i = 0; i < fingers.size(); ++i)
            if (fingers[i].scriptedOn == o.id()) return int(i);
        return -1;
    }

    // A finger comes down on `hit` (what it touched, or the element named by a script).
    void Begin(int id, Vec2 position, GameObject* hit, HandleId scriptedOn) {
        GameObject* pressObject = hit ? NearestWithHandlers(hit, false) : nullptr;
        GameObject* dragObject = hit ? NearestWithHandlers(hit, true) : nullptr;
        if (!pressObject && !dragObject) return;  // a panel background: swallowed
        Finger f;
        f.id = id;
        f.press = pressObject ? pressObject->id() : HandleId{};
        f.drag = dragObject ? dragObject->id() : HandleId{};
        f.scriptedOn = scriptedOn;
        f.pressPosition = f.last = position;
        const Node* n = hit ? NodeOf(*hit) : nullptr;
        f.deadZone = kDragDeadZone * (n ? n->canvasScale : 1.0f);
        if (dragObject)
            for (const auto& c : dragObject->components())
                if (auto* h = dynamic_cast<const PointerHandler*>(c.get());
                    h && c->isActiveAndEnabled() && h->WantsDrag() && h->DragStartsAtOnce())
                    f.dragStartsAtOnce = true;
        fingers.push_back(f);
        const PointerEventData d = Data(f, position, Vec2(0, 0));
        Deliver(f.press, false, [&](PointerHandler& h) { h.OnPointerDown(d); });
    }

    void Move(int index, Vec2 position) {
        Finger f = fingers[std::size_t(index)];
        if (position == f.last) return;
        const Vec2 delta = position - f.last;
        bool startedNow = false;
        if (!f.dragging && !f.drag.IsEmpty() &&
            (f.dragStartsAtOnce || glm::length(position - f.pressPosition) >= f.deadZone)) {
            f.dragging = true;
            f.mayClick = false;
            startedNow = true;
        }
        const Vec2 from = f.last;
        f.last = position;
        fingers[std::size_t(index)] = f;
        if (!f.dragging) return;
        if (startedNow) {
            const PointerEventData begin = Data(f, from, Vec2(0, 0));
            Deliver(f.drag, true, [&](PointerHandler& h) { h.OnBeginDrag(begin); });
        }
        // The first drag step carries the whole way from the press, so content
        // follows the finger exactly instead of losing the dead zone.
        const PointerEventData d =
            Data(f, position, startedNow ? position - f.pressPosition : delta);
        Deliver(f.drag, true, [&](PointerHandler& h) { h.OnDrag(d); });
    }

    void End(int index, Vec2 position, bool cancelled, bool overPressed) {
        const Finger f = fingers[std::size_t(index)];
        fingers.erase(fingers.begin() + index);
        if (!Finite(position)) position = f.last;
        const PointerEventData d = Data(f, position, position - f.last);
        Deliver(f.press, false, [&](PointerHandler& h) { h.OnPointerUp(d); });
        if (!cancelled && f.mayClick && overPressed)
            Deliver(f.press, false, [&](PointerHandler& h) { h.OnPointerClick(d); });
        if (f.dragging) Deliver(f.drag, true, [&](PointerHandler& h) { h.OnEndDrag(d); });
    }

    bool ReleaseOver(const Finger& f, Vec2 position) const {
        World* w = world();
        GameObject* pressed = w && !f.press.IsEmpty() ? w->FindObject(f.press) : nullptr;
        return pressed && IsAncestorOrSelf(pressed, HitTestNodes(position));
    }

    // A finger on an element that is no longer touchable (its panel closed, it
    // was switched off or destroyed) is lifted, so a hold button never sticks.
    // Without a fresh layout, reachability is walked up from each element.
    void Sweep(bool laidOut = true) {
        World* w = world();
        for (std::size_t i = 0; i < fingers.size();) {
            const Finger& f = fingers[i];
            auto touchable = [&](HandleId id) {
                if (id.IsEmpty()) return true;
                GameObject* o = w ? w->FindObject(id) : nullptr;
                return o && !o->IsDestroyed() && (laidOut ? NodeOf(*o) != nullptr : Reachable(*o));
            };
            if (touchable(f.press) && touchable(f.drag)) {
                ++i;
                continue;
            }
            End(int(i), f.last, true, false);
        }
    }

    // ---- drawing ----

    void Emit(UiDrawList& out) const {
        for (const Node& n : nodes) {
            const float sx = glm::length(n.toWindow.x);
            const float sy = glm::length(n.toWindow.y);
            const Vec2 size(n.rect.z * sx, n.rect.w * sy);
            const Vec2 centre = Centre(n);
            const float rotation = glm::degrees(std::atan2(n.toWindow.x.y, n.toWindow.x.x));
            const Vec4 rect(centre - size * 0.5f, size);
            for (const auto& c : n.object->components()) {
                if (!c->isActiveAndEnabled()) continue;
                const unsigned kind = KindOf(c.get());
                if (kind & kImage) {
                    const auto* img = static_cast<const Image*>(c.get());
                    if (!(img->color.a > 0) || size.x <= 0 || size.y <= 0) continue;
                    UiDrawCommand cmd;
                    cmd.kind = UiDrawCommand::Kind::Shape;
                    cmd.rect = rect;
                    cmd.color = img->color;
                    cmd.rotationDegrees = rotation;
                    cmd.shape = img->shape;
                    cmd.cornerRadius = std::max(0.0f, img->cornerRadius) * std::min(sx, sy);
                    cmd.fillAmount =
                        std::isfinite(img->fillAmount) ? Clamp01(img->fillAmount) : 1.0f;
                    cmd.fill = img->fillMethod;
                    cmd.clip = n.clip;
                    out.commands.push_back(std::move(cmd));
                } else if (kind & kText) {
                    const auto* txt = static_cast<const Text*>(c.get());
                    if (txt->text.empty() || !(txt->color.a > 0) || txt->fontSize <= 0) continue;
                    UiDrawCommand cmd;
                    cmd.kind = UiDrawCommand::Kind::Text;
                    cmd.rect = rect;
                    cmd.color = txt->color;
                    cmd.rotationDegrees = rotation;
                    cmd.text = txt->text;
                    cmd.fontSize = float(txt->fontSize) * sy;
                    cmd.align = txt->alignment;
                    cmd.clip = n.clip;
                    out.commands.push_back(std::move(cmd));
                }
            }
        }
    }
};

namespace {
// Refuses an entry point called from inside a handler that this system is
// running: re-entering would deliver events in the middle of other events.
class EntryGuard {
public:
    explicit EntryGuard(int& depth) : depth_(depth) { ++depth_; }
    ~EntryGuard() { --depth_; }
    bool reentered() const { return depth_ > 1; }

private:
    int& depth_;
};

bool Refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}
}  // namespace

UiSystem::UiSystem(World* world) : impl_(std::make_unique<Impl>()) {
    impl_->self = this;
    impl_->fixedWorld = world;
}

UiSystem::~UiSystem() = default;

int UiSystem::windowWidth() const {
    return impl_->width;
}
int UiSystem::windowHeight() const {
    return impl_->height;
}
int UiSystem::PointersDown() const {
    return int(impl_->fingers.size());
}

Vec2 UiSystem::ReferenceToWindow(Vec2 p) const {
    return Vec2(p.x * float(impl_->width) / Canvas::kReferenceWidth,
                p.y * float(impl_->height) / Canvas::kReferenceHeight);
}

void UiSystem::Layout(int windowWidth, int windowHeight) {
    impl_->width = std::max(1, windowWidth);
    impl_->height = std::max(1, windowHeight);
    impl_->Rebuild();
}

void UiSystem::SettleWithoutLayout(int windowWidth, int windowHeight) {
    impl_->width = std::max(1, windowWidth);
    impl_->height = std::max(1, windowHeight);
    impl_->SyncReachableSliders();
}

void UiSystem::BuildDrawList(UiDrawList& out) {
    out.Clear();
    impl_->Rebuild();
    impl_->Emit(out);
}

void UiSystem::BuildDrawList(UiDrawList& out, int windowWidth, int windowHeight) {
    impl_->width = std::max(1, windowWidth);
    impl_->height = std::max(1, windowHeight);
    BuildDrawList(out);
}

GameObject* UiSystem::HitTest(Vec2 windowPosition) {
    impl_->Rebuild();
    return Finite(windowPosition) ? impl_->HitTestNodes(windowPosition) : nullptr;
}

bool UiSystem::IsClickable(const GameObject& element) {
    impl_->Rebuild();
    return impl_->NodeOf(element) != nullptr;
}

void UiSystem::HandlePointer(const PointerEvent& e) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered()) {
        Log::Warning("ui: a finger event sent from inside a pointer handler was dropped");
        return;
    }
    Impl& m = *impl_;
    m.Rebuild();
    m.Sweep();
    const int index = m.FindFinger(e.id);
    const bool finite = Finite(e.position);
    switch (e.phase) {
        case PointerPhase::Began:
            // A down on a finger still held means its end was lost: close it first.
            if (index >= 0) m.End(index, m.fingers[std::size_t(index)].last, true, false);
            if (finite) m.Begin(e.id, e.position, m.HitTestNodes(e.position), HandleId{});
            break;
        case PointerPhase::Moved:
        case PointerPhase::Stationary:
            if (index >= 0 && finite) m.Move(index, e.position);
            break;
        case PointerPhase::Ended:
        case PointerPhase::Cancelled:
            if (index < 0) break;
            {
                const bool cancelled = e.phase == PointerPhase::Cancelled || !finite;
                const bool over =
                    !cancelled && m.ReleaseOver(m.fingers[std::size_t(index)], e.position);
                m.End(index, e.position, cancelled, over);
            }
            break;
    }
}

bool UiSystem::HandleWheel(Vec2 windowPosition, Vec2 notches) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered() || !Finite(windowPosition) || !Finite(notches)) return false;
    if (notches.x == 0 && notches.y == 0) return false;
    impl_->Rebuild();
    ScrollView* target = impl_->WheelTarget(windowPosition, notches);
    if (!target) return false;
    target->ScrollByWheel(notches, *this);
    return true;
}

void UiSystem::Step(double unscaledDelta) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered()) return;
    Impl& m = *impl_;
    if (!m.AnyScrollView()) {
        // Nothing glides or needs keeping inside a viewport: do what a layout
        // would do to sliders, then lift fingers on what cannot be reached.
        m.SyncReachableSliders();
        m.Sweep(false);
        return;
    }
    m.Rebuild();
    m.Sweep();
    World* w = m.world();
    if (!w) return;
    std::vector<HandleId> scrolls;
    for (const Node& n : m.nodes)
        for (const auto& c : n.object->components())
            if ((KindOf(c.get()) & kScroll) && c->isActiveAndEnabled()) scrolls.push_back(c->id());
    for (HandleId id : scrolls)
        if (auto* s = dynamic_cast<ScrollView*>(w->FindComponent(id)))
            s->StepScroll(unscaledDelta, *this);
}

bool UiSystem::Press(GameObject& element, std::string* why) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered()) return Refuse(why, "busy: called from inside a pointer handler");
    Impl& m = *impl_;
    m.Rebuild();
    m.Sweep();
    const Node* n = m.NodeOf(element);
    if (!n) return Refuse(why, kNotClickable);
    if (m.FindScripted(element) >= 0) return true;  // already held down
    if (!m.NearestWithHandlers(&element, false) && !m.NearestWithHandlers(&element, true))
        return Refuse(why, "nothing on it takes pointers");
    m.Begin(m.NextScriptedId(), m.Centre(*n), &element, element.id());
    return true;
}

bool UiSystem::Release(GameObject& element, std::string* why) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered()) return Refuse(why, "busy: called from inside a pointer handler");
    Impl& m = *impl_;
    m.Rebuild();
    if (!m.NodeOf(element)) {
        const int index = m.FindScripted(element);
        if (index >= 0) m.End(index, m.fingers[std::size_t(index)].last, true, false);
        m.Sweep();
        return Refuse(why, kNotClickable);
    }
    m.Sweep();
    const int live = m.FindScripted(element);  // the sweep may have lifted it
    if (live < 0) return Refuse(why, "not pressed");
    m.End(live, m.fingers[std::size_t(live)].last, false, true);
    return true;
}

bool UiSystem::Click(GameObject& element, std::string* why) {
    if (impl_->depth > 0) return Refuse(why, "busy: called from inside a pointer handler");
    Button* button = nullptr;
    {
        impl_->Rebuild();
        if (GameObject* target = impl_->NearestWithHandlers(&element, false))
            button = target->GetComponent<Button>();
    }
    const HandleId buttonId = button ? button->id() : HandleId{};
    const int undeliveredBefore = button ? button->undeliveredCommands() : 0;
    if (impl_->FindScripted(element) >= 0) {
        // A finger this script already put down: lift it first, a click is a fresh tap.
        if (!Release(element, why)) return false;
    }
    if (!Press(element, why)) return false;
    if (!Release(element, why)) return false;
    World* w = impl_->world();
    auto* after =
        w && !buttonId.IsEmpty() ? dynamic_cast<Button*>(w->FindComponent(buttonId)) : nullptr;
    if (after && after->undeliveredCommands() > undeliveredBefore) {
        if (why) *why = "command " + after->command + " reached no listener";
        return false;
    }
    return true;
}

bool UiSystem::Drag(GameObject& element, Vec2 toReferencePixels, std::string* why) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered()) return Refuse(why, "busy: called from inside a pointer handler");
    if (!Finite(toReferencePixels)) return Refuse(why, "drag point is not a number");
    Impl& m = *impl_;
    m.Rebuild();
    m.Sweep();
    const Node* n = m.NodeOf(element);
    if (!n) return Refuse(why, kNotClickable);
    if (!m.NearestWithHandlers(&element, true)) return Refuse(why, "not draggable");
    if (m.FindScripted(element) < 0) {
        // Start on the handle, so picking a slider up does not make it jump.
        Vec2 start = m.Centre(*n);
        if (const auto* slider = element.GetComponent<Slider>())
            if (GameObject* handle = slider->handleRect.get())
                if (const Node* h = m.NodeOf(*handle)) start = m.Centre(*h);
        m.Begin(m.NextScriptedId(), start, &element, element.id());
        m.Rebuild();
    }
    const int index = m.FindScripted(element);
    if (index < 0) return Refuse(why, "not draggable");
    m.Move(index, ReferenceToWindow(toReferencePixels));
    return true;
}

bool UiSystem::SetSliderValue(GameObject& element, float value, std::string* why) {
    EntryGuard guard(impl_->depth);
    if (guard.reentered()) return Refuse(why, "busy: called from inside a pointer handler");
    if (!std::isfinite(value)) return Refuse(why, "slider value is not a number");
    impl_->Rebuild();
    if (!impl_->NodeOf(element)) return Refuse(why, kNotClickable);
    Slider* slider = element.GetComponent<Slider>();
    if (!slider || !slider->isActiveAndEnabled()) return Refuse(why, "no slider on it");
    if (!slider->interactable) return Refuse(why, "slider is not interactable");
    slider->SetValue(value);
    return true;
}

bool UiSystem::LocalRect(const GameObject& element, Vec4* rect) const {
    const Node* n = impl_->NodeOf(element);
    if (!n) return false;
    *rect = n->rect;
    return true;
}

bool UiSystem::WindowRect(const GameObject& element, Vec4* rect) const {
    const Node* n = impl_->NodeOf(element);
    if (!n) return false;
    *rect = Bounds(n->toWindow, n->rect);
    return true;
}

bool UiSystem::WindowToLocal(const GameObject& element, Vec2 window, Vec2* local) const {
    const Node* n = impl_->NodeOf(element);
    if (!n || !n->invertible || !Finite(window)) return false;
    *local = n->fromWindow.Point(window);
    return true;
}

bool UiSystem::LocalToWindow(const GameObject& element, Vec2 local, Vec2* window) const {
    const Node* n = impl_->NodeOf(element);
    if (!n) return false;
    *window = n->toWindow.Point(local);
    return true;
}

}  // namespace kv
