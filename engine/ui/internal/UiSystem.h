#pragma once
// The interface's one system: lays out every enabled canvas for the window,
// turns fingers into presses, clicks and drags on elements, glides scroll
// views, and hands the renderer a flat draw list. The game reaches the
// current one through the Ui façade; the scenario runner drives elements by
// name through Press, Release, Click, Drag and SetSliderValue.
//
// Coordinates: elements are laid out in reference pixels (1280x800, origin
// bottom left); pointer events and the draw list are in window pixels, origin
// bottom left. A point "in reference pixels" given to Drag is the 1280x800
// screen stretched over the window, so (640, 400) is always its centre.

#include <memory>
#include <string>

#include "engine/core/Forward.h"
#include "engine/core/Math.h"
#include "engine/ui/PointerEvent.h"
#include "engine/ui/UiDrawList.h"

namespace kv {

class UiSystem {
public:
    /// Works on the given world, or on whichever world is current when null.
    explicit UiSystem(World* world = nullptr);
    ~UiSystem();
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // --- per frame, from the engine loop ---
    /// Sets the window size and lays everything out for it.
    void Layout(int windowWidth, int windowHeight);
    /// For a frame that no finger or wheel reaches: sets the window size and
    /// does what a layout does to the elements themselves (sliders kept in
    /// range and showing their value), without laying anything out. Every
    /// entry point that needs geometry lays out for itself.
    void SettleWithoutLayout(int windowWidth, int windowHeight);
    /// Clears the list, then fills it back to front: canvases by sort order.
    void BuildDrawList(UiDrawList& out);
    /// The same for a window of this size, laid out once for both.
    void BuildDrawList(UiDrawList& out, int windowWidth, int windowHeight);
    /// A finger from the input module.
    void HandlePointer(const PointerEvent& event);
    /// Mouse wheel notches at a window point (y > 0 up, x > 0 right): the scroll
    /// view under it takes them. False when none did.
    bool HandleWheel(Vec2 windowPosition, Vec2 notches);
    /// Scroll glides, and releases presses whose element stopped being touchable.
    void Step(double unscaledDelta);

    // --- by name, for the scenario runner (and tests) ---
    // These act on the element through the same path a finger takes, even when
    // it is scrolled out of view. An inactive element, or one whose canvas is
    // disabled, receives nothing: they return false with why = "not clickable".
    bool Press(GameObject& element, std::string* why = nullptr);
    /// Lifts the finger that Press (or Drag) put down on the element.
    bool Release(GameObject& element, std::string* why = nullptr);
    /// Press and release; false also when the button's command reached nobody.
    bool Click(GameObject& element, std::string* why = nullptr);
    /// Puts a finger down on the element (a slider's handle, else its centre),
    /// unless one is already there, and moves it to the point. The finger stays
    /// down, as a thumb resting on a slider does: Release lifts it.
    bool Drag(GameObject& element, Vec2 toReferencePixels, std::string* why = nullptr);
    /// Sets a slider as a finger would: clamped to its range, change hooks called.
    bool SetSliderValue(GameObject& element, float value, std::string* why = nullptr);

    // --- queries ---
    /// The topmost touchable element under a window point, or nullptr.
    GameObject* HitTest(Vec2 windowPosition);
    /// Active, under enabled canvases only: what a finger could reach.
    bool IsClickable(const GameObject& element);
    Vec2 ReferenceToWindow(Vec2 referencePixels) const;
    int windowWidth() const;
    int windowHeight() const;
    /// Fingers currently down (input's and the scenario's).
    int PointersDown() const;

    // Geometry of the latest layout; false for an element that was not laid out.
    /// The element's rectangle in its own space (the pivot is the origin).
    bool LocalRect(const GameObject& element, Vec4* rect) const;
    /// Bounds of the element in window pixels (x, y, width, height).
    bool WindowRect(const GameObject& element, Vec4* rect) const;
    bool WindowToLocal(const GameObject& element, Vec2 window, Vec2* local) const;
    bool LocalToWindow(const GameObject& element, Vec2 local, Vec2* window) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace kv
