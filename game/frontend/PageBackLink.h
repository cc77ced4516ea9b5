#pragma once
// A page without a controller of its own (a placeholder such as the gift
// page): its back button and the back key open `backPage`.

#include <string>

#include "engine/core/Forward.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class PageBackLink : public kv::Component {
public:
    int backPage = 0;
    /// Back leads to the page this one was opened from, not to `backPage`.
    bool backToOpener = false;
    /// The page's coin badge, read each time the page is shown.
    kv::Ref<kv::Text> coins;
    void OnClick(std::string click);

protected:
    void OnEnable() override;
};

}  // namespace kovalane
