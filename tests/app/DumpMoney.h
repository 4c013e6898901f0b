#pragma once

// The money of a game, read from its state dump: in the wallet, on its way there, lying on the sand.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <nlohmann/json.hpp>

namespace sunbed::test {

struct DumpMoney {
    int64_t wallet = 0;
    int64_t inFlight = 0;  // taken by the player, still rising or flying to the counter
    int64_t onSand = 0;
    int bricks = 0;
    int cashPiles = 0;

    /// What the save keeps as the wallet: the money on its way there counts as in it.
    int64_t Saved() const { return wallet + inFlight; }
};

inline DumpMoney MoneyOf(const nlohmann::json& dump) {
    DumpMoney money;
    for (const nlohmann::json& object : dump["objects"])
        for (const nlohmann::json& c : object["components"]) {
            const nlohmann::json& f = c["fields"];
            if (c["type"] == "Character") money.wallet = f["money"];
            if (c["type"] == "UI") money.inFlight += f["moneyInTransit"].get<int64_t>();
            if (c["type"] == "MoneyCollector") ++money.cashPiles;
            if (c["type"] != "MoneyCollider") continue;
            ++money.bricks;
            (f["grabbed"].get<bool>() ? money.inFlight : money.onSand) += f["amount"].get<int64_t>();
        }
    return money;
}

/// What the upgrade pads took from the wallet: every level bought at its rung of the ladder, and what
/// lies on each pad towards its next level.
inline int64_t SpentOnUpgrades(const nlohmann::json& dump) {
    int64_t spent = 0;
    for (const nlohmann::json& object : dump["objects"])
        for (const nlohmann::json& c : object["components"]) {
            if (c["type"] != "UpgradePad") continue;
            const nlohmann::json& f = c["fields"];
            const int level = f["level"];
            for (int i = 0; i < level; ++i)
                spent += std::max<int64_t>(
                    1, std::llround(f["basePrice"].get<double>() * std::pow(f["growth"].get<double>(), i)));
            if (level < f["levels"].get<int>()) spent += f["paid"].get<int64_t>();
        }
    return spent;
}

}  // namespace sunbed::test
