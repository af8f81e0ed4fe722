// AB3: a cohort substitution that switches sound at scene start (and the sound button).
#pragma once

#include "game/flow/ABSettings.h"
#include "game/flow/Substitution.h"

namespace game {

class AB3 : public Substitution {
public:
    bool isSounds = false;
    void Execute() override { ABSettings::IsSound(isSounds); }
};

}  // namespace game
