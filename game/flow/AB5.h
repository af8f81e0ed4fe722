// AB5: a cohort substitution that changes nothing (a cohort that plays the scene as authored).
#pragma once

#include "game/flow/Substitution.h"

namespace game {

class AB5 : public Substitution {
public:
    void Execute() override {}
};

}  // namespace game
