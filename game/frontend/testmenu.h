#pragma once
// A developer's panel that asks for adverts directly.

#include "engine/scene/Component.h"

namespace kovalane {

class testmenu : public kv::Component {
public:
    void Showmainad();
    void showrewardad();

protected:
    void OnStart() override;
};

}  // namespace kovalane
