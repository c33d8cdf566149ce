// The executable's --frames and --screenshot, headless and in a window, and what it says when
// there is no display. Runs build/stuntgame with no X display: headless draws through SDL's
// offscreen driver, the window through the same driver asked for by name.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

// Only to read the screenshots back; the decoder itself is compiled into the runtime.
#include <stb/stb_image.h>

namespace {

namespace fs = std::filesystem;

// A fresh folder under the temporary one, removed with everything in it at the end of the test.
struct ScratchDir {
    explicit ScratchDir(const std::string& name)
        : path(fs::temp_directory_path() / ("stuntgame_cli_" + name + "_" + std::to_string(getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
    fs::path path;
};

struct GameRun {
    int status;
    std::string err;
};

// The game on the test scenes' boxes (a red box in the middle of a blue sky), its saved game in
// `dir`; `environment` goes before the command, as `env` takes it.
GameRun runGame(const fs::path& dir, const std::string& environment, const std::string& arguments) {
    const fs::path err = dir / "err.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY ALSOFT_DRIVERS=null " + environment + " " +
                                STUNTGAME_EXE " --assets " STUNTGAME_TEST_ASSETS_DIR " --scene gl_boxes --data-dir " +
                                dir.string() + " " + arguments + " >/dev/null 2>" + err.string();
    const int status = std::system(command.c_str());
    std::stringstream text;
    text << std::ifstream(err).rdbuf();
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
}

TEST(CliScreenshotTest, FramesThenScreenshotShowTheSceneHeadlessAndInAWindow) {
    const struct {
        const char* name;
        const char* environment;
        const char* mode;
        const char* noContext;  // what the game says when this machine has no GLES 3 context
    } cases[] = {
        {"headless", "", "--headless", "cannot draw the screenshot headless"},
        {"window", "SDL_VIDEODRIVER=offscreen", "", "cannot open the game's window"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir(c.name);
        const fs::path shot = dir.path / "shot.png";
        const GameRun run =
            runGame(dir.path, c.environment, std::string(c.mode) + " --frames 3 --screenshot " + shot.string());
        if (run.status == 1 && run.err.find(c.noContext) != std::string::npos) GTEST_SKIP() << run.err;
        ASSERT_EQ(run.status, 0) << run.err;

        int width = 0, height = 0, channels = 0;
        stbi_uc* decoded = stbi_load(shot.c_str(), &width, &height, &channels, 0);
        ASSERT_NE(decoded, nullptr) << stbi_failure_reason();
        EXPECT_EQ(width, 1280);
        EXPECT_EQ(height, 720);
        EXPECT_EQ(channels, 3);
        auto at = [&](int x, int y) { return decoded + (static_cast<size_t>(y) * width + x) * 3; };
        const stbi_uc* box = at(width / 2, height / 2);
        EXPECT_TRUE(box[0] > 100 && box[1] < 40 && box[2] < 40)
            << "the red box: " << int(box[0]) << " " << int(box[1]) << " " << int(box[2]);
        const stbi_uc* sky = at(width / 2, 10);
        EXPECT_TRUE(sky[2] > 200 && sky[0] < 40)
            << "the sky: " << int(sky[0]) << " " << int(sky[1]) << " " << int(sky[2]);
        stbi_image_free(decoded);
    }
}

TEST(CliScreenshotTest, ScreenshotThatCannotBeWrittenFailsTheRun) {
    const ScratchDir dir("unwritable");
    const GameRun run =
        runGame(dir.path, "", "--headless --frames 1 --screenshot " + (dir.path / "no" / "shot.png").string());
    if (run.status == 1 && run.err.find("cannot draw the screenshot headless") != std::string::npos) {
        GTEST_SKIP() << run.err;
    }
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("cannot write the screenshot \"" + (dir.path / "no" / "shot.png").string() + "\""),
              std::string::npos)
        << run.err;
}

TEST(CliScreenshotTest, WindowWithNoDisplaySaysSoInOneLineWithHowToRunInstead) {
    const ScratchDir dir("no_display");
    const GameRun run = runGame(dir.path, "", "--frames 1");
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    for (const char* advice : {"no display", "--headless", "xvfb-run"}) {
        EXPECT_NE(run.err.find(advice), std::string::npos) << advice << " in: " << run.err;
    }
}

}  // namespace
