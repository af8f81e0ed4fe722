// ShadowMineController: the see-through shade laid over a secret floor's picture (a UI image). The
// authoring step fills it with a fully transparent colour of its canvas's size; at run time it only
// keeps its image.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

namespace game {

class ShadowMineController : public engine::Behaviour {
public:
    engine::Ref<engine::Image> rawImage;

    // The authoring step: the image becomes fully transparent over the canvas's whole size.
    void FillTransparent();
};

}  // namespace game
