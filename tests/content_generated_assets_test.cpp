// The texture check names what was edited by hand, and the sounds in the tree are the bytes their
// tool makes (the other generated files are checked by generated_files_test.cpp).
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "ToolRun.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = STUNTGAME_ASSETS_DIR;

// A file that cannot be opened yields an empty string, so a made sound with no shipped counterpart
// fails the comparison unless it is empty too.
std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// The process id keeps test processes running at once apart, and clearing first drops leftovers
// from an earlier process with the same id. The caller removes the folder.
fs::path freshTempDir(const std::string& what) {
    const fs::path dir = fs::temp_directory_path() / ("stuntgame-" + what + "-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(GeneratedAssets, TextureCheckNamesATextureThatWasEditedByHand) {
    const fs::path copy = freshTempDir("textures");
    fs::copy(kAssets / "textures", copy / "textures", fs::copy_options::recursive);
    const fs::path edited = copy / "textures/environment/Ground One.png";
    // The edit happens in the copy, so the shipped textures stay untouched. Ground Two is only
    // read, which is why the check must not name it.
    fs::copy_file(copy / "textures/environment/Ground Two.png", edited, fs::copy_options::overwrite_existing);

    const ToolRun r = runTool("make_textures.py", "--check " + quoted(copy));
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("Ground One.png"), std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("Ground Two.png"), std::string::npos) << r.output;
    fs::remove_all(copy);
}

TEST(GeneratedAssets, SoundsRegenerateToTheShippedBytes) {
    const fs::path made = freshTempDir("sounds");
    const ToolRun r = runTool("make_sounds.py", quoted(made));
    ASSERT_EQ(r.exitCode, 0) << r.output;
    bool any = false;
    for (const auto& entry : fs::recursive_directory_iterator(made)) {
        if (!entry.is_regular_file()) continue;
        any = true;
        // The path below the output folder is looked up under the assets, so "x/y.wav" made there
        // is compared with "x/y.wav" in the tree.
        const fs::path relative = fs::relative(entry.path(), made);
        // Comparing inside EXPECT_TRUE keeps raw audio bytes out of the failure message.
        EXPECT_TRUE(bytesOf(entry.path()) == bytesOf(kAssets / relative))
            << "assets/" << relative.string() << " differs from what tools/make_sounds.py makes (run make sounds)";
    }
    // Without this, an empty output folder would pass, since the loop would compare nothing.
    EXPECT_TRUE(any) << "tools/make_sounds.py wrote nothing";
    fs::remove_all(made);
}

}  // namespace
