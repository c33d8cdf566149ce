// The share button's saved screenshot and send intent, and the addresses the link buttons open.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "RecordingAndroidBridge.h"
#include "TestWorld.h"
#include "platform/services/PlatformServices.h"
#include "platform/services/ServiceSettings.h"
#include "services/ShareScreenshot.h"

namespace {

namespace fs = std::filesystem;

// Checks that the share button saves the screen as a PNG and offers it through an Android send
// intent, and that link names open their configured addresses. ShareTest builds a world with its
// data folder inside a TempDir and a clock that stands still, so the name of the saved file is
// known in advance. A test presses the button, runs a frame, then looks at the file on disk and at
// the calls the recording bridge has collected. The link tests ask the world's services to open a
// link by name, or load a services.json written on the spot.
struct TempDir {
    // The process id keeps test processes running side by side apart. Within one process the path
    // is the same for every TempDir, so two must not be alive at once: the first to go would
    // delete the other's files.
    fs::path path = fs::temp_directory_path() / ("stuntgame-share-" + std::to_string(getpid()));
    TempDir() { fs::create_directories(path); }
    ~TempDir() { fs::remove_all(path); }
};

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, because the stream iterator is at its
    // end from the start; callers check the size before they index.
    return {std::istreambuf_iterator<char>(in), {}};
}

uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    // The cast to uint8_t stops bytes from 0x80 up from being sign-extended over the bits already
    // gathered. Bytes 00 00 01 40 give 1 * 256 + 64 = 320. At least four bytes must remain from
    // the given offset.
    for (size_t i = 0; i < 4; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

// Replaces the base world with one that has its own folders and clock. It has no Android bridge
// until a test calls withBridge(), so the plain fixture stands for the desktop build.
class ShareTest : public TestWorld {
protected:
    TempDir data;
    // Not owned: the world's services hold the bridge, and this pointer serves to read the
    // recorded calls. Null until withBridge().
    RecordingAndroidBridge* bridge = nullptr;
    ShareScreenshot* share = nullptr;
    rt::Image* image = nullptr;

    void SetUp() override {
        TestWorld::SetUp();
        rt::WorldOptions options;
        options.assetsDir = STUNTGAME_TEST_ASSETS_DIR;
        options.dataDir = (data.path / "saved").string();  // made by the first capture
        // The world made by the base SetUp is dropped here, so the button and its components have
        // to be created after this line.
        world = std::make_unique<rt::World>(std::move(options));
        world->services().setClock([] { return rt::LocalDateTime{2024, 5, 1, 17, 30, 5}; });
        auto& button = world->createObject("Share");
        image = &button.addComponent<rt::Image>();
        share = &button.addComponent<ShareScreenshot>();
        share->buttonShare = image;
        share->mensaje = "Look at this jump";
    }

    void withBridge() {
        auto recording = std::make_unique<RecordingAndroidBridge>();
        // The plain pointer is taken before the move, which leaves the unique_ptr empty.
        bridge = recording.get();
        world->services().setAndroidBridge(std::move(recording));
    }

    fs::path expectedFile() const { return data.path / "saved" / "2024-05-01-173005.png"; }
};

TEST_F(ShareTest, SavesTheScreenAsARgbPngNamedByTheLocalTimeAndSendsOneIntent) {
    withBridge();
    world->setScreenSize({320, 200});
    frames(1);
    // Switched off so that the check below shows the press turning it on again.
    image->setEnabled(false);
    share->ButtonShare();
    share->ButtonShare();  // the same frame: still one capture
    EXPECT_TRUE(image->enabled());
    frames(1);

    const std::string png = readFile(expectedFile());
    // A PNG starts with an 8-byte signature and a 25-byte header chunk, 33 bytes together, so the
    // offsets read below exist.
    ASSERT_GT(png.size(), 33u) << expectedFile();
    EXPECT_EQ(png.substr(1, 3), "PNG");
    // The width follows the signature, the chunk length and the chunk type: 8 + 4 + 4 = 16. The
    // height comes four bytes later, then the bit depth at 24 and the colour type at 25.
    EXPECT_EQ(bigEndian(png, 16), 320u);
    EXPECT_EQ(bigEndian(png, 20), 200u);
    EXPECT_EQ(png[24], 8) << "8 bits a channel";
    EXPECT_EQ(png[25], 2) << "colour type 2: RGB, no alpha";

    const std::string file = "file://" + expectedFile().string();
    // The whole list is compared, so order and number count: a second intent from the double press
    // would show up as eight more calls. The message and the subject are each sent with a newline
    // at the end.
    const std::vector<std::string> expected = {
        "new android.content.Intent()",
        "object of android.content.Intent setAction(\"ACTION_SEND\")",
        "android.net.Uri parse(\"" + file + "\")",
        "object of android.content.Intent putExtra(\"EXTRA_STREAM\", parse(\"" + file + "\"))",
        "object of android.content.Intent putExtra(\"EXTRA_TEXT\", \"Look at this jump\n\")",
        "object of android.content.Intent putExtra(\"EXTRA_SUBJECT\", \"SUBJECT\n\")",
        "object of android.content.Intent setType(\"image/jpeg\")",
        "the activity startActivity(object of android.content.Intent)",
    };
    EXPECT_EQ(bridge->calls, expected);
}

TEST_F(ShareTest, APressWhileSharingOnlyEnablesTheImageAndALaterPressSharesAgain) {
    withBridge();
    share->ButtonShare();
    image->setEnabled(false);
    // No frame has run since the first press, so this one finds a share still under way and adds
    // no second intent.
    share->ButtonShare();
    EXPECT_TRUE(image->enabled());
    frames(1);
    // One intent takes eight recorded calls, so eight here means one share and sixteen at the end
    // means two.
    ASSERT_EQ(bridge->calls.size(), 8u);

    // The clock stands still, so the next capture gets the same name. With the old file removed,
    // finding one again proves that it was written anew.
    fs::remove(expectedFile());
    share->ButtonShare();
    frames(1);
    EXPECT_TRUE(fs::exists(expectedFile())) << "a capture in the same second replaces the file";
    EXPECT_EQ(bridge->calls.size(), 16u);
}

TEST_F(ShareTest, TheDesktopBuildWritesTheFileAndSendsNothing) {
    share->ButtonShare();
    frames(1);
    EXPECT_TRUE(fs::exists(expectedFile()));
    EXPECT_EQ(world->services().androidBridge(), nullptr);
}

TEST_F(ShareTest, AScreenshotThatCannotBeSavedIsNotOffered) {
    withBridge();
    // An ordinary file now holds the name of the data folder, so the folder cannot be made and the
    // save fails.
    std::ofstream(data.path / "saved") << "a file where the folder should be";
    share->ButtonShare();
    frames(1);
    EXPECT_TRUE(bridge->calls.empty());
    const auto lines = logLines();
    // A find result of 0 means that the line begins with the text; the rest of the line is left
    // open.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& l) { return l.find("cannot save the screenshot") == 0; }),
              lines.end());
    share->ButtonShare();  // the button still works afterwards
    frames(1);
    EXPECT_TRUE(bridge->calls.empty());
}

TEST(LocalTime, FileStampsAreZeroPadded) {
    // Single digits are padded, 5 to 05, so all stamps are equally long and sort by time as plain
    // text.
    EXPECT_EQ(rt::formatFileStamp({2024, 5, 1, 17, 30, 5}), "2024-05-01-173005");
    EXPECT_EQ(rt::formatFileStamp({2031, 12, 31, 0, 0, 59}), "2031-12-31-000059");
}

// Adds nothing to TestWorld; it gives the link tests a suite name of their own.
class LinksTest : public TestWorld {};

TEST_F(LinksTest, EachLinkOpensItsConfiguredAddressOnce) {
    // Spaces are written in two ways: as + in the developerPage query and as %20 in storeSearch.
    const struct {
        const char* link;
        const char* address;
    } cases[] = {
        {"developerPage", "https://store.example.com/store/apps/developer?id=Stunt+Ride+Works"},
        {"storeSearch", "https://store.example.com/store/search?q=Stunt%20Ride%20Works%20games&hl=en"},
        {"socialPage", "https://social.example.com/StuntRideWorks-100200300"},
        {"rateMenuPanels", "https://store.example.com/store/apps/details?id=com.stuntrideworks.bikestunts"},
        {"rateMainMenu", "https://store.example.com/store/apps/details?id=com.stuntrideworks.carstunts"},
        {"rateGarage", "https://store.example.com/store/apps/details?id=com.stuntrideworks.truckstunts"},
        {"otherGame1", "https://store.example.com/store/apps/details?id=com.stuntrideworks.rooftopriders"},
        {"otherGame2", "https://store.example.com/store/apps/details?id=com.stuntrideworks.canyonjump"},
        {"otherGame3", "https://store.example.com/store/apps/details?id=com.stuntrideworks.monsterramps"},
    };
    auto& services = world->services();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.link);
        // The list of opened links grows through all the cases, so each one is measured against
        // the length before it.
        const size_t before = services.openedLinks().size();
        services.openLink(c.link);
        ASSERT_EQ(services.openedLinks().size(), before + 1);
        EXPECT_EQ(services.openedLinks().back(), c.address);
    }
}

TEST_F(LinksTest, AnUnknownLinkOpensNothing) {
    // Throws away the lines logged while the world was set up, so the comparison below sees only
    // what openLink writes.
    logLines();
    // The argument is a key to look up, not an address, so even a complete URL opens nothing
    // unless it is configured as a name.
    world->services().openLink("https://elsewhere.example.com");
    EXPECT_TRUE(world->services().openedLinks().empty());
    EXPECT_EQ(logLines(), std::vector<std::string>{"services.json has no address for the link "
                                                   "\"https://elsewhere.example.com\"; nothing opened"});
}

TEST(LinkSettings, QueryValuesAreEncodedSoTheyCannotChangeTheAddress) {
    // The second argument is what a space turns into. The characters that would end or split a
    // query value are escaped: & to %26, ? to %3F, = to %3D and # to %23.
    EXPECT_EQ(rt::encodeQueryValue("Ride & Co?x=1#top", "+"), "Ride+%26+Co%3Fx%3D1%23top");
    EXPECT_EQ(rt::encodeQueryValue("a b", "%20"), "a%20b");
}

TEST(LinkSettings, BadAddressesRefuseTheFileNamingTheKey) {
    TempDir dir;
    // Each row breaks one rule: a site that is not https or carries a path, a package with an
    // empty part or without a dot, a page with a query, a package with no site to go with it, and
    // an unknown key.
    const struct {
        const char* links;
        const char* message;
    } cases[] = {
        {R"({"storeSite": "http://store.example.com", "rateGarage": "com.a.b"})", "/links/storeSite: must be an https"},
        {R"({"storeSite": "https://store.example.com/path"})", "/links/storeSite: must be an https"},
        {R"({"storeSite": "https://s.example.com", "rateGarage": "com..b"})", "/links/rateGarage: must be a package"},
        {R"({"storeSite": "https://s.example.com", "otherGame2": "game"})", "/links/otherGame2: must be a package"},
        {R"({"socialSite": "https://s.example.com", "socialPage": "p?x=1"})", "/links/socialPage: must be a page"},
        {R"({"rateMainMenu": "com.a.b"})", "/links/rateMainMenu: needs the site"},
        {R"({"rateSomething": "com.a.b"})", "/links/rateSomething: unknown key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.links);
        // Overwrites the file of the previous case, and the temporary stream closes before load()
        // reads it.
        std::ofstream(dir.path / "services.json") << R"({"links": )" << c.links << "}";
        rt::Log::setEcho(false);
        rt::Log::clear();
        const rt::ServiceSettings settings = rt::ServiceSettings::load(dir.path.string());
        // One bad entry drops all the links, valid ones too: the third row has a good storeSite
        // and still ends with no addresses.
        EXPECT_TRUE(settings.links.addresses.empty());
        const auto lines = rt::Log::take();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].text.find(c.message), std::string::npos) << lines[0].text;
    }
}

}  // namespace
