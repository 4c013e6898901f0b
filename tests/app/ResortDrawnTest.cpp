// What the shipped resort draws, read from the draw list the renderer would send to the GPU.

#include <gtest/gtest.h>

#include <algorithm>
#include <glm/geometric.hpp>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ResortRun.h"
#include "app/autopilot/Autopilot.h"
#include "app/render/DrawList.h"
#include "beach/NewZonesManager.h"
#include "catalogue/Figure.h"
#include "catalogue/Item.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderingSystem.h"
#include "platform/render/SkinnedRenderer.h"
#include "player/Character.h"
#include "player/JoyStick.h"
#include "stations/PlaceZone.h"

namespace sunbed::test {
namespace {

struct ResortDrawn : ::testing::Test {
    ResortRun run;
    DrawList list;

    void Draw() { BuildDrawList(*run.GetScene().System<RenderingSystem>(), *Camera::Main(run.GetScene()), list); }

    /// The world box around every instance drawn with `renderer`'s placement, or an empty box.
    Bounds DrawnBounds(const Renderer& renderer) const {
        const glm::mat4 model = renderer.GetObject().LocalToWorld();
        Bounds out{};
        bool any = false;
        for (const std::vector<MeshBatch>* batches : {&list.opaque, &list.transparent})
            for (const MeshBatch& b : *batches)
                for (uint32_t i = b.firstInstance; i < b.firstInstance + b.instanceCount; ++i) {
                    if (list.instances[i].model != model) continue;
                    for (const SubMesh& sub : b.mesh->SubMeshes())
                        if (sub.firstIndex == b.firstIndex) {
                            const Bounds s = sub.bounds.Transformed(model);
                            out = any ? Bounds{glm::min(out.min, s.min), glm::max(out.max, s.max)} : s;
                            any = true;
                        }
                }
        return out;
    }
};

TEST_F(ResortDrawn, EachMatOnTheTableIsDrawnLyingWithItsItemsSizeOnTheTableTop) {
    run.Seconds(6);
    Draw();
    const Object& holder = run.At("/Mat Table/PickZone Objects");
    const float tableTop = run.At("/Mat Table/PickUpZone Size").Get<MeshRenderer>()->WorldBounds().max.y;
    ASSERT_EQ(holder.ChildCount(), 6u);
    for (size_t i = 0; i < holder.ChildCount(); ++i) {
        const Object& mat = *holder.Child(i);
        const Item& item = *mat.Get<Item>();
        const Bounds drawn = DrawnBounds(*mat.Get<MeshRenderer>());
        const glm::vec3 size = drawn.Size();
        EXPECT_NEAR(size.x, item.width, 1e-3f) << "mat " << i;
        EXPECT_NEAR(size.y, item.height, 1e-3f) << "mat " << i << " is drawn " << size.y << " thick";
        EXPECT_NEAR(size.z, item.depth, 1e-3f) << "mat " << i;
        EXPECT_NEAR(drawn.min.y, tableTop, 1e-3f) << "mat " << i << " does not lie on the table";
    }
}

// The player itself, a figure walking about, or what one carries, also while it flies from the carrier's stack
// into a place zone (an item under a place zone is one in that flight: it is gone once it lands).
bool OnAFigure(const Object& o) {
    for (const Object* at = &o; at; at = at->Parent())
        if (FigureOf(*at) != Figure::kNone || (at != &o && o.Get<Item>() && at->Get<PlaceZone>())) return true;
    return false;
}

// The whole player hidden means every point of its body behind something drawn opaque. Boxes round
// what is drawn are larger than the shapes, so a point counts as hidden more often than it is.
struct AutopilotRoute : ::testing::TestWithParam<uint32_t> {
    ResortRun run{GetParam()};
};

TEST_P(AutopilotRoute, AlongTheAutopilotsRouteOfAnHourThePlayerIsNeverFullyHidden) {
    Autopilot autopilot(run.GetScene());
    const RenderingSystem& rendering = *run.GetScene().System<RenderingSystem>();
    const Object& player = Character::s->GetObject();
    std::map<std::string, int> hiders;
    int looked = 0;
    for (int frame = 0; frame < 60 * 60 * 60; ++frame) {
        autopilot.Steer();
        run.Frames(1);
        if (frame % 15) continue;
        const Camera& camera = *Camera::Main(run.GetScene());
        const glm::vec3 eye = camera.GetObject().Position();
        const glm::vec4 clip = camera.ProjectionMatrix() * camera.ViewMatrix() * glm::vec4(player.Position(), 1);
        if (clip.w <= 0 || std::abs(clip.x) > clip.w || std::abs(clip.y) > clip.w) continue;  // a flight away
        ++looked;
        std::vector<glm::vec3> points;
        for (float h : {0.3f, 0.9f, 1.5f})
            for (float side : {-0.25f, 0.0f, 0.25f}) points.push_back(player.Position() + glm::vec3(side, h, 0));
        std::vector<std::string> blockers(points.size());
        rendering.renderers.ForEach([&](const Renderer& r) {
            // Figures and what they carry walk through the player; only scenery is asked to step aside.
            if (OnAFigure(r.GetObject()) || dynamic_cast<const SkinnedRenderer*>(&r)) return;
            const Material* m = r.GetMaterial();
            if (!m || m->transparent || !r.GetMesh()) return;
            const Bounds box = r.WorldBounds();
            for (size_t k = 0; k < points.size(); ++k)
                if (blockers[k].empty() && box.CrossedBy(eye, points[k])) blockers[k] = r.GetObject().Path();
        });
        const bool seen = std::any_of(blockers.begin(), blockers.end(), [](const std::string& b) { return b.empty(); });
        const std::string& hider = blockers.back();
        if (!seen) ++hiders[hider];
    }
    std::ostringstream report;
    for (const auto& [path, times] : hiders) report << path << " (" << times << " times) ";
    EXPECT_TRUE(hiders.empty()) << "the player was hidden by " << report.str();
    EXPECT_GT(looked, 60 * 60 * 2) << "the player was on screen most of the time";
}

INSTANTIATE_TEST_SUITE_P(Seeds, AutopilotRoute, ::testing::Values(1u, 2u));

// Where the ray through a screen corner (x, y in -1..1) meets the sea level.
glm::vec2 OnTheGround(const Camera& camera, float x, float y) {
    const glm::mat4 toWorld = glm::inverse(camera.ProjectionMatrix() * camera.ViewMatrix());
    const glm::vec4 nearH = toWorld * glm::vec4(x, y, -1, 1), farH = toWorld * glm::vec4(x, y, 1, 1);
    const glm::vec3 from = glm::vec3(nearH) / nearH.w, to = glm::vec3(farH) / farH.w;
    const float t = from.y / (from.y - to.y);
    return {from.x + (to.x - from.x) * t, from.z + (to.z - from.z) * t};
}

// The camera follows the player anywhere inside the outer walls, once every zone is open, and flies to
// each of the flights' positions; on every screen shape, from a 21:9 phone to a landscape one, every
// corner meets ground.
TEST_F(ResortDrawn, TheWorldReachesEveryCornerOfEveryViewTheCameraTakes) {
    Scene& scene = run.GetScene();
    Object& eye = Camera::Main(scene)->GetObject();
    const float west = run.At("/Bounds/Wall West").Position().x, east = run.At("/Bounds/Wall Far East").Position().x;
    const float south = run.At("/Bounds/Wall South").Position().z, sea = run.At("/Bounds/Wall Sea").Position().z;
    // Where the follow stands at the walls, and the flights' markers, as a 9:16 pose.
    std::vector<glm::vec3> views;
    for (float x : {west, (west + east) / 2, east})
        for (float z : {south, sea}) views.push_back(glm::vec3(x, 0, z) + JoyStick::s->camToPlayerDistance);
    const Object& flights = run.At("/Cinematic Cam Positions");
    for (size_t i = 0; i < flights.ChildCount(); ++i) views.push_back(flights.Child(i)->Position());
    std::vector<Bounds> ground;
    scene.System<RenderingSystem>()->renderers.ForEach([&](const Renderer& r) {
        const Bounds b = r.WorldBounds();
        if (b.Size().y < 0.01f && b.max.y <= 0.05f) ground.push_back(b);
    });
    for (const glm::vec2 screen :
         {glm::vec2(390, 844), {540, 960}, {1080, 2520}, {768, 1024}, {1280, 720}, {844, 390}}) {
        scene.screenSize = screen;
        const glm::vec3 framing = JoyStick::s->CameraOffset() - JoyStick::s->camToPlayerDistance;
        for (const glm::vec3& at : views) {
            eye.SetPosition(at + framing);
            for (float x : {-1.0f, 1.0f})
                for (float y : {-1.0f, 1.0f}) {
                    const glm::vec2 p = OnTheGround(*Camera::Main(scene), x, y);
                    const bool covered = std::any_of(ground.begin(), ground.end(), [&](const Bounds& b) {
                        return p.x >= b.min.x && p.x <= b.max.x && p.y >= b.min.z && p.y <= b.max.z;
                    });
                    EXPECT_TRUE(covered) << "from " << at.x << ", " << at.z << " the corner (" << x << ", " << y
                                         << ") looks past the world at " << p.x << ", " << p.y;
                }
        }
    }
}

// A closed zone's invisible wall is drawn as a fence along the whole beach until the zone opens.
TEST_F(ResortDrawn, EachClosedZonesBoundaryIsDrawnAlongItsWallUntilTheZoneOpens) {
    run.Frames(1);
    NewZonesManager& zones = *NewZonesManager::s;
    const float south = run.At("/Bounds/Wall South").Position().z, sea = run.At("/Bounds/Wall Sea").Position().z;
    auto drawnUnder = [&](const Object& wall) {
        Draw();
        std::vector<Bounds> out;
        run.GetScene().System<RenderingSystem>()->renderers.ForEach([&](const Renderer& r) {
            if (r.GetObject().Parent() == &wall && DrawnBounds(r).Size() != glm::vec3(0)) out.push_back(DrawnBounds(r));
        });
        return out;
    };
    ASSERT_EQ(zones.invisibleWalls.size(), 2u);
    for (size_t zone = 0; zone < zones.invisibleWalls.size(); ++zone) {
        for (size_t later = zone; later < zones.invisibleWalls.size(); ++later) {
            const Object& wall = *zones.invisibleWalls[later];
            const std::vector<Bounds> drawn = drawnUnder(wall);
            ASSERT_EQ(drawn.size(), 1u) << wall.Path() << " with " << zone << " zones open";
            EXPECT_NEAR(drawn[0].Centre().x, wall.Position().x, 0.5f) << wall.Path();
            EXPECT_LT(drawn[0].min.z, south + 1) << wall.Path() << " leaves the south end open";
            EXPECT_GT(drawn[0].max.z, sea - 1) << wall.Path() << " leaves the sea end open";
            EXPECT_GT(drawn[0].max.y, 0.8f) << wall.Path() << " is too low to see";
        }
        zones.OpenNewZone();
        run.Frames(1);
        EXPECT_TRUE(drawnUnder(*zones.invisibleWalls[zone]).empty()) << "an open zone's fence is gone";
    }
}

// The width across the parts a visitor's skin draws on the given bones, side to side as the figure faces.
float SpanOfBones(const SkinnedRenderer& skin, const std::vector<int32_t>& bones) {
    const glm::mat4 toFigure = glm::inverse(skin.GetObject().LocalToWorld());
    float lo = 1e9f, hi = -1e9f;
    for (const SubMesh& sub : skin.GetMesh()->SubMeshes())
        if (std::find(bones.begin(), bones.end(), sub.bone) != bones.end()) {
            const Bounds b = sub.bounds.Transformed(toFigure * skin.SubMeshToWorld(sub));
            lo = std::min(lo, b.min.x);
            hi = std::max(hi, b.max.x);
        }
    return hi - lo;
}

// The buff house's scales, of a girl's thighs over shins and a boy's upper arms over forearms, must
// widen the figure by what the game camera shows: a fifth of a metre is some four pixels on a phone.
TEST_F(ResortDrawn, ABuffedVisitorsLimbsSpreadAFifthOfAMetreWider) {
    Object& visitor = run.GetScene().Clone(*run.GetScene().FindTemplate("BotNew"));
    run.Frames(1);
    const SkinnedRenderer& skin = *visitor.GetInChildren<SkinnedRenderer>();
    const struct {
        const char* limbs;
        std::vector<int32_t> bones;
        std::vector<std::string> outer, inner;
        float grow, keep;
    } cases[] = {{"a girl's legs", {2, 3, 4, 5}, {"Hips/Leg L", "Hips/Leg R"}, {"Shin L", "Shin R"}, 1.6f, 0.55f},
                 {"a boy's arms",
                  {6, 7, 8, 9},
                  {"Hips/Spine/Spine1/Chest/Shoulder L/Arm L", "Hips/Spine/Spine1/Chest/Shoulder R/Arm R"},
                  {"Forearm L", "Forearm R"},
                  2.0f,
                  0.5f}};
    for (const auto& c : cases) {
        const float before = SpanOfBones(skin, c.bones);
        for (size_t side = 0; side < 2; ++side) {
            Object& outer = *visitor.GetScene().FindPath(visitor.Path() + "/" + c.outer[side]);
            outer.SetLocalScale({c.grow, 1, c.grow});
            outer.Find(c.inner[side])->SetLocalScale({c.keep, 1, c.keep});
        }
        EXPECT_GT(SpanOfBones(skin, c.bones) - before, 0.2f) << c.limbs << " span " << before << " before";
    }
}

}  // namespace
}  // namespace sunbed::test
