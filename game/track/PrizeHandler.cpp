/*
 * Fills in the prize card when it starts: the selected train's index picks the colour for the
 * player image, and the path index picks the amount written to the Text on this same object.
 */
#include "game/track/PrizeHandler.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/core/GlobalVariables.h"

namespace kovalane {

void PrizeHandler::OnStart() {
    const int train = GlobalVariables::i_CurrentTrainSelected;
    // An index outside its list changes nothing: with three colours, train 3 leaves the image as
    // it was.
    if (kv::Image* image = player.get())
        if (train >= 0 && train < static_cast<int>(trainsTexture.size()))
            image->color = trainsTexture[train];
    if (kv::Text* text = GetComponent<kv::Text>()) {
        const GameManager* profile = GameManager::Instance();
        const int tier = GameManager::pathIndex;
        if (profile && tier >= 0 && tier < static_cast<int>(profile->Prize.size()))
            text->text = std::to_string(profile->Prize[tier]);
    }
}

KV_REGISTER_COMPONENT(PrizeHandler) {
    t.Field("player", &PrizeHandler::player);
    t.Field("trainsTexture", &PrizeHandler::trainsTexture);
}

}  // namespace kovalane
