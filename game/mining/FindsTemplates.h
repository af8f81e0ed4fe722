// FindsTemplates: the named templates of the mine's finds: chests, boxes, trolleys, bundles, the pick
// lying about and the items they release. The balance tables and island recipes name them
// ("ChestWood", "TeleportStone"); each call builds a fresh object tree.
#pragma once

#include "engine/core/Runtime.h"

#include <string>
#include <vector>

namespace game {

class FindsTemplates {
public:
    // The template of that name, or an empty one (logged) when there is none.
    static engine::Template Get(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace game
