// Substitution: one small change a cohort's variant makes at start-up (authored data, read from
// content/settings/ab_versions.json). Each kind is its own class; Execute runs on the main loop
// while the level scene starts.
#pragma once

namespace game {

class Substitution {
public:
    virtual ~Substitution() = default;
    virtual void Execute() = 0;
};

}  // namespace game
