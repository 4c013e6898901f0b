#pragma once

#include <cstdint>
#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiPanel.h"
#include "platform/ui/UiText.h"

namespace sunbed {

/// The panel that greets a returning player with what the resort earned meanwhile, and its Collect
/// button, which puts the money into the wallet. What is owed lives in the save (`Save::owed`), so the
/// panel only shows it.
class WelcomeBack : public Behaviour {
    SUNBED_COMPONENT(WelcomeBack)

public:
    static inline Ref<WelcomeBack> s;  ///< the single instance

    Ref<Object> panel;           // the panel group, over the game
    Ref<UiText> awayText;        // "You were away 2 h 5 min"
    Ref<UiText> amountText;      // what the managers earned
    Ref<UiText> capText;         // shown only when the time away was more than what earns
    Ref<UiPanel> collectButton;  // on the panel

    void Reflect(Reflector& r) override;
    void Create() override;

    /// Shows `owed` after `secondsAway`, and says so when the time away was more than what earns.
    void Show(int64_t owed, int64_t secondsAway);
    /// Puts what is owed into the wallet, counting up, and closes the panel.
    void Collect();
    bool Shown() const;

    /// Time away as the panel says it: "45 s", "5 min", "2 h", "2 h 5 min", "3 d 4 h".
    static std::string AwayText(int64_t seconds);
};

}  // namespace sunbed
