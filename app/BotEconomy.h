// BotEconomy: how the bot spends, as a player who means to finish the island would: the pumps still
// to buy on the open floors and the next floor come first; whatever is beyond them goes into the
// pick and the balloon, rung after rung, so the island's money is spent on the island.
#pragma once

namespace deepisle {

class BotEconomy {
public:
    static double PumpCost();
    // The price of the next floor while the island has floors left to buy; 0 once all are open.
    static double NextFloorCost();
    // The money kept back for what the island needs next: the pumps still to buy, and while floors
    // are left the next floor with the pumps it brings.
    static double Reserve(int unboughtPumps);
    // A floor is bought once its pumps can be bought after it, so the new floor never stands idle.
    static bool BuysFloor(double money);
    static constexpr int kPumpsAFloor = 2;
    // Whether a tool rung of this price is bought now.
    static bool BuysTool(double money, double reserve, double cost) { return money - reserve >= cost; }
};

}  // namespace deepisle
