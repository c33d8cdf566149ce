// The generated textures and sounds in the tree are what their tools make: a hand edit shows
// here instead of being lost at the next regeneration.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = STUNTGAME_ASSETS_DIR;
const fs::path kTools = kAssets.parent_path() / "tools";

struct ToolRun {
    std::string out;
    int exitCode;
};

ToolRun run(const std::string& command) {
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    std::string out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    return {out, WEXITSTATUS(pclose(pipe))};
}

std::string quoted(const fs::path& p) { return "'" + p.string() + "'"; }

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

fs::path freshTempDir(const std::string& what) {
    const fs::path dir = fs::temp_directory_path() / ("stuntgame-" + what + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(GeneratedAssets, TexturesAreAsTheToolMakesThem) {
    const ToolRun r = run("python3 " + quoted(kTools / "make_textures.py") + " --check " + quoted(kAssets));
    EXPECT_EQ(r.exitCode, 0) << r.out;
}

TEST(GeneratedAssets, TextureCheckNamesATextureThatWasEditedByHand) {
    const fs::path copy = freshTempDir("textures");
    fs::copy(kAssets / "textures", copy / "textures", fs::copy_options::recursive);
    const fs::path edited = copy / "textures/environment/Ground One.png";
    fs::copy_file(copy / "textures/environment/Ground Two.png", edited, fs::copy_options::overwrite_existing);

    const ToolRun r = run("python3 " + quoted(kTools / "make_textures.py") + " --check " + quoted(copy));
    EXPECT_EQ(r.exitCode, 1) << r.out;
    EXPECT_NE(r.out.find("Ground One.png"), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find("Ground Two.png"), std::string::npos) << r.out;
    fs::remove_all(copy);
}

TEST(GeneratedAssets, SoundsRegenerateToTheShippedBytes) {
    const fs::path made = freshTempDir("sounds");
    const ToolRun r = run("python3 " + quoted(kTools / "make_sounds.py") + " " + quoted(made));
    ASSERT_EQ(r.exitCode, 0) << r.out;
    bool any = false;
    for (const auto& entry : fs::recursive_directory_iterator(made)) {
        if (!entry.is_regular_file()) continue;
        any = true;
        const fs::path relative = fs::relative(entry.path(), made);
        EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(kAssets / relative))
            << "assets/" << relative.string() << " differs from what tools/make_sounds.py makes (run make sounds)";
    }
    EXPECT_TRUE(any) << "tools/make_sounds.py wrote nothing";
    fs::remove_all(made);
}

}  // namespace
