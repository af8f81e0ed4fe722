// AB1: a cohort substitution that switches the connectivity watch.
#pragma once

#include "game/flow/ABSettings.h"
#include "game/flow/Substitution.h"

namespace game {

class AB1 : public Substitution {
public:
    bool IsCheckInternetConnection = false;
    void Execute() override { ABSettings::IsCheckInternetConnection(IsCheckInternetConnection); }
};

}  // namespace game
