#pragma once
// A page without a controller of its own (a placeholder such as the gift
// page): its back button and the back key open `backPage`.

#include <string>

#include "engine/scene/Component.h"

namespace kovalane {

class PageBackLink : public kv::Component {
public:
    int backPage = 0;
    void OnClick(std::string click);
};

}  // namespace kovalane
