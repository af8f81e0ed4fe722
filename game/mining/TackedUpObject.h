// TackedUpObject: a tied-up bundle, opened by walking into it like a trolley; it goes once its
// item is out.
#pragma once

#include "game/mining/TrolleysController.h"

namespace game {

class TackedUpObject : public TrolleysController {
public:
    void OpenChestAnimation() override;
};

}  // namespace game
