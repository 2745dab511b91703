/*
 * Poses a PoseRig by state name and normalized time and checks where its parts end up. Each pose
 * is a list of part transforms in the same order as the rig's parts, so an index from findPart()
 * serves both. The tests look at chosen points, such as a foot or a weapon tip, and not at whole
 * poses, which leaves the exact motion free to change within the limits. The last test reads rigs
 * from JSON and checks the messages for broken ones.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/animation/pose_rig.h"

using namespace platform;

namespace {

// A point of a posed part, given in the part's own space from its shape's centre.
Vec3 pointOf(const PoseRig& model, const std::vector<PartTransform>& posed, const char* part,
             Vec3 local = {}) {
    int i = model.findPart(part);
    EXPECT_GE(i, 0) << part;
    // The offset turns with the part before the position is added, so a point such as the foot
    // follows the swing of its leg.
    return posed[i].position + posed[i].rotation * local;
}

}  // namespace

// Case does not matter ("walk"), further words may follow ("AttackSpear"), and Death and Die mean
// the same pose. A name that matches nothing, like "Victory", falls back to Idle and raises no
// error.
TEST(PoseRig, StateNamesPickPoses) {
    EXPECT_EQ(poseKindFor("Idle"), PoseKind::Idle);
    EXPECT_EQ(poseKindFor("Run"), PoseKind::Run);
    EXPECT_EQ(poseKindFor("walk"), PoseKind::Walk);
    EXPECT_EQ(poseKindFor("AttackSpear"), PoseKind::Attack);
    EXPECT_EQ(poseKindFor("Death"), PoseKind::Death);
    EXPECT_EQ(poseKindFor("Die"), PoseKind::Death);
    EXPECT_EQ(poseKindFor("Cast"), PoseKind::Cast);
    EXPECT_EQ(poseKindFor("Victory"), PoseKind::Idle);
}

TEST(PoseRig, WalkAndRunSwingLegsInOppositePhase) {
    PoseRig m = PoseRig::humanoid();
    // Near the lower end of the leg, measured from the centre of its shape. The centre itself
    // would move less and make the swing harder to tell from noise.
    const Vec3 foot{0, -0.45f, 0};
    for (const char* gait : {"Walk", "Run"}) {
        SCOPED_TRACE(gait);
        auto a = m.pose(gait, 0.25f);
        // Positive z is ahead of the figure. A quarter into the cycle the left leg is forward and
        // the right one back; at three quarters it is the other way round.
        EXPECT_GT(pointOf(m, a, "LeftLeg", foot).z, 0.2f);
        EXPECT_LT(pointOf(m, a, "RightLeg", foot).z, -0.2f);
        EXPECT_LT(pointOf(m, a, "LeftArm").z, 0.0f);  // arms swing against the legs
        auto b = m.pose(gait, 1.75f);                 // loop 2, same phase as 0.75
        EXPECT_LT(pointOf(m, b, "LeftLeg", foot).z, -0.2f);
        EXPECT_GT(pointOf(m, b, "RightLeg", foot).z, 0.2f);
    }
    // Idle keeps both feet under the body.
    auto idle = m.pose("Idle", 0.25f);
    EXPECT_NEAR(pointOf(m, idle, "LeftLeg", foot).z, 0, 0.02f);
}

TEST(PoseRig, AttackRaisesTheWeaponBehindThenStrikesAhead) {
    struct Case {
        WeaponKind weapon;
        Vec3 tipLocal;
    };
    // The tips lie along the weapon's own y axis. The spear's point is further from its centre, so
    // each weapon needs its own offset.
    const Case cases[] = {{WeaponKind::Sword, {0, 0.4f, 0}}, {WeaponKind::Spear, {0, 1.0f, 0}}};
    for (const Case& c : cases) {
        PoseRig m = PoseRig::humanoid({.weapon = c.weapon});
        auto rest = m.pose("Attack", 0.0f);
        // Close to the moment around 0.95 at which the unit controllers send their hit event, so
        // the weapon should be ahead of the body by then.
        auto strike = m.pose("Attack", 0.92f);
        Vec3 restTip = pointOf(m, rest, "Weapon", c.tipLocal);
        Vec3 strikeTip = pointOf(m, strike, "Weapon", c.tipLocal);
        EXPECT_GT(strikeTip.z, 0.6f);
        if (c.weapon == WeaponKind::Sword) {
            Vec3 raised = pointOf(m, m.pose("Attack", 0.55f), "Weapon", c.tipLocal);
            EXPECT_GT(raised.y, 1.9f);  // over the head
            // The raised sword must be at least 0.8 further back than at the strike, which makes
            // the blow a swing and not a small push.
            EXPECT_LT(raised.z, strikeTip.z - 0.8f);
        } else {
            EXPECT_GT(strikeTip.z, restTip.z + 0.2f);  // the thrust reaches further
        }
        // The pose loops without a jump at the loop seam.
        Vec3 end = pointOf(m, m.pose("Attack", 0.9999f), "Weapon", c.tipLocal);
        // Time 0.9999 and time 0 are neighbours when the attack repeats, so the tip may differ by
        // under 0.01 there.
        EXPECT_LT(distance(end, restTip), 0.01f);
    }
}

TEST(PoseRig, DeathFallsOverAndStaysDown) {
    for (bool mounted : {false, true}) {
        SCOPED_TRACE(mounted ? "mounted" : "on foot");
        PoseRig m = PoseRig::humanoid({.mounted = mounted});
        float standing = pointOf(m, m.pose("Death", 0.0f), "Head").y;
        EXPECT_GT(standing, mounted ? 2.0f : 1.5f);
        // Time 3 must look like time 1: a death holds its last pose, while a gait would begin
        // another loop.
        for (float t : {1.0f, 3.0f}) {
            auto down = m.pose("Death", t);
            EXPECT_LT(pointOf(m, down, "Head").y, 0.5f);
            for (const PartTransform& p : down)
                EXPECT_GT(p.position.y, -0.05f);  // not under the floor
        }
    }
}

TEST(PoseRig, CastRaisesBothHandsOverTheHead) {
    PoseRig m = PoseRig::humanoid({.weapon = WeaponKind::Staff});
    auto posed = m.pose("Cast", 0.5f);
    float head = pointOf(m, posed, "Head").y;
    // The offset of -0.3 runs down the arm to the hand. For it to be above the head the arm has to
    // be turned upwards, not just shifted.
    EXPECT_GT(pointOf(m, posed, "LeftArm", {0, -0.3f, 0}).y, head);
    EXPECT_GT(pointOf(m, posed, "RightArm", {0, -0.3f, 0}).y, head);
}

TEST(PoseRig, BlendEndsMatchThePoses) {
    PoseRig m = PoseRig::humanoid();
    std::vector<PartTransform> blended;
    auto run = m.pose("Run", 0.3f);
    auto attack = m.pose("Attack", 0.6f);
    // The weight is the fifth argument: 0 gives the first pose, 1 the second. The same output
    // vector is used for both calls, so the second must overwrite the first result.
    m.blend("Run", 0.3f, "Attack", 0.6f, 0, blended);
    for (size_t i = 0; i < run.size(); ++i)
        EXPECT_LT(distance(blended[i].position, run[i].position), 1e-4f);
    m.blend("Run", 0.3f, "Attack", 0.6f, 1, blended);
    for (size_t i = 0; i < run.size(); ++i) {
        EXPECT_LT(distance(blended[i].position, attack[i].position), 1e-4f);
    }
}

TEST(PoseRig, ReadsPartsAndNamesBrokenOnes) {
    auto doc = nlohmann::json::parse(R"({"attack": "thrust", "parts": [
        {"name": "Body", "role": "torso", "joint": [0, 1, 0], "size": [0.4, 0.6, 0.2], "colour": [1, 0, 0]},
        {"name": "Arm", "role": "rightArm", "parent": "Body", "joint": [0.3, 0.5, 0],
         "shapeOffset": [0, -0.3, 0], "shape": "capsule"}]})");
    PoseRig m = PoseRig::parse(doc, "content/models/guard.json");
    ASSERT_EQ(m.parts().size(), 2u);
    EXPECT_EQ(m.parts()[1].parent, 0);
    EXPECT_EQ(m.attackStyle(), AttackStyle::Thrust);
    auto posed = m.pose("Idle", 0);
    // Joints are relative to the parent and the position is the centre of the shape: 1 for the
    // body's joint, plus 0.5 for the arm's, minus 0.3 for the shape offset, gives 1.2.
    EXPECT_NEAR(posed[1].position.y, 1.2f, 0.05f);
    EXPECT_EQ(posed[1].shape, PartShape::Capsule);

    // Each row pairs a broken rig with a fragment its message must contain. The position and name
    // of the part are included where a reader could not find the place otherwise.
    const char* broken[][2] = {
        {R"({"parts": [{"name": "A", "parent": "B"}]})", "part 0 (\"A\"): field \"parent\""},
        {R"({"parts": [{"name": "A", "shape": "torus"}]})", "field \"shape\" must be one of box"},
        {R"({"parts": [{"name": "A", "size": [1, 2]}]})", "field \"size\" must be a list of three"},
        {R"({"parts": [{"name": "A"}, {"name": "A"}]})", "part 1 (\"A\"): the name is used twice"},
        {R"({"parts": [{"name": "A", "colur": [1, 1, 1]}]})", "unknown field \"colur\""},
    };
    for (const auto& [text, fragment] : broken) {
        try {
            // The path is only a label for messages here; the rig comes from the text. If parse()
            // returns normally, the next line records the failure, and the loop still goes on to
            // the remaining rows.
            PoseRig::parse(nlohmann::json::parse(text), "content/models/guard.json");
            ADD_FAILURE() << text;
        } catch (const PoseRigError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("content/models/guard.json: ")),
                      std::string::npos);
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos) << e.what();
        }
    }
}
