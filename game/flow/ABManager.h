// ABManager: applies the variant of the player's cohort when its level scene starts (a scene
// singleton, before the sounds and panels read the flags), and remembers in the store which
// cohort it applied and which app version ran.
#pragma once

#include <string>
#include <vector>

#include "game/flow/ABVersion.h"
#include "game/flow/Singleton.h"

namespace game {

class ABManager : public Singleton<ABManager> {
public:
    std::vector<ABVersion> ABVersions;

    // Before the sound components (-20) read the flags at their Awake.
    int ExecutionOrder() const override { return -40; }
    void Awake() override;

private:
    void TakeAfresh();
    void ReApply(const std::string& cohort);
    ABVersion* Find(const std::string& cohort);
};

}  // namespace game
