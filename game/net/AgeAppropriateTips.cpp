/*
 * Shows and hides the notice by switching its container; an unset container is ignored.
 */
#include "game/net/AgeAppropriateTips.h"

namespace game {

void AgeAppropriateTips::Open() {
    if (auto* c = container.Get()) c->SetActive(true);
}

void AgeAppropriateTips::Close() {
    if (auto* c = container.Get()) c->SetActive(false);
}

}  // namespace game
