// The automation driver, in process (commands and answers) and as the real executable (exit
// codes, standard input, the saved game across runs).
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <nlohmann/json.hpp>

#include "TestWorld.h"
#include "app/automation/ScriptDriver.h"

namespace {

using Json = nlohmann::json;

// Tests the automation driver at two levels. In process, `run` plays a whole script through a new
// driver on the fixture's world, then parses the printed lines into answers that the tests check
// by position, so a command that prints nothing takes no place in the list. Scene, statics and
// time belong to the world and carry over between runs of one test. The executable tests start the
// real program through a shell and judge it by exit code, printed text and the files in its data
// directory, which each test names by process and removes at the end.
class DriverTest : public TestWorld {
protected:
    // Runs the script and returns its answers, one JSON value per printed line.
    std::vector<Json> run(const std::string& script) {
        std::istringstream in(script);
        // Only the answers are cleared here. `err` keeps growing over several runs, so a test that
        // looks at one run's errors must empty it first.
        out.str("");
        automation::ScriptDriver driver(*world, out, err, kFrame);
        // `runScript` returns how many lines failed, and 0 when all were taken.
        errors = driver.runScript(in);
        std::vector<Json> answers;
        std::istringstream lines(out.str());
        for (std::string line; std::getline(lines, line);) answers.push_back(Json::parse(line));
        return answers;
    }

    std::ostringstream out, err;
    int errors = 0;
};

TEST_F(DriverTest, PressRunsTheBoundHandlerAndGetsAnswerInOneShape) {
    // `scene` prints nothing, while `press` prints an answer of its own, so these eight lines give
    // seven answers. The text after `#` is not part of the name.
    const auto answers =
        run("scene auto_menu\n"
            "get active Level 2   # before the press\n"
            "press Level 2 Button\n"
            "get active Level 2\n"
            "get active Mobile Controls\n"
            "get active Level Canvas\n"
            "get text Title\n"
            "get scene\n");
    ASSERT_EQ(answers.size(), 7u);
    // Compares the whole object, so an extra or missing key fails too. A query without a name,
    // such as `get scene` below, carries a null name.
    EXPECT_EQ(answers[0], (Json{{"get", "active"}, {"name", "Level 2"}, {"value", false}}));
    EXPECT_EQ(answers[1]["clicked"], true);
    EXPECT_EQ(answers[2]["value"], true);
    EXPECT_EQ(answers[3]["value"], true);
    EXPECT_EQ(answers[4]["value"], false);
    EXPECT_EQ(answers[5]["value"], "Pick a level");
    EXPECT_EQ(answers[6], (Json{{"get", "scene"}, {"name", nullptr}, {"value", "auto_menu"}}));
    EXPECT_EQ(errors, 0);
}

TEST_F(DriverTest, ButtonsThatCannotBeClickedSaySoAndRunNothing) {
    const auto answers =
        run("scene auto_menu\n"
            "press Locked Button\n"
            "call LevelHandling.LoadLevel 1\n"  // hides the canvas with both buttons
            "press Level 2 Button\n"
            "get active Level 2\n"
            "press No Such Button\n");
    ASSERT_EQ(answers.size(), 4u);
    EXPECT_EQ(answers[0]["clicked"], false);
    EXPECT_EQ(answers[0]["reason"], "not interactable");
    EXPECT_EQ(answers[1]["clicked"], false);
    EXPECT_EQ(answers[1]["reason"], "inactive");
    // Level 2 stayed hidden, so the refused press did not run its handler.
    EXPECT_EQ(answers[2]["value"], false);
    // A button that does not exist is answered like one that cannot be clicked, and is not counted
    // as a script error.
    EXPECT_EQ(answers[3]["clicked"], false);
    EXPECT_EQ(errors, 0);
}

TEST_F(DriverTest, BadLinesAreReportedWithTheirLineAndTheScriptGoesOn) {
    struct Case {
        const char* line;
        const char* message;
    };
    // Keep the 10 in step with the rows: with fewer rows the remaining cases would hold null
    // pointers, which the string building in the loop cannot take.
    const std::array<Case, 10> cases{{
        {"jump", "unknown command \"jump\""},
        {"frames x", "frames needs a count"},
        {"wait -1", "wait needs seconds"},
        {"wait 1e30", "wait needs seconds up to"},  // more frames than a run can count: it never ended
        {"pref set k int abc", "bad type or value"},
        {"pref get k double 0", "bad type or default"},
        {"call LevelHandling.LoadLevel two", "takes an int"},
        {"call Nobody.Method", "no component class"},
        {"get static No.Such", "no cross-scene field"},
        {"set static TimerScript.timeLeft \"soon\"", "wrong type"},
    }};
    for (const Case& c : cases) {
        err.str("");
        run(std::string("frames 1\n") + c.line + "\nframes 1\n");
        EXPECT_EQ(errors, 1) << c.line;
        EXPECT_NE(err.str().find("script line 2: "), std::string::npos) << err.str();
        EXPECT_NE(err.str().find(c.message), std::string::npos) << c.line << " -> " << err.str();
    }
}

TEST_F(DriverTest, StaticsPrefsAndLogRoundTrip) {
    const auto answers =
        run("set static CanvesController.ModeSelection Env02\n"
            "set static Checkpoint.lastPoint Nobody\n"
            "get static CanvesController.ModeSelection\n"
            "get static Checkpoint.lastPoint\n"
            "pref set TotalCoins int 150\n"
            "pref set name string two words \n"
            "pref get TotalCoins int 0\n"
            "pref get name string\n"
            "pref get never string fallback text\n"
            "pref get sound int 1\n"
            "get log\n"
            "get log\n");
    ASSERT_EQ(answers.size(), 8u);
    EXPECT_EQ(answers[0]["value"], "Env02");
    // The field refers to an object, and no object is called Nobody, so it reads back as null.
    EXPECT_EQ(answers[1]["value"], nullptr);
    EXPECT_EQ(answers[2], (Json{{"get", "pref"}, {"name", "TotalCoins"}, {"value", 150}}));
    // The script line ends in a blank, which is not stored; the blank inside the value is.
    EXPECT_EQ(answers[3]["value"], "two words");
    // This key was never set, so the default comes back, and it may hold blanks as well.
    EXPECT_EQ(answers[4]["value"], "fallback text");
    EXPECT_EQ(answers[5]["value"], 1);
    EXPECT_TRUE(answers[6]["value"].is_array());
    // Reading the log empties it: the second `get log` has only what was logged since the first,
    // here nothing.
    EXPECT_EQ(answers[7]["value"], Json::array());
}

TEST_F(DriverTest, OutcomeCountsFromTheLevelTheSceneWasSetUpOn) {
    // The level is set before the scene loads, because the outcome is measured from the level at
    // that moment, 3 here. The crash flag is cleared again before the level moves to 4, so the
    // last answer depends on the level alone.
    const auto answers =
        run("set static LevelSelectionNewWorking.LevelIs 3\n"
            "scene rt_objects_a\n"
            "get outcome\n"
            "set static Motorcycle_Controller.crash true\n"
            "get outcome\n"
            "set static Motorcycle_Controller.crash false\n"
            "set static LevelSelectionNewWorking.LevelIs 4\n"
            "get outcome\n");
    ASSERT_EQ(answers.size(), 3u);
    EXPECT_EQ(answers[0]["value"]["result"], "riding");
    EXPECT_EQ(answers[1]["value"]["result"], "crashed");
    EXPECT_EQ(answers[2]["value"]["result"], "finished");  // the finish moved the level on
}

TEST_F(DriverTest, WaitCountsUnscaledTimeEvenWhenTheGameIsPaused) {
    const auto answers = run("set timescale 0\nwait 0.5\nget timescale\n");
    // Half a second of waiting at 60 frames a second is 30 frames, though game time stands still
    // at a scale of 0.
    EXPECT_EQ(world->time().frameCount, 30u);
    EXPECT_DOUBLE_EQ(world->time().time, 0.0);
    EXPECT_EQ(answers[0]["value"], 0.0);
}

TEST_F(DriverTest, AHugeTimeScaleRunsFramesNoLongerThanTheLongestFrame) {
    run("set timescale 1e9\nframes 3\n");  // each frame once ran millions of fixed steps
    EXPECT_EQ(world->time().frameCount, 3u);
    // A frame of 1/60 s scaled by 1e9 would be over 16 million seconds. Each frame is cut to
    // `maximumDeltaTime` instead, so three frames add up to three times that.
    EXPECT_NEAR(world->time().time, 3 * world->time().maximumDeltaTime, 1e-5);
}

TEST_F(DriverTest, MoveTakesCoordinatesOrAnotherObjectWhoseNamesHoldBlanks) {
    const auto answers =
        run("scene auto_menu\n"
            "move Level 1 1.5 -2 3\n"
            "get position Level 1\n"
            "move Level 2 Level 1\n"
            "get position Level 2\n"
            "move Nobody 1 2 3\n");
    // Only the two `get` lines answer. Moving an object that does not exist prints nothing and is
    // not an error either.
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0]["value"], Json::array({1.5, -2.0, 3.0}));
    EXPECT_EQ(answers[1]["value"], Json::array({1.5, -2.0, 3.0}));
    EXPECT_EQ(errors, 0);
}

// --- the executable ---

struct GameRun {
    std::string out;
    int exitCode;
    std::string errors;  // what the run printed on standard error
};

// Runs the program headless with the script on its standard input and waits for it to end. The
// arguments go through a shell, so a caller must quote a value that holds blanks.
GameRun runGame(const std::string& arguments, const std::string& script) {
    const auto temp = std::filesystem::temp_directory_path();
    // Named by the process: ctest runs the tests of this file side by side.
    const std::string scriptFile = temp / ("stuntgame-driver-test-" + std::to_string(getpid()) + ".txt");
    // The pipe carries standard output only, so errors go to a file and the two can be checked
    // apart.
    const std::string errorFile = temp / ("stuntgame-driver-errors-" + std::to_string(getpid()) + ".txt");
    // The unnamed stream closes at the end of this statement, so the script is fully on disk
    // before the program starts.
    std::ofstream(scriptFile) << script;
    const std::string command =
        std::string(STUNTGAME_EXE) + " --headless " + arguments + " --script - < " + scriptFile + " 2>" + errorFile;
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    std::array<char, 512> buffer;
    while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) out.append(buffer.data(), n);
    // Waits for the program to exit, so the error file is complete when it is read below. The
    // result is a wait status, from which `WEXITSTATUS` takes the exit code.
    const int status = pclose(pipe);
    std::ifstream errors(errorFile);
    GameRun run{out, WEXITSTATUS(status), {std::istreambuf_iterator<char>(errors), std::istreambuf_iterator<char>()}};
    std::filesystem::remove(errorFile);
    std::filesystem::remove(scriptFile);
    return run;
}

TEST(GameExecutable, RunsAScriptFromStandardInputAndKeepsTheSavedGameAcrossRuns) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("stuntgame-exe-" + std::to_string(getpid()));
    // Process ids are reused, so a folder left by an earlier run could otherwise bring an old
    // saved game into this one.
    std::filesystem::remove_all(dataDir);
    const std::string args = "--data-dir " + dataDir.string() + " --seed 7";

    const GameRun first = runGame(args, "get scene\npref set TotalCoins int 250\n");
    EXPECT_EQ(first.exitCode, 0);
    for (const char* file : {"savegame.db", "stuntgame.log"}) {  // the player's alone
        EXPECT_EQ(std::filesystem::status(dataDir / file).permissions(),
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write)
            << file;
    }
    // Compares the exact text, key order included. With no `--scene` given, the program starts in
    // MainMenu.
    EXPECT_EQ(first.out, "{\"get\":\"scene\",\"name\":null,\"value\":\"MainMenu\"}\n");

    // The default of 0 differs from the saved 250, so the answer can only come from the first
    // run's save. The bad second line turns the exit code into 2 but does not hold back the first
    // answer.
    const GameRun second = runGame(args, "pref get TotalCoins int 0\nnonsense\n");
    EXPECT_EQ(second.exitCode, 2);
    EXPECT_EQ(second.out, "{\"get\":\"pref\",\"name\":\"TotalCoins\",\"value\":250}\n");

    // An unknown start scene ends the program with 1 before the script runs, so `get scene` prints
    // nothing.
    const GameRun refused = runGame(args + " --scene \"No Such Scene\"", "get scene\n");
    EXPECT_EQ(refused.exitCode, 1);
    EXPECT_EQ(refused.out, "");
    std::filesystem::remove_all(dataDir);
}

// The level set-up's debug lines go to the log (which the driver reads back), not to the
// terminal, unless --verbose asks for them there.
TEST(GameExecutable, DebugLinesStayOffTheTerminalUnlessVerbose) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("stuntgame-quiet-" + std::to_string(getpid()));
    const std::string args = "--data-dir " + dataDir.string();
    const std::string level =
        "set static CanvesController.ModeSelection Env02\n"
        "set static LevelSelectionNewWorking.LevelIs 3\nscene CarStuntGame\nframes 30\n";

    const GameRun quiet = runGame(args, level + "get log\n");
    EXPECT_EQ(quiet.exitCode, 0);
    EXPECT_EQ(quiet.errors, "");
    // The quotes are part of the search: the line must appear as a whole JSON string in the `get
    // log` answer.
    EXPECT_NE(quiet.out.find("\"In this Games\""), std::string::npos) << quiet.out;
    std::ifstream logFile(dataDir / "stuntgame.log");
    const std::string logged{std::istreambuf_iterator<char>(logFile), std::istreambuf_iterator<char>()};
    EXPECT_NE(logged.find("In this Games\n"), std::string::npos) << logged;

    // Leaves out `get log`, since this run is judged by standard error alone.
    const GameRun verbose = runGame(args + " --verbose", level);
    EXPECT_NE(verbose.errors.find("In this Games\n"), std::string::npos) << verbose.errors;
    std::filesystem::remove_all(dataDir);
}

TEST(GameExecutable, RefusedOptionsExitWithTwoAndAScriptThatCannotBeReadWithOne) {
    const auto dataDir = std::filesystem::temp_directory_path() / ("stuntgame-opts-" + std::to_string(getpid()));
    // Exit code 2 is for an option that is refused, 1 for a script that cannot be read. At 60
    // frames a second, 4e7 seconds would be 2.4e9 frames, above the int limit of 2147483647.
    const struct {
        std::string arguments;
        int exitCode;
    } cases[] = {
        {"--dt nan", 2},
        {"--dt 0", 2},
        {"--dt 5", 2},              // a replay of it could not be read
        {"--play-seconds 4e7", 2},  // more frames than a run counts: once -2147483648 of them
        {"--play-seconds inf", 2},
        {"--frames x", 2},
        {"--no-such-option", 2},
        {"--script " + dataDir.string(), 1},  // a folder: it once ran as an empty script
        {"--help", 0},
    };
    // The folder must exist, because one case passes it as the script and has to fail for being a
    // folder, not for being absent.
    std::filesystem::create_directories(dataDir);
    for (const auto& c : cases) {
        // Standard input is empty, so no case can wait for typing, and the output is dropped
        // because only the exit code counts.
        const std::string command = std::string(STUNTGAME_EXE) + " --headless --data-dir " + dataDir.string() + " " +
                                    c.arguments + " < /dev/null > /dev/null 2>&1";
        const int status = std::system(command.c_str());
        EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << c.arguments;
    }
    std::filesystem::remove_all(dataDir);
}

}  // namespace
