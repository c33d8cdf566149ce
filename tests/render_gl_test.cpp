// The window build's renderer, frame loop and screenshots, drawn for real through SDL's
// off-screen driver (no display needed) and checked pixel by pixel.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

// Only to read the screenshots back; the decoder itself is compiled into the runtime.
#include <stb/stb_image.h>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"
#include "platform/assets/Assets.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Model.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"
#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/PrimitiveMesh.h"
#include "platform/ui/Panel.h"
#include "platform/ui/SceneView.h"
#include "platform/ui/ScreenRect.h"
#include "platform/window/FrameLoop.h"
#include "platform/window/GameWindow.h"

namespace {

namespace fs = std::filesystem;

// Every pixel constant, offset and pixel count in the tests drawn at this size is worked out for
// 160 x 120. Changing either number means working them all out again.
constexpr int kWidth = 160;
constexpr int kHeight = 120;

// Channels are ints, so they print as numbers in a failure message; a uint8_t would come out of a
// stream as a character. The defaulted == is what lets EXPECT_EQ compare two pixels exactly.
struct Rgb {
    int r, g, b;
    bool operator==(const Rgb&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgb& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// Rows are packed with no padding, three bytes a pixel, and row 0 is the top. In a 160-wide frame
// pixel (80, 60) starts at byte (60 * 160 + 80) * 3 = 29040. There is no bounds check, so x and y
// must lie inside the image.
Rgb pixel(const rt::FrameImage& image, int x, int y) {
    const uint8_t* p = image.rgb.data() + (static_cast<size_t>(y) * image.width + x) * 3;
    return {p[0], p[1], p[2]};
}

// The colour tests use wide bands, since shading changes the brightness of a face but keeps its
// hue. The sky, about (0, 128, 255) at the top, fails this one on every channel.
bool reddish(const Rgb& c) { return c.r > 100 && c.g < 40 && c.b < 40; }
// Red and blue may go up to 60 here because the green material has 0.1 of each, about 26 of 255
// before shading.
bool greenish(const Rgb& c) { return c.g > 100 && c.r < 60 && c.b < 60; }
bool yellowish(const Rgb& c) { return c.r > 180 && c.g > 180 && c.b < 100; }
// Neighbouring channels must lie within 8 of each other. The floor of 40 on red keeps a black,
// undrawn frame from passing as grey.
bool grey(const Rgb& c) { return std::abs(c.r - c.g) < 8 && std::abs(c.g - c.b) < 8 && c.r > 40; }

int countPixels(const rt::FrameImage& image, const std::function<bool(const Rgb&)>& test) {
    int count = 0;
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) count += test(pixel(image, x, y)) ? 1 : 0;
    }
    return count;
}

// A fresh folder under the temporary one, removed with everything in it at the end of the test.
struct ScratchDir {
    // The process id keeps test programs running side by side apart, and leftovers of an earlier
    // process with the same id are cleared first. Two ScratchDirs of one name in the same process
    // would share a folder, so each test picks its own name.
    explicit ScratchDir(const std::string& name)
        : path(fs::temp_directory_path() / ("stuntgame_gl_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    // Being a destructor, this also clears up when a failed ASSERT leaves the test early.
    ~ScratchDir() { fs::remove_all(path); }
    fs::path path;
};

// Off-screen, as on a machine with no display; SDL reads the variables when video starts.
std::unique_ptr<rt::GameWindow> openOffscreenWindow(std::string& error) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    unsetenv("DISPLAY");
    // A null result means no window could be opened, with the reason in `error`; the fixtures turn
    // that into a skipped test rather than a failed one.
    return rt::GameWindow::open({"render test", kWidth, kHeight}, &error);
}

// Pixels of the gl_boxes scene in a 160 x 120 frame (60 degrees of view, camera at the origin
// looking along +z, box fronts at z = 5.5, where the frame spans 8.47 m by 6.35 m).
constexpr int kCentreX = 80, kCentreY = 60;
// At the box fronts a metre is 120 / 6.35 = 18.9 pixels, so the unit box in the centre covers
// columns 71 to 89 or so, and column 60 is clear of it.
constexpr int kEmptyX = 60;                                     // same row as the centre, only sky behind
constexpr int kGreenX = 146;                                    // x = 3.5 m
constexpr int kCrateX = 14, kCrateHighY = 32, kCrateLowY = 88;  // x = -3.5 m, y = +-1.5 m
constexpr int kWideX = 102;                                     // x = 1.2 m: outside a unit box, inside a 3 m one

// Fixture for tests that draw. One window, and so one GL context, serves the whole suite, while
// each test gets its own world and a renderer attached to it.
class RenderGlTest : public TestWorld {
protected:
    static void SetUpTestSuite() { window = openOffscreenWindow(windowError); }
    static void TearDownTestSuite() { window.reset(); }

    void SetUp() override {
        TestWorld::SetUp();
        // A skip here leaves SetUp at once and the test body does not run. TearDown still does,
        // with `renderer` null, which its reset() accepts.
        if (!window) GTEST_SKIP() << "no OpenGL ES 3 context here: " << windowError;
        renderer = std::make_unique<rt::gl::GlRenderer>(*world, kWidth, kHeight);
    }
    void TearDown() override {
        // The renderer was built on a reference to the world, so it has to go while the world is
        // still there.
        renderer.reset();
        TestWorld::TearDown();
    }

    // The boxes scene; the green box gets a material made here.
    void loadBoxes() {
        // Tests with several cases call this once per case: loading the scene again undoes what
        // the previous case did to its objects. A failed load prints the log lines, which is where
        // the cause would be.
        ASSERT_TRUE(world->loadSceneNow("gl_boxes")) << ::testing::PrintToString(logLines());
        auto green = std::make_shared<rt::Material>("test/green");
        green->color = {0.1f, 0.9f, 0.1f, 1.0f};
        object("Green Box").getComponent<rt::Renderer>()->material = green;
    }
    rt::SceneObject& object(const char* name) {
        rt::SceneObject* found = world->find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    rt::FrameImage draw() {
        // Drawing is part of the world's frame, so each draw() also moves the game on by one
        // kFrame step. A change made to an object shows only in the picture of a later draw().
        world->frame(kFrame);
        return renderer->readFrame();
    }

    static inline std::unique_ptr<rt::GameWindow> window;
    static inline std::string windowError;
    std::unique_ptr<rt::gl::GlRenderer> renderer;
};

TEST_F(RenderGlTest, DrawsTheSceneThroughTheMainCameraOverTheSky) {
    loadBoxes();
    const rt::FrameImage frame = draw();
    ASSERT_EQ(frame.width, kWidth);
    ASSERT_EQ(frame.height, kHeight);
    EXPECT_PRED1(reddish, pixel(frame, kCentreX, kCentreY));
    EXPECT_PRED1(greenish, pixel(frame, kGreenX, kCentreY));  // +x is to the right
    // Half of full green is 0.5 * 255 = 127.5, hence 128; the tolerance of 4 leaves room for
    // rounding and for the first row lying slightly below the very top of the gradient.
    const Rgb top = pixel(frame, kCentreX, 0);                // the sky material is [0, 0.5, 1]
    EXPECT_NEAR(top.r, 0, 4) << top;
    EXPECT_NEAR(top.g, 128, 4) << top;
    EXPECT_NEAR(top.b, 255, 4) << top;
    const Rgb bottom = pixel(frame, kCentreX, kHeight - 1);  // hazier towards the bottom
    EXPECT_GT(bottom.r, top.r + 100) << bottom;
}

TEST_F(RenderGlTest, FacesTurnedDifferentlyToTheSunAreShadedDifferently) {
    loadBoxes();
    // Turned by 45 degrees, the box points an edge at the camera, so the columns 8 left and 8
    // right of the centre fall on two different faces. Both have the same material, so only the
    // light can make them differ.
    object("Red Box").transform().setEulerAngles({0, 45, 0});
    const rt::FrameImage frame = draw();
    // The default sun comes from the upper left and behind the camera: the face turned left
    // catches more of it.
    const Rgb left = pixel(frame, kCentreX - 8, kCentreY), right = pixel(frame, kCentreX + 8, kCentreY);
    EXPECT_PRED1(reddish, left);
    EXPECT_PRED1(reddish, right);
    EXPECT_GT(left.r, right.r + 30) << left << " " << right;
}

TEST_F(RenderGlTest, TextureSwapOnASharedMaterialShowsOnEveryUserAtOnce) {
    loadBoxes();
    const rt::FrameImage before = draw();
    EXPECT_PRED1(grey, pixel(before, kCrateX, kCrateHighY));
    EXPECT_PRED1(grey, pixel(before, kCrateX, kCrateLowY));
    // Only Crate High is touched. Crate Low must change as well because both renderers hold the
    // same material object, so a renderer that kept its own copy of the texture per object would
    // fail on the lower row.
    object("Crate High")
        .getComponent<rt::Renderer>()
        ->material->setMainTexture(world->assets().get<rt::Texture>("textures/lvl_one"));  // a green picture
    const rt::FrameImage after = draw();
    for (int y : {kCrateHighY, kCrateLowY}) {
        const Rgb c = pixel(after, kCrateX, y);
        EXPECT_GT(c.g, c.r + 40) << "row " << y << ": " << c;
    }
}

// Each case makes the box 3 m wide by another route. Its half width grows from 0.5 m to 1.5 m, or
// from 9 pixels to 28, so its right edge moves from column 89 to 108 and passes column 102, where
// the pixel is read.
TEST_F(RenderGlTest, SizeAndTheLossyScaleOfParentsWidenTheDrawnShape) {
    const std::vector<std::pair<const char*, std::function<void(rt::SceneObject&)>>> cases = {
        {"MeshFilter size",
         [](rt::SceneObject& box) {
             box.getComponent<rt::MeshFilter>()->size = {3, 1, 1};
         }},
        {"own scale",
         [](rt::SceneObject& box) {
             box.transform().setLocalScale({3, 1, 1});
         }},
        {"parent's scale",
         [this](rt::SceneObject& box) {
             rt::SceneObject& parent = world->createObject("Stretcher");
             parent.transform().setLocalScale({3, 1, 1});
             // With false the box keeps its local values instead of its place in the world, so it
             // takes on the parent's stretch. Its local position is then set outright: the parent
             // stands at the origin and stretches x alone, so z = 6 stays 6 in the world.
             box.transform().setParent(&parent.transform(), false);
             box.transform().setLocalPosition({0, 0, 6});
         }},
    };
    for (const auto& [name, widen] : cases) {
        SCOPED_TRACE(name);
        loadBoxes();
        // Checks the starting point first; without it a box that was already too wide would pass.
        EXPECT_FALSE(reddish(pixel(draw(), kWideX, kCentreY)));
        widen(object("Red Box"));
        EXPECT_PRED1(reddish, pixel(draw(), kWideX, kCentreY));
    }
}

TEST_F(RenderGlTest, WhatIsNotShownIsNotDrawn) {
    const std::vector<std::pair<const char*, std::function<void(rt::SceneObject&)>>> cases = {
        {"object switched off", [](rt::SceneObject& box) { box.setActive(false); }},
        {"renderer disabled", [](rt::SceneObject& box) { box.getComponent<rt::Renderer>()->setEnabled(false); }},
        {"renderer without a material",
         [](rt::SceneObject& box) { box.getComponent<rt::Renderer>()->material.reset(); }},
        {"scaled to 0.0001",
         [](rt::SceneObject& box) {
             box.transform().setLocalScale({1e-4f, 1e-4f, 1e-4f});
         }},
        {"destroyed", [this](rt::SceneObject& box) { world->destroy(box); }},
        {"no main camera",
         [this](rt::SceneObject&) { object("Main Camera").getComponent<rt::Camera>()->setEnabled(false); }},
    };
    for (const auto& [name, hide] : cases) {
        SCOPED_TRACE(name);
        loadBoxes();
        hide(object("Red Box"));
        // draw() runs one more frame after this one, so the picture read below comes from a frame
        // that began with the box already gone.
        world->frame(kFrame);  // a destruction takes effect at the end of the frame
        const rt::FrameImage frame = draw();
        // The sky changes only from top to bottom, so two pixels of the same row are equal exactly
        // when neither has anything in front of it.
        EXPECT_EQ(pixel(frame, kCentreX, kCentreY), pixel(frame, kEmptyX, kCentreY));  // only sky
    }
}

TEST_F(RenderGlTest, EveryPrimitiveShapeIsDrawn) {
    for (const rt::MeshShape shape : {rt::MeshShape::Box, rt::MeshShape::Sphere, rt::MeshShape::Capsule,
                                      rt::MeshShape::Cylinder, rt::MeshShape::Ramp, rt::MeshShape::Wheel}) {
        SCOPED_TRACE(rt::meshShapeName(shape));
        loadBoxes();
        rt::MeshFilter& filter = *object("Red Box").getComponent<rt::MeshFilter>();
        filter.mesh = shape;
        filter.size = {1, 2, 1};
        const rt::FrameImage frame = draw();
        EXPECT_PRED1(reddish, pixel(frame, kCentreX, kCentreY));
        // Twelve rows up is 0.64 m at the box fronts. A unit box ends at 0.5 m, so this pixel is
        // red only if `size` stretches the shape to its full 2 m.
        EXPECT_PRED1(reddish, pixel(frame, kCentreX, kCentreY - 12));  // 2 m tall: above the unit box's top
    }
}

// Two boxes and then two hundred with the same mesh and material must cost the same number of
// calls, which holds only if the renderer gathers them into one batch instead of drawing them one
// by one.
TEST_F(RenderGlTest, DrawCallsDoNotGrowWithObjectsThatShareMeshAndMaterial) {
    rt::SceneObject& eye = world->createObject("Camera");
    // No scene is loaded here, so the test makes its own main camera; without one the boxes would
    // not be drawn and the counts would say nothing.
    eye.setTag("MainCamera");
    eye.addComponent<rt::Camera>();
    const auto red = world->assets().get<rt::Material>("materials/rt_red");
    auto addBoxes = [&](int count) {
        for (int i = 0; i < count; ++i) {
            rt::SceneObject& box = world->createObject("Box " + std::to_string(i));
            const int column = i % 20, row = i / 20;  // rows of 20, 1 m apart
            box.transform().setPosition({static_cast<float>(column) - 9.5f, static_cast<float>(row) - 4.5f, 20});
            box.addComponent<rt::MeshFilter>();
            box.addComponent<rt::Renderer>().material = red;
        }
    };
    addBoxes(2);
    draw();
    const int callsForTwo = renderer->drawCalls();
    addBoxes(198);
    const rt::FrameImage frame = draw();
    EXPECT_EQ(renderer->drawCalls(), callsForTwo);
    EXPECT_LE(renderer->drawCalls(), 150);
    // The grid spans 20 m by 10 m at z = 20, where a metre is 5.2 pixels: about 104 by 52, or 5400
    // pixels. The bound of 3000 leaves room for the edges and still rules out a batch that lost
    // many of its boxes.
    EXPECT_GT(countPixels(frame, reddish), 3000);  // the boxes were drawn, not skipped
}

// One still yellow particle of `size` metres at `at`, in a system of its own.
rt::ParticleSystem& addSpot(rt::World& world, const char* name, const rt::Vec3& at, float size) {
    rt::SceneObject& object = world.createObject(name);
    // The object stays off while its fields are set, so the system wakes with playOnAwake already
    // false and emits nothing by itself. The single particle comes from emit() once the object is
    // on.
    object.setActive(false);
    rt::ParticleSystem& particles = object.addComponent<rt::ParticleSystem>();
    particles.playOnAwake = false;
    particles.startSpeed = 0;
    particles.startSize = size;
    particles.startColor = {1, 1, 0, 1};
    object.transform().setPosition(at);
    object.setActive(true);
    particles.emit(1);
    return particles;
}

// Each shape is looked at from outside and then, blown up to 40 m round the camera, from inside.
// Wrong winding of its triangles would fail one view or the other.
TEST_F(RenderGlTest, FacesAreCulledFromBehindSoACameraInsideAShapeSeesOut) {
    for (const rt::MeshShape shape : {rt::MeshShape::Box, rt::MeshShape::Sphere, rt::MeshShape::Capsule,
                                      rt::MeshShape::Cylinder, rt::MeshShape::Ramp, rt::MeshShape::Wheel}) {
        // A negative scale on one axis reverses the winding of every triangle on screen. The
        // renderer has to allow for that, or a mirrored shape would show its back faces and lose
        // its front ones.
        for (const float mirror : {1.0f, -1.0f}) {
            SCOPED_TRACE(std::string(rt::meshShapeName(shape)) + (mirror < 0 ? ", mirrored" : ""));
            loadBoxes();
            const Rgb sky = pixel(draw(), kEmptyX, kCentreY);
            rt::SceneObject& box = object("Red Box");
            box.transform().setLocalScale({mirror, 1, 1});
            EXPECT_PRED1(reddish, pixel(draw(), kCentreX, kCentreY)) << "from outside, its front faces show";
            box.getComponent<rt::MeshFilter>()->size = {40, 40, 40};  // round the camera now
            box.transform().setPosition({0, 0, 0});
            EXPECT_EQ(pixel(draw(), kEmptyX, kCentreY), sky) << "from inside, only its back faces face the camera";
        }
    }
}

TEST_F(RenderGlTest, WhatTheCameraCannotSeeIssuesNoDrawCall) {
    // Low draws no shadows, so a box outside the view cannot still cost a call as a shadow caster.
    renderer = std::make_unique<rt::gl::GlRenderer>(*world, kWidth, kHeight, rt::gl::RenderQuality::low());
    // At z = 6 the view reaches only about 4.6 m to each side, so a box at x = 60 is well outside
    // it.
    const std::vector<std::pair<const char*, rt::Vec3>> places = {
        {"behind the camera", {0, 0, -6}},
        {"far to the side", {60, 0, 6}},
        {"beyond the far plane", {0, 0, 2000}},
    };
    for (const auto& [name, place] : places) {
        SCOPED_TRACE(name);
        loadBoxes();
        draw();
        const int seen = renderer->drawCalls();
        object("Red Box").transform().setPosition(place);
        draw();
        EXPECT_EQ(renderer->drawCalls(), seen - 1);  // its material is its own batch
    }
}

TEST_F(RenderGlTest, TheSunCastsTheShadowOfABoxOntoTheGroundUnderIt) {
    loadBoxes();
    // A sun straight overhead puts the shadow directly under the box, so the pixel to read follows
    // from the box's position alone.
    renderer->sunDirection = {0, -1, 0};
    rt::SceneObject& ground = world->createObject("Ground");
    ground.transform().setPosition({0, -2.1f, 8});
    // The ground is 0.2 m thick and centred at -2.1, which puts its top at exactly -2.
    ground.addComponent<rt::MeshFilter>().size = {30, 0.2f, 30};
    ground.addComponent<rt::Renderer>().material = world->assets().get<rt::Material>("materials/lvl_ground");
    rt::SceneObject& caster = object("Red Box");
    caster.transform().setPosition({0, 1.5f, 8});
    caster.getComponent<rt::MeshFilter>()->size = {3, 1, 3};
    // At z = 8 a metre is 13 pixels, so the ground 2 m down lies 26 rows below the centre, near
    // row 86. The box hangs between 1 m and 2 m up, above the centre row, and cannot cover the
    // pixel itself.
    const int groundX = kCentreX, groundY = 87;  // the ground at (0, -2, 8), under the box
    const Rgb shaded = pixel(draw(), groundX, groundY);
    caster.setActive(false);
    const Rgb lit = pixel(draw(), groundX, groundY);
    // The same pixel is compared with and without the box, so the ground's colour and slant to the
    // sun cancel out and the difference of more than 20 is the shadow.
    EXPECT_LT(shaded.g + 20, lit.g) << shaded << " " << lit;

    renderer->setQuality(rt::gl::RenderQuality::low());
    caster.setActive(true);
    EXPECT_EQ(pixel(draw(), groundX, groundY), lit) << "no shadows on Low";
}

TEST_F(RenderGlTest, AnOpaquePanelOverTheWholeScreenLeavesTheSceneUndrawn) {
    // The UI is laid out against the world's screen size, so it has to match the drawn frame for a
    // stretched panel to cover all of it.
    world->setScreenSize({kWidth, kHeight});
    const std::vector<std::pair<const char*, float>> covers = {{"opaque", 1.0f}, {"see-through", 0.9f}};
    for (const auto& [name, alpha] : covers) {
        SCOPED_TRACE(name);
        // The reload also removes the cover of the case before; the opaque one would otherwise go
        // on hiding the scene in the see-through case.
        loadBoxes();
        rt::SceneObject& cover = world->createObject("Cover");
        cover.addComponent<rt::ScreenRect>();  // stretched over the screen
        cover.addComponent<rt::Panel>().color = {0.1f, 0.1f, 0.2f, alpha};
        draw();
        EXPECT_EQ(renderer->lastFrame().sceneDrawn, alpha < 1.0f);
        if (alpha < 1.0f) EXPECT_GT(renderer->drawCalls(), 4) << "the sky, three batches of boxes, the panel";
        else EXPECT_EQ(renderer->drawCalls(), 1) << "the panel alone";
    }
}

// The main menu's live scene: a SceneView over the screen hides the panels left open under it,
// as an opaque panel would, but not the world; an opaque panel over it hides the world again.
TEST_F(RenderGlTest, ASceneViewOverTheScreenShowsTheWorldAndHidesThePanelsBeforeIt) {
    world->setScreenSize({kWidth, kHeight});
    loadBoxes();
    draw();
    // Counted before any UI exists. The scene view must add no call of its own, and neither must
    // the panel under it, so the later count has to equal this one.
    const int sceneCalls = renderer->drawCalls();
    auto fullScreen = [this](const char* name) -> rt::SceneObject& {
        rt::SceneObject& o = world->createObject(name);
        o.addComponent<rt::ScreenRect>();
        return o;
    };
    fullScreen("Level Panel").addComponent<rt::Panel>().color = {0.1f, 0.1f, 0.2f, 1};
    fullScreen("Main Panel").addComponent<rt::SceneView>();
    draw();
    EXPECT_TRUE(renderer->lastFrame().sceneDrawn);
    EXPECT_EQ(renderer->drawCalls(), sceneCalls) << "the panel under the scene view is not drawn";

    // Made last, so it lies over the scene view; one opaque panel on top is enough to drop the
    // world and everything else beneath it.
    fullScreen("Quit Panel").addComponent<rt::Panel>().color = {0, 0, 0, 1};
    draw();
    EXPECT_FALSE(renderer->lastFrame().sceneDrawn);
    EXPECT_EQ(renderer->drawCalls(), 1);
}

// The shipped coin drawn on the red box: its painted face in the box's red, its star and rim in
// the model's own gold.
TEST_F(RenderGlTest, AModelNodeIsDrawnInPlaceOfThePrimitiveWithItsPaintInTheObjectsMaterial) {
    loadBoxes();
    // The world reads the test assets, so the shipped model comes through a second store opened on
    // the game's own folder.
    rt::Assets shipped(rt::defaultAssetsDir());
    rt::MeshFilter& filter = *object("Red Box").getComponent<rt::MeshFilter>();
    std::string error;
    filter.model = shipped.get<rt::Model>("models/coin", &error);
    ASSERT_NE(filter.model, nullptr) << error;
    filter.modelNode = "Coin";
    object("Red Box").transform().setPosition({0, 0, 2});
    const rt::FrameImage frame = draw();
    EXPECT_PRED1(reddish, pixel(frame, kCentreX + 11, kCentreY)) << "the face, 22 cm from the middle";
    const Rgb star = pixel(frame, kCentreX, kCentreY);
    EXPECT_GT(star.g, 60) << star;
    EXPECT_GT(star.r, star.b + 60) << star;
    // At 2 m a metre is 52 pixels, so 24 columns is 46 cm and 30 columns is 58 cm. Both must be
    // past the coin's edge, where the two pixels of one row show the same sky.
    EXPECT_EQ(pixel(frame, kCentreX + 24, kCentreY), pixel(frame, kCentreX - 30, kCentreY)) << "past the rim: only sky";
}

// The shipped tree and cone on the red box, moved away along the view: far off, the cheaper
// versions are drawn, and past the last one the cone is not drawn at all; a tree three times
// the size keeps its detail three times as far.
TEST_F(RenderGlTest, FarModelsAreDrawnInTheirCheaperVersionsOrNotAtAll) {
    // On Low no shadow pass can add triangles, so the totals below count what the camera sees.
    renderer = std::make_unique<rt::gl::GlRenderer>(*world, kWidth, kHeight, rt::gl::RenderQuality::low());
    loadBoxes();
    rt::Assets shipped(rt::defaultAssetsDir());
    rt::SceneObject& prop = object("Red Box");
    rt::MeshFilter& filter = *prop.getComponent<rt::MeshFilter>();
    filter.model = shipped.get<rt::Model>("models/props");
    ASSERT_NE(filter.model, nullptr);
    // Counts the triangles of one node by drawing a frame with the prop and a frame without it and
    // subtracting. The other boxes are in both frames and cancel out. The prop is switched on
    // again before returning, ready for the next call.
    const auto trianglesAt = [&](const char* node, float distance, float scale) {
        filter.modelNode = node;
        prop.transform().setLocalScale(rt::Vec3(scale));
        prop.transform().setPosition({0, 0, distance});
        draw();
        const long withIt = renderer->lastFrame().triangles;
        prop.setActive(false);
        draw();
        prop.setActive(true);
        return withIt - renderer->lastFrame().triangles;
    };
    const auto trianglesOf = [&](const char* node) {
        return static_cast<long>(filter.model->triangleCount(*filter.model->node(node)));
    };
    EXPECT_EQ(trianglesAt("Tree", 10, 1), trianglesOf("Tree"));
    EXPECT_EQ(trianglesAt("Tree", 60, 1), trianglesOf("Tree@35"));
    EXPECT_EQ(trianglesAt("Tree", 150, 1), trianglesOf("Tree@90"));
    // Scale counts against distance: three times the size at 60 m looks like normal size at 20 m,
    // which is short of the 35 m where the first cheaper version takes over.
    EXPECT_EQ(trianglesAt("Tree", 60, 3), trianglesOf("Tree"));
    EXPECT_LT(trianglesOf("Tree@90"), trianglesOf("Tree@35"));
    EXPECT_LT(trianglesOf("Tree@35"), trianglesOf("Tree"));
    EXPECT_EQ(trianglesAt("Cone", 40, 1), trianglesOf("Cone@25"));
    EXPECT_EQ(trianglesAt("Cone", 100, 1), 0) << "a cone that far is a pixel or two: not drawn";
}

TEST_F(RenderGlTest, TheGameDrawsAtTheSavedQualityPickedFromTheDeviceAtTheFirstStart) {
    loadBoxes();
    // From here on the renderer takes its quality from the saved setting. The first draw finds
    // none saved, picks one for the device and stores it, which is why the key can be read back
    // below.
    renderer->followSavedQuality();
    draw();
    const std::string picked = world->prefs().getString("GraphicsQuality");
    ASSERT_TRUE(picked == "High" || picked == "Low") << picked;
    EXPECT_EQ(renderer->quality().shadows, picked == "High");
    // High, Low and High again makes the setting change in both directions whatever was picked at
    // the start, and each change must show after a single frame.
    for (const char* saved : {"High", "Low", "High"}) {
        world->prefs().setString("GraphicsQuality", saved);
        draw();
        EXPECT_EQ(renderer->quality().shadows, std::string(saved) == "High") << saved;
        EXPECT_EQ(renderer->quality().fog, std::string(saved) == "High") << saved;
    }
}

TEST_F(RenderGlTest, ParticlesAreRoundSpotsInOneDrawCallHiddenByMeshesInFront) {
    loadBoxes();
    const rt::FrameImage before = draw();
    const int meshCalls = renderer->drawCalls();
    // Beside the boxes, a spot of 1 m at the boxes' depth: 19 pixels across, centred on (30, 60).
    rt::ParticleSystem& beside = addSpot(*world, "Beside", {-2.646f, 0, 5.5f}, 1);
    // Behind the red box, a spot of 4 m: 52 pixels across, wider than the box.
    addSpot(*world, "Behind", {0, 0, 8}, 4);
    const rt::FrameImage after = draw();
    // Two systems, one extra call: their particles have to be drawn together.
    EXPECT_EQ(renderer->drawCalls(), meshCalls + 1);
    EXPECT_PRED1(yellowish, pixel(after, 30, kCentreY));
    // This pixel is 8 columns and 8 rows from the spot's centre. That is inside the 19-pixel
    // square, which reaches 9.5 each way, but 11.3 pixels from the middle and so outside the
    // circle.
    EXPECT_EQ(pixel(after, 38, kCentreY + 8), pixel(before, 38, kCentreY + 8));      // the square's corner: round
    EXPECT_EQ(pixel(after, kCentreX, kCentreY), pixel(before, kCentreX, kCentreY));  // the box hides it
    // Thirteen rows up is past the box's top edge, 9.4 rows up, and well inside the spot's radius
    // of 26.
    EXPECT_PRED1(yellowish, pixel(after, kCentreX, kCentreY - 13));                  // above the box it shows

    beside.setEnabled(false);
    EXPECT_EQ(pixel(draw(), 30, kCentreY), pixel(before, 30, kCentreY));
}

TEST_F(RenderGlTest, ScreenshotIsAnRgbPngOfTheLastFrameTopRowFirst) {
    loadBoxes();
    const rt::FrameImage frame = draw();
    const ScratchDir dir("shot");
    const fs::path file = dir.path / "frame.png";
    // Under 022 an ordinary new file would be readable by everyone. Setting it here means the
    // check below passes only if the screenshot code narrows the permissions itself, even when the
    // tests are run under a stricter umask.
    const mode_t umask = ::umask(022);
    ASSERT_TRUE(rt::captureScreenshot(file.string()));
    ::umask(umask);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write)
        << "a screenshot may show the player's progress: theirs alone";

    std::ifstream in(file, std::ios::binary);
    // The 26 bytes run from the start of the PNG to its colour type: 8 of signature, 4 of chunk
    // length, 4 of chunk name at offset 12, then width at 16, height at 20, bit depth at 24 and
    // colour type at 25.
    std::array<unsigned char, 26> head{};
    in.read(reinterpret_cast<char*>(head.data()), head.size());
    const std::array<unsigned char, 8> signature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    EXPECT_TRUE(std::equal(signature.begin(), signature.end(), head.begin()));
    EXPECT_EQ(std::string(head.begin() + 12, head.begin() + 16), "IHDR");
    // PNG stores its numbers with the highest byte first, so a width of 160 is 0, 0, 0, 160.
    auto bigEndian = [&head](int at) { return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3]; };
    EXPECT_EQ(bigEndian(16), kWidth);
    EXPECT_EQ(bigEndian(20), kHeight);
    EXPECT_EQ(head[24], 8);  // bits per channel
    EXPECT_EQ(head[25], 2);  // colour type: RGB, no alpha

    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load(file.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(decoded, nullptr);
    // PNG loses nothing, so the decoded bytes must equal the frame exactly. A picture saved upside
    // down or with red and blue exchanged would fail here.
    EXPECT_TRUE(std::equal(frame.rgb.begin(), frame.rgb.end(), decoded));
    stbi_image_free(decoded);
}

// Frames driven by a clock the test moves, on a window it hides and shows as the desktop would.
class RenderGlLoopTest : public TestWorld {
protected:
    void SetUp() override {
        TestWorld::SetUp();
        window = openOffscreenWindow(windowError);
        if (!window) GTEST_SKIP() << "no OpenGL ES 3 context here: " << windowError;
    }
    void TearDown() override {
        world.reset();
        window.reset();
        TestWorld::TearDown();
    }

    std::unique_ptr<rt::GameWindow> window;
    std::string windowError;
    // The loop reads this through a lambda, so time passes only when a test adds to it and the
    // deltas can be checked exactly.
    double now = 10.0;
};

TEST_F(RenderGlLoopTest, HiddenWindowPausesFlushesTheSavedGameAndResumesWithoutTheTimeAway) {
    const ScratchDir dir("pause");
    const std::string saved = (dir.path / "savegame.db").string();
    world = makeWorld(rt::openSqliteStore(saved));
    rt::FrameLoop loop(*window, *world, [this] { return now; });
    now += 0.02;
    // The loop counts from the clock's value when it was built, so the first frame already has a
    // delta of 0.02.
    ASSERT_TRUE(loop.step());
    EXPECT_EQ(world->time().frameCount, 1u);
    EXPECT_FLOAT_EQ(world->time().unscaledDeltaTime, 0.02f);

    world->prefs().setInt("coins", 7);  // written after the last frame: only a flush commits it
    window->hide();
    now += 0.02;
    ASSERT_TRUE(loop.step());
    EXPECT_TRUE(loop.paused());
    // The step still returns true, as the game goes on running, but no frame of the world is
    // played while the window is hidden.
    EXPECT_EQ(world->time().frameCount, 1u);
    // A second connection sees only what has been committed to the file, so reading 7 here proves
    // the flush.
    EXPECT_EQ(rt::openSqliteStore(saved)->getInt("coins"), 7);

    now += 600;  // ten minutes away
    window->show();
    ASSERT_TRUE(loop.step());
    EXPECT_FALSE(loop.paused());
    EXPECT_EQ(world->time().frameCount, 2u);
    // Two short frames have been played. Had the 600 seconds away been counted, the time would
    // stand far above 0.1.
    EXPECT_LT(world->time().unscaledTime, 0.1);
    now += 0.02;
    ASSERT_TRUE(loop.step());
    EXPECT_FLOAT_EQ(world->time().unscaledDeltaTime, 0.02f);
    // The world has the save file open, so it goes before `dir` deletes the folder at the end of
    // the test.
    world.reset();
}

TEST_F(RenderGlLoopTest, ScreenSizeFollowsTheDrawableAndTheBeforeFrameHookRunsEachFrame) {
    rt::FrameLoop loop(*window, *world, [this] { return now; });
    std::vector<std::pair<int, int>> sizes;
    int hookRuns = 0;
    // Both hooks are set before run(), because the first size is reported from inside the loop.
    // The size never changes afterwards, so just one entry is expected.
    loop.onResize = [&sizes](rt::PixelSize s) { sizes.emplace_back(s.width, s.height); };
    loop.beforeFrame = [&] {
        if (++hookRuns == 3) world->quit();
    };
    loop.run();
    EXPECT_EQ(hookRuns, 3);
    EXPECT_EQ(world->time().frameCount, 2u);  // the quit asked for before the third frame stops it
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{kWidth, kHeight}}));
    EXPECT_EQ(world->screenSize(), rt::Vec2(kWidth, kHeight));
}

// Shapes without a window: each fills the unit box, so `size` is its extents.
TEST(RenderGlMeshTest, EveryShapeFillsTheUnitBox) {
    for (const rt::MeshShape shape : {rt::MeshShape::Box, rt::MeshShape::Sphere, rt::MeshShape::Capsule,
                                      rt::MeshShape::Cylinder, rt::MeshShape::Ramp, rt::MeshShape::Wheel}) {
        SCOPED_TRACE(rt::meshShapeName(shape));
        // The extents are 1 x 2 x 1, yet the mesh must still reach exactly 0.5 each way: the size
        // is applied when the shape is drawn and is not built into the vertices.
        const rt::gl::MeshData mesh = rt::gl::buildMesh(rt::gl::meshKeyFor(shape, {1, 2, 1}));
        ASSERT_FALSE(mesh.indices.empty());
        EXPECT_EQ(mesh.indices.size() % 3, 0u);
        // Starts with the corners inside out, so the first vertex replaces both and the loop ends
        // with the true bounds.
        rt::Vec3 low(1e9f), high(-1e9f);
        for (const rt::gl::Vertex& v : mesh.vertices) {
            const rt::Vec3 p(v.position[0], v.position[1], v.position[2]);
            low = glm::min(low, p);
            high = glm::max(high, p);
            EXPECT_NEAR(glm::length(rt::Vec3(v.normal[0], v.normal[1], v.normal[2])), 1.0f, 1e-4f);
        }
        // An index past the last vertex would make the GPU read outside the buffer.
        for (uint32_t index : mesh.indices) ASSERT_LT(index, mesh.vertices.size());
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(low[axis], -0.5f, 1e-5f) << "axis " << axis;
            EXPECT_NEAR(high[axis], 0.5f, 1e-5f) << "axis " << axis;
        }
    }
}

// A capsule cannot be one unit mesh stretched to size, since that would squash its round caps. The
// key carries the cap's share of the height: radius / height * 64, with half the smaller of width
// and depth as the radius, and at most 32, where the two caps meet. For {1, 8, 1} that is 0.5 / 8
// * 64 = 4; for {1, 0.5, 1} it would be 64 and is held at 32.
TEST(RenderGlMeshTest, CapsuleCapsStayRoundWhateverItsProportions) {
    struct Case {
        rt::Vec3 extents;
        int capSteps;  // cap height in 64ths of the height
    };
    const std::vector<Case> cases = {
        {{1, 2, 1}, 16},     // radius 0.5 of height 2
        {{2, 4, 2}, 16},     // the same proportions, the same mesh
        {{1, 8, 1}, 4},      // a long pole
        {{1, 0.5f, 1}, 32},  // shorter than wide: all cap
        {{1, 2, 0.5f}, 8},   // the thinner side sets the radius
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rt::gl::meshKeyFor(rt::MeshShape::Capsule, c.extents).capSteps, c.capSteps)
            << c.extents.x << " " << c.extents.y << " " << c.extents.z;
    }
    // A box keeps its shape under any stretch, so its extents stay out of the key and all boxes
    // can share one mesh.
    EXPECT_EQ(rt::gl::meshKeyFor(rt::MeshShape::Box, {1, 8, 1}), rt::gl::meshKeyFor(rt::MeshShape::Box, {3, 1, 1}));
}

class RenderGlSceneTest : public TestWorld {};

// A misspelt shape must stop the whole scene from loading, with a single log line that quotes the
// bad word, rather than fall back to some default shape.
TEST_F(RenderGlSceneTest, MeshFilterWithAnUnknownShapeRefusesTheScene) {
    EXPECT_FALSE(world->loadSceneNow("gl_bad_mesh"));
    const auto lines = logLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"cube\""), std::string::npos) << lines[0];
}

// Without a renderer (headless) a screenshot is a blank frame of the screen size.
TEST_F(RenderGlSceneTest, HeadlessScreenshotIsABlankFrameOfTheScreenSize) {
    world->setScreenSize({320, 200});
    const ScratchDir dir("headless");
    const fs::path file = dir.path / "blank.png";
    std::istringstream script("screenshot " + file.string() + "\n");
    std::ostringstream out, err;
    automation::ScriptDriver driver(*world, out, err, kFrame);
    EXPECT_EQ(driver.runScript(script), 0) << err.str();
    int width = 0, height = 0, channels = 0;
    // The 0 keeps the file's own channel count, so the buffer holds width * height * 3 bytes only
    // because the file is RGB, as checked before the scan.
    stbi_uc* decoded = stbi_load(file.c_str(), &width, &height, &channels, 0);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 320);
    EXPECT_EQ(height, 200);
    EXPECT_EQ(channels, 3);
    EXPECT_TRUE(
        std::all_of(decoded, decoded + static_cast<size_t>(width) * height * 3, [](stbi_uc v) { return v == 0; }));
    stbi_image_free(decoded);
}

TEST_F(RenderGlSceneTest, ScreenshotThatCannotBeWrittenIsABadScriptLine) {
    // Two bad lines in one script: the first lacks its file name, the second names a folder that
    // does not exist. Both messages are expected, so a failed line must not end the script.
    std::istringstream script("screenshot\nscreenshot " +
                              (fs::temp_directory_path() / "stuntgame_gl_no_such_folder" / "x.png").string() + "\n");
    std::ostringstream out, err;
    automation::ScriptDriver driver(*world, out, err, kFrame);
    EXPECT_EQ(driver.runScript(script), 2);
    EXPECT_NE(err.str().find("script line 1: screenshot needs a file name"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("script line 2: cannot write the screenshot"), std::string::npos) << err.str();
}

// The real game in a window, driven by a script one command per frame.
TEST(RenderGlWindowRunTest, ScriptRunsInAWindowAndItsScreenshotShowsTheScene) {
    const ScratchDir scratch("window_run");
    const fs::path& dir = scratch.path;
    const fs::path shot = dir / "shot.png";
    // The stream is a temporary, so it is closed and the script is fully written by the end of
    // this statement, before the game starts.
    std::ofstream(dir / "script.txt") << "frames 3\nscreenshot " << shot.string() << "\nget scene\n";
    // The variables are set for the child process alone. popen() passes on only standard output,
    // so the error output goes to a file to be read afterwards.
    const std::string command = "env -u DISPLAY SDL_VIDEODRIVER=offscreen " + std::string(STUNTGAME_EXE) +
                                " --assets " STUNTGAME_TEST_ASSETS_DIR " --scene gl_boxes --data-dir " + dir.string() +
                                " --script " + (dir / "script.txt").string() + " 2>" + (dir / "err.txt").string();
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    const int status = WEXITSTATUS(pclose(pipe));
    std::stringstream err;
    err << std::ifstream(dir / "err.txt").rdbuf();
    // Only this message together with status 1 counts as a machine without graphics; any other
    // failure must reach the assertion below and fail the test.
    if (status == 1 && err.str().find("cannot open the game's window") != std::string::npos) {
        GTEST_SKIP() << err.str();
    }
    ASSERT_EQ(status, 0) << err.str();
    // Standard output holds the answer to `get` and nothing else, so the other commands must print
    // nothing there.
    EXPECT_EQ(out, "{\"get\":\"scene\",\"name\":null,\"value\":\"gl_boxes\"}\n");
    int width = 0, height = 0, channels = 0;
    stbi_uc* decoded = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(width, 1280);
    EXPECT_EQ(height, 720);
    // The centre of 1280 x 720 is pixel (640, 360), at byte (360 * 1280 + 640) * 3 = 1384320. It
    // looks straight along the camera's axis at the red box, whatever the window's proportions.
    const stbi_uc* centre = decoded + (static_cast<size_t>(height / 2) * width + width / 2) * 3;
    EXPECT_PRED1(reddish, (Rgb{centre[0], centre[1], centre[2]}));
    stbi_image_free(decoded);
}

}  // namespace
