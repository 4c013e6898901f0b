/*
 * Finds and removes visitors in a queue by object identity, not by any value they hold.
 */
#include "beach/LineManager.h"

#include <algorithm>

#include "beach/Bot.h"

namespace sunbed {

void LineManager::Reflect(Reflector& r) {
    r.State("postions", postions);
    r.State("bots", bots);
    r.State("initialPosition", initialPosition);
    r.State("boxSize", boxSize);
}

int LineManager::IndexOf(const Bot& bot) const {
    for (size_t i = 0; i < bots.size(); ++i)
        if (bots[i].get() == &bot) return static_cast<int>(i);
    return -1;
}

bool LineManager::Contains(const Bot& bot) const { return IndexOf(bot) >= 0; }

// Only `bots` shrinks here; `postions` keeps its length, so the caller must bring the two back in
// step.
void LineManager::Remove(const Bot& bot) {
    std::erase_if(bots, [&bot](const Ref<Bot>& b) { return b.get() == &bot; });
}

}  // namespace sunbed
