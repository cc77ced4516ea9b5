#pragma once
// A train on show in the garage: a copy of the train's template with every
// part that drives, rolls or collides taken off, so it stands still on its
// stand and only looks like the train. While the template is not in the
// game's content, the stand keeps its stand-in shape.

#include <string>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class GarageTrainDisplay : public kv::Component {
public:
    std::string prefab;                   // "trains/Train_0"
    kv::Ref<kv::GameObject> placeholder;  // hidden once the copy shows
    kv::Vec3 position{0, 0, 0};           // of the copy, on the stand
    kv::Vec3 rotation{0, 180, 0};         // Euler degrees; templates face +z
    kv::Ref<kv::GameObject> display;      // the copy, once made (state)

    void ShowDisplay();

protected:
    void OnCreate() override;

private:
    kv::Ref<kv::GameObject> holder_;
};

}  // namespace kovalane
