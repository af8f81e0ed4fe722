// ScreenFader: the full-screen veil of a level (scene singleton). Every level opens from it; the
// voyage, the teleport and the secret-mine entry fade it in and out. It is the deep blue of the
// night sea, never white: a white veil at full strength is a blinding flash on a phone in the dark.
#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Color.h"
#include "engine/ui/Image.h"
#include "game/flow/Singleton.h"
#include "game/presentation/IEnvironmentPanel.h"

namespace game {

class ScreenFader : public Singleton<ScreenFader>, public IEnvironmentPanel {
public:
    static constexpr engine::Color kVeil{0.04f, 0.06f, 0.11f, 1.0f};

    engine::Ref<engine::Image> background;

    void InitPanel() override;

    // To opaque (Fade) or transparent (Unfade); each returns the running fade (empty without a fader).
    static engine::Tween Fade(float duration = 1.0f);
    static engine::Tween Unfade(float duration = 1.0f);

    float Alpha() const;

private:
    engine::Tween FadeTo(float alpha, float duration);
    engine::Tween fade_;
};

}  // namespace game
