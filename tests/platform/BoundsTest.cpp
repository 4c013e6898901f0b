#include <gtest/gtest.h>

#include "platform/core/Bounds.h"

namespace sunbed {
namespace {

// A unit box round (0, 1, 0) and segments that pass through it, end in it, stop short or run beside it.
TEST(Bounds, ASegmentCrossesABoxOnlyWhereItPassesThroughOrEndsInIt) {
    const Bounds box{{-0.5f, 0.5f, -0.5f}, {0.5f, 1.5f, 0.5f}};
    const struct {
        glm::vec3 a, b;
        bool crosses;
        const char* what;
    } cases[] = {
        {{0, 10, -4}, {0, 0, 1}, true, "a steep sight line through it"},
        {{0, 1, 0}, {0, 20, 0}, true, "starting inside"},
        {{0, 10, -5}, {0, 3, -1}, false, "stopping short above it"},
        {{2, 1, -5}, {2, 1, 5}, false, "running beside it, parallel to a face"},
        {{0, 1, -5}, {0, 1, 5}, true, "running along an axis through it"},
        {{-3, 1, 0.6f}, {3, 1, 0.6f}, false, "just past a face"},
        {{-3, 0, -3}, {3, 3, 3}, true, "a diagonal through the middle"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.CrossedBy(c.a, c.b), c.crosses) << c.what;
        EXPECT_EQ(box.CrossedBy(c.b, c.a), c.crosses) << c.what << ", the other way";
    }
}

}  // namespace
}  // namespace sunbed
