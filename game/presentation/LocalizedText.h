// LocalizedText: keeps one label in the player's language: the text of `term` (with `args` put in
// for {0}, {1}...), set again the moment the language changes. On the label's object, beside its
// Text; checks the language's revision once a frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace game {

class LocalizedText : public engine::Behaviour {
public:
    std::string term;
    std::vector<std::string> args;

    void SetTerm(const std::string& newTerm, std::vector<std::string> newArgs = {});
    // Writes the text now (also done on Awake and whenever the language changes).
    void Refresh();

    void Awake() override;
    void LateUpdate() override;

private:
    int revision_ = -1;
};

}  // namespace game
