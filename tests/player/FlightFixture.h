#pragma once

// The joystick with its camera flights, built in code: the panel's parts, the camera, seven viewpoint
// markers (marker i at (10 i, 20, 0)) and the five areas that the flights show, inactive.

#include <string>

#include "platform/render/Camera.h"
#include "platform/scene/Scene.h"
#include "player/Character.h"
#include "player/JoyStick.h"

namespace sunbed::test {

inline JoyStick& JoyStickWithFlights(Scene& scene, Character& player) {
    Object& screen = scene.CreateObject("Screen");
    Object& stickObject = scene.CreateObject("JoyStick", &screen);
    scene.CreateObject("Stick", &scene.CreateObject("Pad", &stickObject));
    scene.CreateObject("Money Bar", &screen);
    JoyStick& joyStick = stickObject.Add<JoyStick>();
    Object& cam = scene.CreateObject("Main Camera");
    cam.Add<Camera>();
    cam.SetPosition({0, 10, -10});
    joyStick.cam = &cam;
    joyStick.player = &player.GetObject();
    joyStick.character = &player;
    Object& markers = scene.CreateObject("Cinematic Positions");
    for (int i = 0; i < 7; ++i)
        scene.CreateObject("Marker " + std::to_string(i), &markers).SetPosition({10.0f * static_cast<float>(i), 20, 0});
    joyStick.cinematicCamPositionsParent = &markers;
    for (Ref<Object>* area : {&joyStick.iceCreamObject, &joyStick.secondZoneObject, &joyStick.serfGivePoint,
                              &joyStick.buffObject, &joyStick.thirdZoneObject}) {
        *area = &scene.CreateObject("Area");
        (*area)->SetActive(false);
    }
    return joyStick;
}

}  // namespace sunbed::test
