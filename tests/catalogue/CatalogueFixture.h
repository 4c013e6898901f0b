#pragma once

// A small resort built in code: a catalogue with item templates, run headless at a fixed step.
// Objects made between the fixture's construction and Start() are created together, as a scene file's.

#include <memory>
#include <string>
#include <vector>

#include "catalogue/Constants.h"
#include "catalogue/Item.h"
#include "catalogue/ItemType.h"
#include "platform/animation/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/physics/Physics.h"
#include "platform/ui/Ui.h"

namespace sunbed::test {

constexpr double kStep = 1.0 / 60.0;

/// The catalogue's item types in these fixtures.
enum FixtureItem : int32_t { kMat = ItemType::kMat, kBoxed = 1, kSerf = ItemType::kSerf, kCone = 3 };

struct CatalogueWorld {
    CatalogueWorld() {
        InstallUi(scene, registry);
        InstallAnimation(scene, registry);
        InstallAudio(scene, registry, "");
        InstallPhysics(scene, registry);
        scene.BeginLoad();
        resort = &scene.CreateObject("Resort");
    }

    /// Ends the load: every object made so far is created, in order.
    void Start() { scene.EndLoad(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(kStep);
    }
    /// Runs frames until the one with this index has run.
    void RunTo(int64_t frame) {
        while (scene.clock.frame < frame) scene.Frame(kStep);
    }

    static std::shared_ptr<Mesh> Box(const glm::vec3& size, const std::string& name = "box") {
        auto mesh = Mesh::Make(MeshShape::Box, size);
        mesh->name = name;
        return mesh;
    }

    /// An item template whose mesh and collision box have different sizes, so a test sees which was measured.
    Object& ItemTemplate(const std::string& name, const glm::vec3& meshSize, const glm::vec3& boxSize) {
        Object& o = scene.CreateTemplate(name);
        o.Add<Item>();
        o.Add<MeshHolder>().mesh = Box(meshSize);
        o.Add<MeshRenderer>();
        o.Add<BoxVolume>().size = boxSize;
        return o;
    }

    /// The catalogue under "Resort": a mat, a box-measured item, a surf board and a cone, and five
    /// surf board meshes of which only the first four should ever be used.
    Constants& Catalogue(const std::string& name = "Constants") {
        Object& o = scene.CreateObject(name, resort);
        Constants& c = o.Add<Constants>();
        c.itemPrefabs = {&ItemTemplate("Item Mat", kMatSize, {2, 2, 2}),
                         &ItemTemplate("Item Boxed", {1, 1, 1}, kBoxedSize),
                         &ItemTemplate("Item Serf", kSerfSize, {2, 2, 2}),
                         &ItemTemplate("Item Cone", {0.5f, 0.5f, 0.5f}, {2, 2, 2})};
        c.itemSpritesForUI = {Sprite::Mat, Sprite::Square, Sprite::SurfBoard, Sprite::IceCream};
        for (int i = 0; i < 5; ++i) c.serfMeshes.push_back(Box(kSerfSize, "serf " + std::to_string(i)));
        return c;
    }

    static constexpr glm::vec3 kMatSize{1.0f, 0.25f, 0.5f};
    static constexpr glm::vec3 kBoxedSize{0.5f, 0.75f, 0.25f};
    static constexpr glm::vec3 kSerfSize{0.5f, 0.125f, 2.0f};

    Scene scene;
    ComponentRegistry registry;
    Object* resort = nullptr;
};

}  // namespace sunbed::test
