// BotAdverts: the bot's advert habit (--bot with --ads): whenever a panel on the screen offers a
// rewarded video, it taps that button, at most once every 15 s of play, as a player who likes free
// floors and upgrades would. It acts only by pressing buttons on the screen.
#pragma once

#include "engine/core/Runtime.h"

namespace engine {
class Button;
}

namespace deepisle {

class BotAdverts : public engine::RuntimeModule {
public:
    static constexpr double kSecondsBetweenVideos = 15.0;

    int Order() const override { return -890; }  // beside the bot, before the game reads the frame
    void BeginFrame() override;

private:
    // On screen (its panel shown, not scaled away) and accepting a tap.
    static bool Offered(const engine::Button* button);
    bool Tap(engine::Button* button);
    double lastTap_ = -1e9;
};

}  // namespace deepisle
