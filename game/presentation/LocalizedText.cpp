/*
 * Looks up a term and writes the result into the Text on the same object. SetTerm and Awake write
 * at once; LateUpdate compares revisions and writes again after a change.
 */
#include "game/presentation/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/locale/Localization.h"

namespace game {

void LocalizedText::SetTerm(const std::string& newTerm, std::vector<std::string> newArgs) {
    term = newTerm;
    args = std::move(newArgs);
    Refresh();
}

void LocalizedText::Refresh() {
    // Noted before the early return, so a missing label or empty term is not retried every frame.
    revision_ = engine::Localization::CurrentRevision();
    auto* label = gameObject().GetComponent<engine::Text>();
    if (!label || term.empty()) return;
    const std::string pattern = engine::Localization::Text(term);
    label->text = args.empty() ? pattern : engine::Localization::Format(pattern, std::span<const std::string>(args));
}

void LocalizedText::Awake() { Refresh(); }

void LocalizedText::LateUpdate() {
    if (revision_ != engine::Localization::CurrentRevision()) Refresh();
}

}  // namespace game
