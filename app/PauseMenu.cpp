#include "app/PauseMenu.h"

#include "game/presentation/PausePanel.h"

namespace deepisle {

void PauseMenu::Back() {
    if (auto* panel = game::PausePanel::Instance()) panel->Back();
}

bool PauseMenu::IsOpen() const {
    const auto* panel = game::PausePanel::Instance();
    return panel && panel->IsOpen();
}

}  // namespace deepisle
