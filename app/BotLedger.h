// BotLedger: what one island paid the player and what the player spent on it, for the bot's run
// report. Fed the money once a frame; a rise counts as earned and a fall as spent.
#pragma once

namespace deepisle {

class BotLedger {
public:
    struct Island {
        double earned = 0.0;
        double spent = 0.0;
    };

    void Watch(double money);
    // The tally since the last Close, and a fresh one from here on.
    Island Close();

private:
    Island open_;
    double last_ = 0.0;
    bool seen_ = false;
};

}  // namespace deepisle
