#pragma once

// Pick zones, place zones, the player, the mattress registry, the tutorial and the sound manager,
// on top of the catalogue fixture.

#include <string>

#include "../audio/SoundManagerFixture.h"
#include "audio/AudioManager.h"
#include "beach/Matrasses.h"
#include "platform/audio/AudioSystem.h"
#include "player/Character.h"
#include "player/Tutorial.h"
#include "stations/PickZone.h"
#include "stations/PickZoneCollider.h"
#include "stations/PlaceZone.h"
#include "stations/PlaceZoneCollider.h"
#include "tests/catalogue/CatalogueFixture.h"

namespace sunbed::test {

/// A place zone that counts the items that landed in it.
class CountingPlaceZone : public PlaceZone {
    // The override replaces the animation with a counter, so a landing can be checked without any
    // animated parts.
    SUNBED_COMPONENT(CountingPlaceZone)
public:
    int received = 0;
    void PlayReceiveAnimation() override { ++received; }
};

struct StationWorld : CatalogueWorld {
    StationWorld() {
        constants = &Catalogue();
        matrasses = &scene.CreateObject("All Matrasses").Add<Matrasses>();
        Object& tutorialObject = scene.CreateObject("Tutorial");
        tutorial = &tutorialObject.Add<Tutorial>();
        // Both arrows are children of the tutorial object, so switching that object off would hide
        // them whatever their own state.
        tutorial->matrassTutorialArrow = &scene.CreateObject("Matrass Arrow", &tutorialObject);
        tutorial->pickZoneTutorialArrow = &scene.CreateObject("PickZone Arrow", &tutorialObject);
        Sounds();
    }

    /// A pick zone whose floor is `floor` (x by z), with its trigger as the child "Trigger".
    PickZone& PickZoneAt(const std::string& name, int32_t type, int32_t maxItems, glm::vec2 floor,
                         const glm::vec3& position = glm::vec3(0.0f)) {
        Object& o = scene.CreateObject(name, resort);
        o.SetPosition(position);
        PickZone& zone = o.Add<PickZone>();
        zone.zoneType = type;
        zone.maxNumberOfItems = maxItems;
        Object& size = scene.CreateObject("PickUpZone Size", &o);
        // The floor's second component is its depth along z: a floor of {2, 2} gives a slab 2 by
        // 0.125 by 2.
        size.Add<MeshHolder>().mesh = Box({floor.x, 0.125f, floor.y});
        size.Add<MeshRenderer>();
        scene.CreateObject("PickZone Objects", &o);
        Object& trigger = scene.CreateObject("Trigger", &o);
        BoxVolume& box = trigger.Add<BoxVolume>();
        box.isTrigger = true;
        // The trigger covers the same x and z extent as the floor but is 2 high, so that it
        // reaches a body standing on it.
        box.size = {floor.x, 2.0f, floor.y};
        trigger.Add<PickZoneCollider>();
        return zone;
    }

    /// A place zone taking `types` in `quantities`, with its landing point, floor marker and trigger.
    CountingPlaceZone& PlaceZoneAt(const std::string& name, std::vector<int32_t> types, std::vector<int32_t> quantities,
                                   const glm::vec3& position = glm::vec3(0.0f)) {
        Object& o = scene.CreateObject(name, resort);
        o.SetPosition(position);
        CountingPlaceZone& zone = o.Add<CountingPlaceZone>();
        // The two vectors are parallel: entry i of the quantities belongs to entry i of the types,
        // so a caller passes the same number of both.
        zone.acceptedItemTypes = std::move(types);
        zone.acceptedItemQuantity = std::move(quantities);
        zone.deliveryPoint = &scene.CreateObject("Where to place", &o);
        // The landing point is half a unit above the zone's origin, in the zone's own space, and
        // moves with the zone.
        zone.deliveryPoint->SetLocalPosition({0, 0.5f, 0});
        zone.underAnimations = &scene.CreateObject("Bottom Round", &o);
        scene.CreateObject("Items Needed Canvas", &o);
        Object& trigger = scene.CreateObject("PlaceZone Collider", &o);
        BoxVolume& box = trigger.Add<BoxVolume>();
        box.isTrigger = true;
        box.size = {2.0f, 2.0f, 2.0f};
        trigger.Add<PlaceZoneCollider>();
        return zone;
    }

    /// The player: a kinematic capsule named "Character" with its animation flags and a holder on its back.
    Character& Player(const glm::vec3& position = {0, 0, -10}) {
        Object& o = scene.CreateObject("Character");
        o.SetPosition(position);
        // A kinematic body is placed by code and is not pushed about by forces or gravity.
        o.Add<PhysicsBody>().kinematic = true;
        // The centre is raised by 1 so that the object's position is at the feet rather than in
        // the middle of the capsule.
        o.Add<CapsuleVolume>().centre = {0, 1, 0};
        o.Add<Animator>().flags = {{"IsWalking"}, {"IsRunning"}, {"Victory"}};
        Character& c = o.Add<Character>();
        Object& back = scene.CreateObject("Back", &o);
        back.SetLocalPosition({0, 1, -0.5f});
        // Carried items hang from this holder, one unit up and half a unit behind the player's
        // origin.
        c.pickedObjectsParent = &back;
        return c;
    }

    static PickZoneCollider& TriggerOf(PickZone& zone) {
        // Nothing is checked on the way: the zone needs a child named "Trigger" with the collider
        // on it, as PickZoneAt builds it.
        return *zone.GetObject().Find("Trigger")->Get<PickZoneCollider>();
    }
    static PlaceZoneCollider& TriggerOf(PlaceZone& zone) {
        // The same holds here for a child named "PlaceZone Collider", which PlaceZoneAt adds.
        return *zone.GetObject().Find("PlaceZone Collider")->Get<PlaceZoneCollider>();
    }

    /// How many plays of this clip have started so far (each clip lasts longer than any test).
    int Plays(const std::string& clip) const {
        int plays = 0;
        // One time is taken for the whole count, so that the sources are compared at the same
        // moment.
        const double now = scene.System<AudioSystem>()->Now();
        for (const auto& child : soundSources->Children())
            for (const AudioVoice& v : child->Get<AudioSource>()->VoicesAt(now))
                if (v.clip && v.clip->Name() == clip) ++plays;
        return plays;
    }

    // These are borrowed pointers into the scene; the constructor sets them, soundSources by way
    // of Sounds.
    Constants* constants = nullptr;
    Matrasses* matrasses = nullptr;
    Tutorial* tutorial = nullptr;
    Object* soundSources = nullptr;

private:
    void Sounds() {
        soundSources = &AddSoundManager(scene, {Clip::AmbienceMusic, Clip::MatFromTable, Clip::MatOnMatrass},
                                        [](Clip clip) -> std::string {
                                            return clip == Clip::MatFromTable   ? "MatFromTable"
                                                   : clip == Clip::MatOnMatrass ? "MatOnMatrass"
                                                                                : "Music";
                                        });
    }
};

}  // namespace sunbed::test
