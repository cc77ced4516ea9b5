#pragma once
// The dark pill behind the driving screen's floating messages ("+250
// coins", "Go Ahead for Next Station"): it is shown while the message has
// words, sized to them, and follows the message as it rises. A message that
// rises towards the speed box fades out, with its pill, before it reaches
// the box, so the speed is never covered.
//
// It only reads the message and paints the pill and the message's opacity:
// what the message says and how it moves stay the run controller's.

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace kovalane {

class FloatingMessageBacking : public kv::Component {
public:
    kv::Ref<kv::Text> message;
    /// What the message must never lie over (the speed box).
    kv::Ref<kv::RectTransform> ceiling;
    /// Room round the words, reference pixels.
    float padding = 28;
    /// How far below the ceiling the fade is complete, and over how far it runs.
    float clearance = 10;
    float fadeDistance = 40;

    /// 1 while the message's top is clear of the ceiling by the fade distance,
    /// 0 from `clearance` below it; between, a straight blend.
    static float Opacity(float messageTop, float ceilingBottom, float clearance,
                         float fadeDistance);
    /// The pill's width for a line of text: the words' estimated width and the padding.
    static float WidthFor(const std::string& words, int fontSize, float padding);

protected:
    void OnStart() override;
    void LateStep() override;

private:
    float baseAlpha_ = 1;  // the pill's own opacity, as the scene gives it
};

}  // namespace kovalane
