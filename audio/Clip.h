#pragma once

#include <cstdint>

namespace sunbed {

/// The sounds that the game asks for by name; scene data writes them as their numbers.
enum class Clip : int32_t {
    AmbienceMusic = 0,
    MatFromTable = 1,
    MatOnMatrass = 2,
    MoneyPick = 3,
    BotThrowingMoney = 4,
    MatrassBought = 5,
    ManagerBought = 6,
    LocationBought = 7,
    SpecialPurchased = 8,
    SeveralMoneyPicked = 9,
    LotsOfMoneyPicked = 10,
};

}  // namespace sunbed
