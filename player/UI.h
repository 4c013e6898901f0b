#pragma once

#include <cstdint>
#include <glm/vec3.hpp>

#include "money/MoneySink.h"
#include "platform/render/Camera.h"
#include "platform/ui/UiText.h"

namespace sunbed {

class Character;

/// The money counter at the top of the screen and the flight of collected money into it.
class UI : public MoneySink {
    SUNBED_COMPONENT(UI)

public:
    static inline Ref<UI> s;  ///< the live money display

    Ref<UiText> money;           ///< the counter
    Ref<Object> moneyParent;     ///< the money bar: parent of "MoneyPic" and of the flying icons
    Ref<Object> characterTrans;  ///< the player's object
    Ref<Character> character;
    TaskHandle moneyTextChangeCOR;  ///< the running count-up
    Ref<Camera> cam;
    Ref<Object> moneyPicPrefab;   ///< the counter's icon, cloned for every flying icon
    Ref<Object> gainTextPrefab;   ///< an inactive "+N" text on the canvas, cloned where money is taken
    glm::vec3 moneyPicPos{0.0f};  ///< where flying icons end, in screen pixels: the counter's icon now
    int64_t moneyInTransit = 0;   ///< collected money whose icons have not reached the counter yet
    int64_t shownMoney = 0;       ///< the number the counter shows; a count-up goes on from it

    void Reflect(Reflector& r) override;
    void Create() override;

    /// The player collects.
    bool Collects(const Object& other) const override;
    /// Takes a money brick or pile the player touched: it rises to the player, then its money flies to the counter.
    void GainMoney(int64_t number, Object& moneyTrans) override;
    /// Refreshes the counter after the money changed: at once, or counting up.
    void MoneyTextChange(bool instant);
    void MoneyTextChangeInstant();
    void MoneyTextChangeWithTime();

    Task GainMoneyCOR(int64_t number, Ref<Object> moneyTrans);
    /// One icon worth `number` flying from the world point `initialPos` to the counter.
    Task MoneyGoingToUI(int64_t number, glm::vec3 initialPos);
    Task MoneyTextChangeCOR();
    /// "+N" rising and fading from the world point where money worth `number` was taken.
    Task GainTextRiseCOR(int64_t number, glm::vec3 worldPos);

private:
    Character* Player() const;
    void ShowMoney(int64_t value);
};

}  // namespace sunbed
