#pragma once

#include <glm/vec2.hpp>
#include <string>
#include <vector>

#include "platform/scene/Behaviour.h"
#include "platform/ui/UiText.h"

namespace sunbed {

class PurchasePad;

/// Once the tutorial is done, points at the next pad to go to: the cheapest still to pay among the
/// pads shown that take the player now (ties: the nearest). An arrow over it while it is on screen,
/// at the screen's edge pointing its way while it is not, and its name and price under the money bar.
/// Nothing while the player stands on a pad, when nothing is left to buy, or with the setting off.
class NextGoal : public Behaviour {
    SUNBED_COMPONENT(NextGoal)

public:
    Ref<Object> pointer;         // a screen-space arrow pointing along its local +y
    Ref<UiText> label;           // the goal's name and price
    float edgeMargin = 48.0f;    // between the arrow at the edge and the screen's border, in canvas units
    float heightOverPad = 2.6f;  // world units above the pad, clear of its price

    Ref<PurchasePad> goal;
    bool pointerOn = true;  // the player's switch in the settings menu
    bool shown = false;
    bool onScreen = false;        // the arrow stands over the pad, not at the edge
    glm::vec2 pointerAt{0.0f};    // the arrow's screen position, in pixels
    float pointerDegrees = 0.0f;  // its turn from pointing up, counter-clockwise

    void Reflect(Reflector& r) override;
    void FirstFrame() override;
    void EachFrame() override;

    /// The pad the rule picks now, or null.
    PurchasePad* ChooseGoal() const;
    /// What the label calls a pad.
    static std::string GoalName(const PurchasePad& pad);

private:
    bool TutorialDone() const;
    bool PlayerOnAPad() const;
    void Place(const PurchasePad& pad);
    void Show(bool show);

    std::vector<Ref<PurchasePad>> pads_;  // every pad, found once: the scene makes them all at load
};

}  // namespace sunbed
