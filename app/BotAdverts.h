// BotAdverts: the bot's advert habit. An advert that opens over the play (the window build's
// interstitial or rewarded-video panel) is closed or watched to the end as a player would, else
// play would stay paused under it for good. With --ads, whenever a panel on the screen offers a
// rewarded video, it also taps that button, at most once every 15 s of play, as a player who likes
// free floors and upgrades would. It acts only by pressing buttons on the screen.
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
    // Taps the panels' rewarded videos too (--ads).
    void SetTapsVideos(bool taps) { tapsVideos_ = taps; }

private:
    // Presses the open advert's way on: Watch on a video, Close on anything else. True while one is up.
    bool AnswerOpenAdvert();
    // On screen (its panel shown, not scaled away) and accepting a tap.
    static bool Offered(const engine::Button* button);
    bool Tap(engine::Button* button);
    double lastTap_ = -1e9;
    bool tapsVideos_ = false;
};

}  // namespace deepisle
