/*
 * Stateless helpers that put a signal aspect into words and switch shape and label objects on or
 * off. Only Enabled looks at the player's setting, so callers test it before showing anything; a
 * reference that resolves to null is skipped.
 */
#include "game/track/TrainSignalAid.h"

#include "engine/scene/GameObject.h"
#include "engine/services/ServicesConfig.h"
#include "engine/ui/Text.h"

namespace kovalane {

bool TrainSignalAid::Enabled() {
    return kv::ServicesConfig::Current().signalShapes;
}

std::string TrainSignalAid::Words(e_TRAIN_SIGNAL aspect) {
    switch (aspect) {
        case e_TRAIN_SIGNAL::Red:
            return "Red signal: stop";
        case e_TRAIN_SIGNAL::Yellow:
            return "Yellow signal: caution";
        case e_TRAIN_SIGNAL::Green:
            return "Green signal: go";
    }
    return "";
}

void TrainSignalAid::SetActive(const kv::Ref<kv::GameObject>& object, bool on) {
    if (kv::GameObject* o = object.get()) o->SetActive(on);
}

void TrainSignalAid::ShowWords(const kv::Ref<kv::GameObject>& label, const std::string& text) {
    kv::GameObject* o = label.get();
    if (!o) return;
    if (!text.empty())
        if (kv::Text* t = o->GetComponentInChildren<kv::Text>(true)) t->text = text;
    // Comes after the text is written, so a label being shown never appears with its previous
    // wording.
    o->SetActive(!text.empty());
}

}  // namespace kovalane
