#pragma once

// The shipped resort run in the test's own process, headless at 60 frames a second, with a finger
// on the joystick that the test steers.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <glm/geometric.hpp>
#include <string>

#include "app/run/Game.h"
#include "player/Character.h"

namespace sunbed::test {

struct ResortRun {
    explicit ResortRun(uint32_t seed = 1, const std::string& name = "resort") : ResortRun(Options(seed, name)) {}
    explicit ResortRun(const RunOptions& options) : game(options) { game.Load(); }
    static RunOptions Options(uint32_t seed, const std::string& name) {
        RunOptions o;
        o.headless = true;
        o.seed = seed;
        // One folder per test and process: ctest runs the tests side by side, and a run saves its game.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '_');  // a case of a parameterised test: "Name/0"
        o.saveDir = ::testing::TempDir() + "sunbed_" + name + "_" + test + "_" + std::to_string(::getpid());
        o.log = o.saveDir + "_log.txt";
        std::filesystem::remove_all(o.saveDir);  // a fresh game: no stored progress
        return o;
    }

    Scene& GetScene() { return game.GetScene(); }
    double Now() { return GetScene().clock.time; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) game.Frame(1.0 / 60.0);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
    Object& At(const std::string& path) {
        Object* o = GetScene().FindPath(path);
        if (!o) ADD_FAILURE() << "no object " << path;
        return *o;
    }
    static glm::vec2 Flat(const glm::vec3& p) { return {p.x, p.z}; }
    glm::vec2 PlayerAt() { return Flat(Character::s->GetObject().Position()); }

    /// Walks the player in a straight line to `to` with the joystick and lets go there.
    void WalkTo(const glm::vec2& to) {
        const glm::vec2 finger = GetScene().screenSize * glm::vec2(0.5f, 0.35f);
        GetScene().QueueInput({InputEvent::Type::Press, finger});
        for (int frame = 0; frame < 600 && glm::length(to - PlayerAt()) > 0.06f; ++frame) {
            // Screen right is world +x, screen up is world +z.
            GetScene().QueueInput({InputEvent::Type::Drag, finger + glm::normalize(to - PlayerAt()) * 60.0f});
            Frames(1);
        }
        GetScene().QueueInput({InputEvent::Type::Release, {}});
        Frames(1);
        EXPECT_LT(glm::length(to - PlayerAt()), 0.15f) << "the player did not get to " << to.x << ", " << to.y;
    }

    /// Runs frames until `done` holds, for at most `seconds`; false if it never did.
    template <typename F>
    bool Until(F done, double seconds) {
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    Game game;
};

}  // namespace sunbed::test
