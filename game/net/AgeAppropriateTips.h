// AgeAppropriateTips: the age-rating notice the real-name form's button opens; closes by its button.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace game {

class AgeAppropriateTips : public engine::Behaviour {
public:
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::GameObject> container;

    void Open();
    void Close();
};

}  // namespace game
