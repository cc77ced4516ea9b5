#pragma once
// The rate pop-up: invites the player to rate the game. Its close button only
// appears five seconds after the pop-up was first shown.

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace kovalane {

class rate : public kv::Component {
public:
    kv::Ref<kv::GameObject> closebtn;

    void closebtnac();
    void callRate();
    void callrateclose();
    /// The pop-up's buttons send the name of the action they ask for.
    void OnClick(std::string click);

protected:
    void OnStart() override;
};

}  // namespace kovalane
