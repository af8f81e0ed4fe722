// BotEconomy: how the bot spends on tools, as a player who means to finish the island would. The
// first rungs of the pick and the balloon (two more each island) are bought as soon as the pumps
// of the open floors are paid for: they speed the island up. Past them the next floor with the
// pumps it brings comes first, and whatever is beyond goes into the tools rung after rung, so the
// island's money is spent on the island and never leaves the next floor out of reach.
#pragma once

namespace deepisle {

class BotEconomy {
public:
    static double PumpCost();
    // The price of the next floor while the island has floors left to buy; 0 once all are open.
    static double NextFloorCost();
    // Whether a tool rung of this price is bought now, the tool being at `level`.
    static bool BuysTool(double money, int level, double cost, int unboughtPumps);
    static constexpr int kPumpsAFloor = 2;

private:
    static int EagerLevels();
};

}  // namespace deepisle
