#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/scene/Behaviour.h"
#include "platform/scene/StateDump.h"

namespace sunbed::test {
namespace {

// Sits for a while, as a cash brick does before it is collected.
class Brick : public Behaviour {
    SUNBED_COMPONENT(Brick)
public:
    void FirstFrame() override { StartTask(Sit()); }
    Task Sit() { co_await WaitSeconds(60.0); }
};

// Each frame destroys the brick it made the frame before, makes a new one and logs it.
class Churn : public Behaviour {
    SUNBED_COMPONENT(Churn)
public:
    Ref<Object> brickTemplate;
    Ref<Object> last;
    int made = 0;

    void FirstFrame() override { StartTask(Spawn()); }
    Task Spawn() {
        for (;;) {
            if (last) GetScene().Destroy(*last);
            last = &GetScene().Clone(*brickTemplate);
            Log().Write("Spawned brick " + std::to_string(++made));
            co_await NextFrame();
        }
    }
};

TEST(LongRun, ObjectsMadeAndDestroyedEveryFrameAndALineLoggedEachLeaveMemoryBounded) {
    Scene scene;
    Object& brick = scene.CreateTemplate("Brick");
    brick.Add<Brick>();
    scene.CreateObject("Body", &brick).Add<Brick>();
    scene.CreateObject("Spawner").Add<Churn>().brickTemplate = &brick;

    constexpr int kFrames = 30000;  // over eight minutes at 60 frames a second
    for (int i = 0; i < kFrames; ++i) scene.Frame(1.0 / 60);

    EXPECT_LE(scene.TrackedComponents(), 16u) << "destroyed components are dropped as the run goes";
    EXPECT_EQ(scene.Tasks().RunningCount(), 1u) << "the spawner's; the new brick starts next frame";
    EXPECT_EQ(scene.log.Lines().size(), DebugLog::kKeptLines);
    EXPECT_EQ(scene.log.Lines().back(), "Spawned brick 30000");
    EXPECT_EQ(scene.log.Lines().front(), "Spawned brick 20001");
    const Json dump = DumpState(scene);
    EXPECT_EQ(dump["log"].size(), DebugLog::kKeptLines);
    EXPECT_EQ(dump["logDropped"], kFrames - DebugLog::kKeptLines);
}

}  // namespace
}  // namespace sunbed::test
