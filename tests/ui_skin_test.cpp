// The UI's skin: nine-slice geometry, the sprite sheet of skin frames and icons the screens use,
// and the sheet files the loader refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include <stb/stb_image.h>

#include "platform/assets/Assets.h"
#include "platform/assets/SpriteSheet.h"
#include "platform/render/Texture.h"
#include "platform/ui/NineSlice.h"

namespace {

namespace fs = std::filesystem;
using rt::Edges;
using rt::Rect;

float width(const Rect& r) { return r.size().x; }
float height(const Rect& r) { return r.size().y; }

TEST(NineSliceTest, CornersKeepTheirSizeWhileEdgesAndCentreStretch) {
    const Rect uv{{0, 0}, {1, 1}};
    const Edges uvBorder{0.25f, 0.25f, 0.25f, 0.25f};
    for (const float w : {100.0f, 400.0f, 1200.0f}) {
        SCOPED_TRACE(w);
        const Rect where{{10, 20}, {10 + w, 20 + 90}};
        // Borders are given left, bottom, right, top, and the nine pieces run row by row from the
        // lower left, so 0, 2, 6 and 8 are the corners and 4 is the centre.
        const auto pieces = rt::nineSlice(where, uv, {30, 20, 30, 20}, uvBorder);
        for (int corner : {0, 2, 6, 8}) {
            EXPECT_FLOAT_EQ(width(pieces[corner].where), 30);
            EXPECT_FLOAT_EQ(height(pieces[corner].where), 20);
            EXPECT_FLOAT_EQ(width(pieces[corner].uv), 0.25f) << "a corner shows the sprite's whole corner";
        }
        // The centre gets what the borders leave: at w = 100 it is 100 - 30 - 30 = 40 wide, and
        // always 90 - 20 - 20 = 50 high.
        EXPECT_FLOAT_EQ(width(pieces[4].where), w - 60);
        EXPECT_FLOAT_EQ(height(pieces[4].where), 50);
        EXPECT_FLOAT_EQ(width(pieces[4].uv), 0.5f);
        // The pieces tile the rectangle: the lower-left starts it, the upper-right ends it.
        EXPECT_EQ(pieces[0].where.min, where.min);
        EXPECT_EQ(pieces[8].where.max, where.max);
        EXPECT_EQ(pieces[0].where.max, pieces[4].where.min);
        EXPECT_EQ(pieces[4].where.max, pieces[8].where.min);
    }
}

TEST(NineSliceTest, ARectangleSmallerThanTwoBordersShrinksThemAlike) {
    // 40 pixels wide under borders of 30 and 10: the left gets 30, the right 10 of 40 (sum 40);
    // 20 wide: 15 and 5. Texture coordinates stay the sprite's borders.
    const Rect uv{{0, 1}, {1, 0}};  // flipped, as the atlas holds sheets
    // At 40 the borders just fit; at 20 both are halved. The centre has no width left in either
    // case.
    for (const auto& [w, left] : {std::pair{40.0f, 30.0f}, {20.0f, 15.0f}}) {
        // The vertical borders of the picture are negative because its y runs from 1 to 0: the
        // lower one ends at 1 - 0.1 = 0.9.
        const auto pieces = rt::nineSlice({{0, 0}, {w, 100}}, uv, {30, 10, 10, 10}, {0.3f, -0.1f, 0.1f, -0.1f});
        EXPECT_FLOAT_EQ(width(pieces[3].where), left) << w;
        EXPECT_FLOAT_EQ(width(pieces[4].where), 0) << w;
        EXPECT_FLOAT_EQ(width(pieces[5].where), w - left) << w;
        EXPECT_FLOAT_EQ(pieces[0].uv.max.y, 0.9f) << "a flipped bottom border runs down the texture";
    }
}

// Every sprite of the UI's sheet that a shipped scene or template names loads, lies in the
// sheet's picture, which is as large as the sheet says, and has ink in it.
TEST(UiSkinTest, EverySheetSpriteTheScreensUseLoadsAndHasInk) {
    const fs::path root = rt::defaultAssetsDir();
    // Group 1 is the path without its quotes. The backslash before the last quote keeps the
    // bracket and quote from ending the raw string early.
    const std::regex named(R"("(textures/ui/Skin/[^"]+)\")");
    std::set<std::string> used;
    for (const char* folder : {"scenes", "templates"}) {
        for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
            if (entry.path().extension() != ".json") continue;
            std::ifstream in(entry.path());
            // The extra brackets round the first iterator make this a variable; without them it
            // would declare a function. The matches below point into this string, so it must
            // outlive them.
            const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (auto m = std::sregex_iterator(text.begin(), text.end(), named); m != std::sregex_iterator(); ++m)
                used.insert((*m)[1]);
        }
    }
    // This also catches a scan that found nothing, with which the loop over the used sprites would
    // pass without checking one.
    for (const char* icon : {"Pause", "Share", "Camera", "Sound On", "Sound Off", "Music", "Coin", "Lock", "Star",
                             "Back", "Button", "Panel"}) {
        EXPECT_TRUE(used.count(std::string("textures/ui/Skin/") + icon)) << icon << " is on no screen";
    }
    // These hide the width() and height() helpers for the rest of the test.
    int width = 0, height = 0, channels = 0;
    // Asking for 4 channels puts alpha at offset 3 of every pixel, whatever the file holds.
    stbi_uc* pixels = stbi_load((root / "textures/ui/Skin.png").string().c_str(), &width, &height, &channels, 4);
    ASSERT_NE(pixels, nullptr);
    rt::Assets assets(root.string());
    for (const std::string& path : used) {
        std::string error;
        const auto sprite = assets.get<rt::Texture>(path, &error);
        ASSERT_TRUE(sprite && sprite->frame()) << path << ": " << error;
        const rt::SpriteFrame& f = *sprite->frame();
        EXPECT_EQ(f.sheetWidth, width) << path;
        EXPECT_EQ(f.sheetHeight, height) << path;
        int ink = 0;
        // The frame's y serves directly as a row of the decoded picture, so it counts down from
        // the top.
        for (int y = f.y; y < f.y + f.height; ++y) {
            for (int x = f.x; x < f.x + f.width; ++x) ink += pixels[(y * width + x) * 4 + 3] > 200;
        }
        // More than a tenth of the pixels must have alpha above 200: a 32 x 32 frame has 1024, so
        // it needs at least 103.
        EXPECT_GT(ink, f.width * f.height / 10) << path;
    }
    stbi_image_free(pixels);
}

TEST(UiSkinTest, ABadSheetIsRefusedNamingTheFileAndTheSprite) {
    // The process number keeps test runs going on at the same time out of each other's folder.
    const fs::path dir = fs::temp_directory_path() / ("ui_skin_test_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "Sheet.json";
    struct Case {
        const char* name;
        const char* sheet;
        const char* says;
    };
    // The numbers just break each rule: 60 + 8 = 68 passes the 64 wide picture, and borders of 20
    // + 20 = 40 pass the 32 wide frame.
    const Case cases[] = {
        {"no such sprite", R"({"size": [64, 64], "sprites": {"Pause": {"rect": [0, 0, 8, 8]}}})", "no sprite \"Play\""},
        {"outside the picture", R"({"size": [64, 64], "sprites": {"Play": {"rect": [60, 0, 8, 8]}}})",
         "outside the 64 x 64 picture"},
        {"borders wider than the frame",
         R"({"size": [64, 64], "sprites": {"Play": {"rect": [0, 0, 32, 32], "border": [20, 0, 20, 0]}}})",
         "border: wider than the frame"},
        {"not JSON", "{\"size\": [64,", "sprite \"Play\""},
    };
    for (const Case& c : cases) {
        // The temporary stream empties the old file and closes at the end of the statement, so the
        // reader below sees this case's whole text.
        std::ofstream(file) << c.sheet;
        std::string error;
        EXPECT_FALSE(rt::readSpriteFrame(file.string(), "Play", error)) << c.name;
        EXPECT_NE(error.find(file.string()), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << c.name << ": " << error;
    }
    fs::remove_all(dir);
}

}  // namespace
