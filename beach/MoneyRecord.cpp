/*
 * Appends one sample to both lists after each wait, so entries with the same index belong
 * together.
 */
#include "beach/MoneyRecord.h"

#include "beach/Visitors.h"
#include "player/Character.h"

namespace sunbed {

void MoneyRecord::Reflect(Reflector& r) {
    r.Field("everySeconds", everySeconds, 1.0, 86400.0);
    r.State("wallet", wallet);
    r.State("earned", earned);
}

void MoneyRecord::FirstFrame() { StartTask(RecordCOR()); }

Task MoneyRecord::RecordCOR() {
    for (;;) {
        co_await WaitSeconds(everySeconds);
        // A missing source is written as 0, which keeps both lists equally long.
        wallet.push_back(Character::s ? Character::s->money : 0);
        earned.push_back(Visitors::s ? Visitors::s->moneyThrown : 0);
    }
}

}  // namespace sunbed
