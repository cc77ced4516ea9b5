#pragma once
// The screen-wide touch listener: a click sound on every touch that lands
// while something clickable is showing, and fonts scaled to the screen width
// when the scene starts.

#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kovalane {

class GUIClickEvent : public kv::Component {
public:
    std::vector<kv::Ref<kv::Image>> _textures;
    std::vector<kv::Ref<kv::Text>> _textGui;
    kv::Ref<kv::Image> _selectedTexture;
    kv::Ref<kv::AudioSource> _audioSource;
    bool manualButtonAdd = false;
    kv::Ref<kv::GameObject> _ref;

    /// The rescaled size of a font of size f on a screen `screenWidth` wide.
    static int ScaledFontSize(int fontSize, int screenWidth);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;
    void Step() override;

private:
    bool AnyImageShowing() const;
};

}  // namespace kovalane
