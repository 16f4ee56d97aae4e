/*
 * Checks how a camera maps between world points, pixels and viewport fractions, and how one camera
 * is picked as the main one. The fixture gives each test a 1000 by 1000 screen, which some tests
 * replace with a tall 1080 by 1920 one. Most tests place a camera, push points through one
 * conversion, and compare with hand-worked numbers or with the opposite conversion. The last two
 * cover selection among several cameras and the repair of bad scene data.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/math/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "support/EngineFixture.h"

namespace engine::testing {
namespace {

class CameraTest : public EngineFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so the screen size changes while it
        // is in place.
        EngineFixture::SetUp();
        Screen::SetSize(1000, 1000);
    }
    void TearDown() override
    {
        // The screen size is static state that outlives the test, so it is put back for whichever
        // test runs next.
        Screen::SetSize(Screen::kDefaultWidth, Screen::kDefaultHeight);
        EngineFixture::TearDown();
    }

    // The default quaternion lists w first, so it means no rotation. The returned reference
    // belongs to the new object and lasts only as long as that object does.
    static Camera& MakeCamera(const std::string& name, glm::vec3 position = {}, glm::quat rotation = {1, 0, 0, 0})
    {
        GameObject& object = GameObject::Create(name);
        object.transform().SetPositionAndRotation(position, rotation);
        return object.AddComponent<Camera>();
    }
};

void ExpectNear(glm::vec3 actual, glm::vec3 expected, float tolerance = 1e-3f)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, AWorldPointProjectsToPixelsFromTheBottomLeftWithItsDepthAsZ)
{
    Camera& camera = MakeCamera("Eye");
    camera.SetFieldOfView(90.0f); // at depth 10 the screen spans -10..10 both ways

    struct Case {
        glm::vec3 world;
        glm::vec3 screen;
    };
    // The half-extent at a depth is depth times tan(45°), so it equals the depth. For {0, 5, 10}
    // that gives 5/10 = 0.5 of the upper half: 500 + 0.5 * 500 = 750. For {2, 0, 2} the ratio is
    // 2/2 = 1, which is the right edge.
    const Case cases[] = {
        {{0, 0, 10}, {500, 500, 10}},    // straight ahead: the centre
        {{10, 0, 10}, {1000, 500, 10}},  // right edge
        {{-10, -10, 10}, {0, 0, 10}},    // bottom-left corner
        {{0, 5, 10}, {500, 750, 10}},    // up is up
        {{2, 0, 2}, {1000, 500, 2}},     // nearer points spread further
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.world.x << "," << c.world.y << "," << c.world.z);
        ExpectNear(camera.WorldToScreenPoint(c.world), c.screen);
    }
}

TEST_F(CameraTest, ScreenPointsGoBackToTheWorldPointsTheyCameFrom)
{
    // A screen that isn't square makes a swapped width and height, or a lost aspect ratio, show up
    // in the round trip.
    Screen::SetSize(1080, 1920);
    Camera& camera = MakeCamera("Eye", {3, 2, -5}, Euler({20, -35, 5}));
    camera.SetFieldOfView(60.0f);
    const glm::vec3 points[] = {{0, 0, 0}, {4, 1, 3}, {-2, 5, 10}, {10, -3, 30}};
    for (const glm::vec3 world : points) {
        // The z of the screen point carries the depth, without which a pixel would name a whole
        // ray and not one world point.
        const glm::vec3 screen = camera.WorldToScreenPoint(world);
        ExpectNear(camera.ScreenToWorldPoint(screen), world);
        // The viewport is the same place in fractions of the screen.
        const glm::vec3 viewport = camera.WorldToViewportPoint(world);
        ExpectNear(camera.ScreenToViewportPoint(screen), viewport, 1e-5f);
        ExpectNear(camera.ViewportToScreenPoint(viewport), screen);
    }
}

TEST_F(CameraTest, ViewportFractionsRunFromZeroAtTheBottomLeftToOneAtTheTopRight)
{
    Screen::SetSize(1080, 1920);
    const Camera& camera = MakeCamera("Eye");
    struct Case {
        glm::vec2 pixel;
        glm::vec2 fraction;
    };
    // On this screen 384 / 1920 = 0.2 and 1440 / 1920 = 0.75, so x and y must each be divided by
    // their own dimension.
    const Case cases[] = {{{0, 0}, {0, 0}}, {{1080, 1920}, {1, 1}}, {{540, 384}, {0.5f, 0.2f}}, {{270, 1440}, {0.25f, 0.75f}}};
    for (const Case& c : cases) {
        const glm::vec2 fraction = camera.ScreenToViewportPoint(c.pixel);
        EXPECT_NEAR(fraction.x, c.fraction.x, 1e-6f);
        EXPECT_NEAR(fraction.y, c.fraction.y, 1e-6f);
        const glm::vec2 back = camera.ViewportToScreenPoint(c.fraction);
        EXPECT_NEAR(back.x, c.pixel.x, 1e-3f);
        EXPECT_NEAR(back.y, c.pixel.y, 1e-3f);
    }
}

TEST_F(CameraTest, ARayThroughAPixelStartsOnTheNearPlaneAndPassesThroughWhatIsDrawnThere)
{
    Camera& camera = MakeCamera("Eye", {1, 2, 3}, Euler({10, 30, 0}));
    const glm::vec3 target{4, 0, 12};
    const glm::vec3 pixel = camera.WorldToScreenPoint(target);

    const Ray ray = camera.ScreenPointToRay(glm::vec2(pixel));

    EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
    // The z of a screen point is its depth in front of the camera, so the ray's origin must have
    // exactly the near plane distance there.
    EXPECT_NEAR(camera.WorldToScreenPoint(ray.origin).z, camera.nearClipPlane(), 1e-4f);
    // With a unit direction, this dot product is the distance along the ray to the point nearest
    // the target. That point equals the target only if the ray really passes through it.
    const float along = glm::dot(target - ray.origin, ray.direction);
    ExpectNear(ray.GetPoint(along), target);

    const Ray centre = camera.ScreenPointToRay({500, 500});
    ExpectNear(centre.direction, camera.transform().forward(), 1e-5f);
}

TEST_F(CameraTest, TheRendererMatricesPutPointsWhereTheProjectionDoes)
{
    Screen::SetSize(1080, 1920);
    Camera& camera = MakeCamera("Eye", {0, 5, -10}, Euler({15, 10, 0}));
    const glm::vec3 world{2, 1, 6};
    // Matrices apply from right to left: world to camera space first, then projection. Dividing by
    // w gives coordinates from -1 to 1, which (n + 1) / 2 turns into viewport fractions, so 0
    // becomes 0.5.
    const glm::vec4 clip = camera.projectionMatrix() * camera.worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    const glm::vec3 expected = camera.WorldToViewportPoint(world);
    EXPECT_NEAR((ndc.x + 1) / 2, expected.x, 1e-4f);
    EXPECT_NEAR((ndc.y + 1) / 2, expected.y, 1e-4f);
    // Before the divide, w holds the depth, the same value the viewport point returns as z.
    EXPECT_NEAR(clip.w, expected.z, 1e-4f);
}

TEST_F(CameraTest, TheMainCameraIsTheFirstActiveOneTaggedMainCameraElseTheFirstActiveOne)
{
    EXPECT_EQ(Camera::main(), nullptr);
    Camera& first = MakeCamera("First");
    // Created second on purpose: the tag has to win over creation order.
    Camera& tagged = MakeCamera("Tagged");
    tagged.gameObject().SetTag(Camera::kMainCameraTag);
    EXPECT_EQ(Camera::main(), &tagged);

    tagged.gameObject().SetActive(false); // a hidden camera is not a camera any more
    EXPECT_EQ(Camera::main(), &first);
    // Disabling the component alone rules a camera out, just as deactivating its object does.
    first.SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    tagged.gameObject().SetActive(true);
    EXPECT_EQ(Camera::main(), &tagged);
}

TEST_F(CameraTest, AnImpossibleFieldOfViewInDataIsLoggedWithTheObjectAndReplaced)
{
    AddScene("Cams", R"({"objects": [{"name": "BadEye", "components": [{"type": "Camera", "fieldOfView": 0}]}]})");
    ASSERT_TRUE(SceneManager::LoadSceneNow("Cams"));
    ASSERT_NE(Camera::main(), nullptr);
    EXPECT_FLOAT_EQ(Camera::main()->fieldOfView(), 60.0f);
    EXPECT_TRUE(Log::Contains(LogType::Error, "BadEye"));
}

} // namespace
} // namespace engine::testing
