#include <gtest/gtest.h>

#include <limits>

#include "platform/core/math.h"

using namespace platform;

TEST(Math, YawNinetyTurnsForwardToRight) {
    Vec3 v = Quat::fromEuler(0, 90, 0) * Vec3{0, 0, 1};
    EXPECT_NEAR(v.x, 1, 1e-5);
    EXPECT_NEAR(v.z, 0, 1e-5);
}

// Inputs such as 270 and 350 must come back as given, not as -90 or -10.
TEST(Math, EulerRoundTrips) {
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{0, 270, 0}, Vec3{45, 135, 0}, Vec3{350, 5, 12}}) {
        Vec3 back = Quat::fromEuler(e).euler();
        EXPECT_NEAR(back.x, e.x, 1e-3);
        EXPECT_NEAR(back.y, e.y, 1e-3);
        EXPECT_NEAR(back.z, e.z, 1e-3);
    }
}

TEST(Math, LookRotationFacesTheDirection) {
    Vec3 dir = Vec3{1, 0, 1}.normalized();
    Vec3 f = Quat::lookRotation(dir) * Vec3{0, 0, 1};
    EXPECT_NEAR(f.x, dir.x, 1e-5);
    EXPECT_NEAR(f.z, dir.z, 1e-5);
    EXPECT_NEAR(Quat::lookRotation(dir).euler().y, 45, 1e-3);
}

// From 350 to 10 the way over 360 is +20, not -340, so a move limited to 5 ends at 355.
TEST(Math, DeltaAngleTakesTheShorterWay) {
    EXPECT_FLOAT_EQ(deltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(deltaAngle(10, 350), -20);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355);
}

// A NaN from content or a store must not come out of a clamp: it would poison what it scales.
TEST(Math, ClampGivesItsLowEndForNaN) {
    EXPECT_EQ(platform::clamp(std::numeric_limits<float>::quiet_NaN(), 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(platform::clamp(-std::numeric_limits<float>::infinity(), 0.0f, 2.0f), 0.0f);
    EXPECT_EQ(platform::clamp(std::numeric_limits<float>::infinity(), 0.0f, 2.0f), 2.0f);
    EXPECT_EQ(platform::clamp(1.5f, 0.0f, 2.0f), 1.5f);
}
