// IslandPlateText: the text element on the island's plate ("Island 3"). The renderer draws `text`.
#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

class IslandPlateText : public engine::Component {
public:
    std::string text;
};

}  // namespace game
