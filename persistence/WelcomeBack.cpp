/*
 * Fills and opens the panel with the figures it is given, and on Collect moves the amount from the
 * save to the character. Show writes texts only, so the sum paid is read from the save at the
 * press, not from what was displayed. Panel parts that are not set are skipped.
 */
#include "persistence/WelcomeBack.h"

#include <algorithm>

#include "managers/AwayEarnings.h"
#include "money/MoneyText.h"
#include "persistence/Save.h"
#include "player/Character.h"

namespace sunbed {

void WelcomeBack::Reflect(Reflector& r) {
    r.Field("panel", panel);
    r.Field("awayText", awayText);
    r.Field("amountText", amountText);
    r.Field("capText", capText);
    r.Field("collectButton", collectButton);
}

void WelcomeBack::Create() {
    if (!ClaimSlot(s, *this)) return;
    if (UiPanel* button = collectButton.get())
        button->onPress.Listen(*this, [this](const PointerEvent&) { Collect(); });
}

void WelcomeBack::Show(int64_t owed, int64_t secondsAway) {
    if (awayText) awayText->SetText("You were away " + AwayText(secondsAway));
    if (amountText) amountText->SetText("Your managers earned " + MoneyText(owed));
    if (UiText* cap = capText.get()) {
        // The panel tells the real time away, so a longer absence than what pays needs saying.
        const AwayEarnings* earnings = AwayEarnings::s.get();
        // With no AwayEarnings the limit equals the time away, so the cap text stays hidden.
        const auto most = earnings ? static_cast<int64_t>(earnings->mostSecondsAway) : secondsAway;
        if (secondsAway > most) cap->SetText("Managers work " + AwayText(most) + " at most while you are away");
        cap->GetObject().SetActive(secondsAway > most);
    }
    if (panel) panel->SetActive(true);
}

void WelcomeBack::Collect() {
    if (panel) panel->SetActive(false);
    Save* save = Save::s.get();
    // A second press finds 0 owed and ends here, having only hidden the panel.
    if (!save || save->owed <= 0) return;
    const int64_t owed = save->owed;
    save->owed = 0;
    if (Character::s) Character::s->Money(owed);
    // Collected once: a launch after this finds nothing owed.
    save->SaveAll(SaveStore::Wait::No);
}

bool WelcomeBack::Shown() const { return panel && panel->ActiveInHierarchy(); }

std::string WelcomeBack::AwayText(int64_t seconds) {
    // Each division drops its remainder: 7500 s is 125 min and 2 h, which reads "2 h 5 min";
    // 273600 s is 76 h and 3 days, "3 d 4 h". A negative time falls through to "0 s".
    const int64_t minutes = seconds / 60, hours = minutes / 60, days = hours / 24;
    if (days > 0) return std::to_string(days) + " d " + std::to_string(hours % 24) + " h";
    if (hours > 0)
        return std::to_string(hours) + " h" + (minutes % 60 ? " " + std::to_string(minutes % 60) + " min" : "");
    if (minutes > 0) return std::to_string(minutes) + " min";
    return std::to_string(std::max<int64_t>(0, seconds)) + " s";
}

}  // namespace sunbed
