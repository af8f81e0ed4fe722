// Stands in for a recipe section no game area builds yet: keeps the section's JSON on an object
// named after it, so later areas (and tests) can read what the recipe authored. Built by IslandBuilder.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/json/Json.h"

#include <string>

namespace game {

class RecipePlaceholder : public engine::Behaviour {
public:
    std::string section;
    engine::json::Json data;
};

}  // namespace game
