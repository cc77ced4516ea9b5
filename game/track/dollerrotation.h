#pragma once
// A spinning coin icon.

#include "engine/scene/Component.h"

namespace kovalane {

class dollerrotation : public kv::Component {
protected:
    void Step() override;
};

}  // namespace kovalane
