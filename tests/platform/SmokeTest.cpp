/*
 * Checks that a bare scene can run one frame.
 */
#include <gtest/gtest.h>
#include "platform/Behaviour.h"
#include "platform/Scene.h"
TEST(Smoke, Builds) { sunbed::Scene s; s.Frame(1.0f/60); }
