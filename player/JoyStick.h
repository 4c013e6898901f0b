#pragma once

#include <functional>
#include <glm/vec3.hpp>
#include <vector>

#include "platform/scene/Behaviour.h"

namespace sunbed {

class Character;

/// Turns touches on the full-screen panel into the player's movement, and flies the camera to show
/// newly unlocked things.
class JoyStick : public Behaviour {
    SUNBED_COMPONENT(JoyStick)
public:
    /// What a camera flight does at its viewpoint.
    using CinematicTurnOn = std::function<void()>;

    static inline Ref<JoyStick> s;  ///< the live joystick

    Ref<Object> pad;                   ///< child 0: the pad image
    Ref<Object> stick;                 ///< child 0 of the pad: the knob
    float maxJoyStickDistance = 0.0f;  ///< the knob's reach from the pad's centre, in pixels
    Ref<Object> player;                ///< the player's object, moved and turned
    Ref<Object> cam;                   ///< the main camera's object
    glm::vec3 moveDirection{0.0f};     ///< unit direction on the ground, or zero
    float moveSpeed = 0.0f;            ///< walking speed, world units per second
    float speedFactor = 1.0f;          ///< what the upgrades multiply the walking speed by
    TaskHandle playerMoveCOR;
    Ref<Character> character;
    glm::vec3 camToPlayerDistance{0.0f};  ///< camera minus player position, taken at creation: a 9:16 framing
    bool oneDrag = false;                 ///< a touch is being tracked
    Ref<Object> joyStickFinger;           ///< the finger hint shown until the first touch
    bool firstTouchDone = false;
    bool cinematicAnimation = false;  ///< a camera flight owns the camera
    Ref<Object> joyStickParent;       ///< the joystick's own object
    Ref<Object> moneyBarParent;       ///< the sibling "Money Bar"
    glm::vec3 moneyBarScale{1.0f};    ///< the money bar's scale at rest, between pulses

    // ----- camera flights
    CinematicTurnOn cinematicTurnOn;                 ///< the current flight's action at its viewpoint
    std::vector<Ref<Object>> cinematicCamPositions;  ///< viewpoint markers, in child order
    Ref<Object> cinematicCamPositionsParent;
    Ref<Object> iceCreamObject;
    Ref<Object> secondZoneObject;
    Ref<Object> serfGivePoint;
    Ref<Object> buffObject;
    Ref<Object> thirdZoneObject;
    Ref<Object> juiceStandObject;

    void Reflect(Reflector& r) override;
    void Create() override;
    void EachFrame() override;

    /// The camera's offset from the player on the present screen.
    glm::vec3 CameraOffset() const;

    /// A touch pressed on the joystick panel: the pad appears under it and the player starts walking.
    void PressHandler(const PointerEvent& event);
    /// The touch moved: the knob follows within its reach and sets the direction.
    void DragHandler(const PointerEvent& event);
    /// The touch was released.
    void ReleaseHandler(const PointerEvent& event);

    /// Ends the current drag: the pad hides and the player stops.
    void FinishDrag();
    void TurnJoyStickVisible(bool state);
    Task PlayerMoveCOR();

    // ----- camera flights; those that show a higher part's things take its action from the caller
    /// Shows the mattress managers' pad with `showPad`.
    void BuyCircleAppear(CinematicTurnOn showPad);
    void IceCreamAppear();
    /// Opens the second zone and shows its surf stations with `showStations`.
    void SecondZoneAppear(CinematicTurnOn showStations);
    /// Shows the surf managers' pad with `showPad`.
    void BuyCircleAppearSefring(CinematicTurnOn showPad);
    void BuffAppear();
    void ThirdZoneAppear();
    void JuiceStandAppear();
    void IceCreamAppearAnimation();
    void SecondZoneAppearAnimation();
    void BuffAppearAnimation();
    void ThirdZoneAppearAnimation();
    void JuiceStandAppearAnimation();
    /// Flies to `camPosition` and runs `action` there: for things that bring their own viewpoint.
    void FlyTo(Ref<Object> camPosition, CinematicTurnOn action);
    /// Flies to `camPosition` with the action already in cinematicTurnOn.
    void CinematicAnimationStart(Ref<Object> camPosition);
    /// Out in 1.5 s, the action, a 2 s hold, back behind the player in 1.5 s.
    Task CinematicAnimationCOR(Ref<Object> camPosition);

private:
    /// The knob's reach in pixels, as large a part of the screen as the pad itself.
    float Reach() const;
    void Fly(int marker, CinematicTurnOn action);
};

}  // namespace sunbed
