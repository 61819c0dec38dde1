#include <gtest/gtest.h>

#include "platform/math/Math.h"
#include "support/EngineFixture.h"

namespace {

class TransformTest : public EngineFixture {
  protected:
    Transform& Make(const char* name, Transform* parent = nullptr) {
        return scene().CreateObject(name, parent).GetTransform();
    }
};

void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_TRUE(math::Approximately(actual, expected) || glm::length(actual - expected) < 1e-4f)
        << actual.x << ", " << actual.y << ", " << actual.z;
}

TEST_F(TransformTest, WorldPoseComposesThroughTheHierarchy) {
    Transform& parent = Make("parent");
    parent.SetLocalPosition({10, 0, 0});
    parent.SetLocalRotation(math::AngleAxis(90, math::kUp));
    parent.SetLocalScale({2, 2, 2});
    Transform& child = Make("child", &parent);
    child.SetLocalPosition({0, 0, 1});
    ExpectNear(child.Position(), {12, 0, 0});
    ExpectNear(child.Forward(), math::kRight);
    // A change above is seen below without touching the child.
    parent.SetLocalPosition({0, 5, 0});
    ExpectNear(child.Position(), {2, 5, 0});
    child.SetPosition({0, 5, 4});
    ExpectNear(child.LocalPosition(), {-2, 0, 0});
}

TEST_F(TransformTest, ReparentingKeepsOrResetsTheWorldPose) {
    Transform& a = Make("a");
    a.SetPosition({5, 0, 0});
    a.SetRotation(math::AngleAxis(90, math::kUp));
    Transform& moved = Make("moved");
    moved.SetPosition({1, 1, 1});
    moved.SetParent(&a, true);
    ExpectNear(moved.Position(), {1, 1, 1});
    EXPECT_NEAR(math::Angle(moved.Rotation(), math::kIdentity), 0.0f, 1e-3f);

    Transform& reset = Make("reset");
    reset.SetLocalPosition({1, 0, 0});
    reset.SetParent(&a, false);
    ExpectNear(reset.LocalPosition(), {1, 0, 0});
    ExpectNear(reset.Position(), {5, 0, -1});
    EXPECT_EQ(a.ChildCount(), 2);

    reset.SetParent(nullptr, true);
    ExpectNear(reset.Position(), {5, 0, -1});
    EXPECT_EQ(a.ChildCount(), 1);
}

TEST_F(TransformTest, RotateAboutAnAxisInLocalOrWorldSpace) {
    Transform& t = Make("t");
    t.SetRotation(math::AngleAxis(90, math::kRight));  // forward now points down
    t.Rotate(math::kForward, 90, Space::Self);         // about its own forward (world down)
    ExpectNear(t.Forward(), {0, -1, 0});
    ExpectNear(t.Right(), {0, 0, 1});
    Transform& w = Make("w");
    w.SetRotation(math::AngleAxis(90, math::kRight));
    w.Rotate(math::kUp, 90, Space::World);
    ExpectNear(w.Forward(), {0, -1, 0});
    ExpectNear(w.Right(), {0, 0, -1});
    ExpectNear(w.Up(), {1, 0, 0});
}

TEST_F(TransformTest, WorldPositionsStayRightWhileTheParentMoves) {
    // What a position tween does every frame: read its world position just after writing its
    // local one, and write a world position under a parent that may have moved meanwhile.
    Transform& parent = Make("parent");
    parent.SetLocalRotation(math::AngleAxis(30, glm::normalize(Vector3{1, 2, 3})));
    parent.SetLocalScale({1.5f, 0.5f, 2});
    Transform& child = Make("child", &parent);
    for (int frame = 0; frame < 4; ++frame) {
        parent.SetLocalPosition({static_cast<float>(frame), 2, -1});
        child.SetLocalPosition({0.25f * static_cast<float>(frame), -1, 3});
        const Vector3 read = child.Position();
        EXPECT_EQ(read, Vector3{child.LocalToWorld()[3]});  // the same value as the whole pose
        const Vector3 world{-4, static_cast<float>(frame), 1.5f};
        child.SetPosition(world);
        ExpectNear(child.Position(), world);
        ExpectNear(parent.InverseTransformPoint(world), child.LocalPosition());
    }
}

TEST_F(TransformTest, ChangesAboveReachEveryLevelBelow) {
    Transform& top = Make("top");
    Transform& middle = Make("middle", &top);
    Transform& bottom = Make("bottom", &middle);
    bottom.SetLocalPosition({0, 0, 1});
    ExpectNear(bottom.Position(), {0, 0, 1});
    const uint64_t settled = bottom.PoseVersion();
    EXPECT_EQ(bottom.PoseVersion(), settled);  // nothing changed, nothing recomputed

    // The middle level is read first, so it is up to date again before the bottom is asked.
    top.SetLocalPosition({3, 0, 0});
    ExpectNear(middle.Position(), {3, 0, 0});
    ExpectNear(bottom.Position(), {3, 0, 1});
    EXPECT_GT(bottom.PoseVersion(), settled);

    // Two parents computed equally often; moving across keeps the local values and must show
    // the new parent's pose at once.
    Transform& left = Make("left");
    Transform& right = Make("right");
    left.SetLocalPosition({-10, 0, 0});
    right.SetLocalPosition({10, 0, 0});
    Transform& child = Make("child", &left);
    child.SetLocalPosition({0, 1, 0});
    ExpectNear(child.Position(), {-10, 1, 0});
    ExpectNear(right.Position(), {10, 0, 0});
    ASSERT_EQ(left.PoseVersion(), right.PoseVersion());
    child.SetParent(&right, false);
    ExpectNear(child.Position(), {10, 1, 0});
    ExpectNear(child.TransformPoint({0, 0, 0}), {10, 1, 0});
}

}  // namespace
