// The saved game survives the game being killed at any moment. The game runs headless, driven
// through its automation script on standard input: on each start it buys a vehicle in the garage,
// then every frame writes a counter, a new key for that frame, a float and a string (some frames
// committed by `pref flush`, the others by the frame's own commit) and reads the counter back,
// which it can only answer once the frame's commit is done. It is killed with SIGKILL a random
// time after it started writing. After each kill the database must pass SQLite's integrity
// check and hold every frame the game reported, whole, and nothing of a frame it never began.
//
// STUNTGAME_DURABILITY_KILLS: how many kills (default 200). STUNTGAME_DURABILITY_SEED: the seed
// of the kill times (default 1).
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <variant>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using Clock = std::chrono::steady_clock;

constexpr const char* kCounter = "Durability.Counter";
constexpr const char* kFloat = "Durability.Float";
constexpr const char* kText = "Durability.Text";
constexpr int kMaxFramesPerRun = 200000;  // far more than a run lives; a run that ends is a fault
constexpr int kMaxKillDelayMs = 120;
constexpr int kGaragePrice = 1000;  // the garage's vehicle after one Next (tests/assets)

int envInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

std::string frameKey(int frame) { return "Durability.Frame." + std::to_string(frame); }
float frameFloat(int frame) { return static_cast<float>(frame) * 0.5f; }
std::string frameText(int frame) { return "frame " + std::to_string(frame); }

// ---- What each run says to the game.

std::string purchaseLines(int coins) {
    return "pref set Points int " + std::to_string(coins) + "\n" + "pref set _VehicleType3 int " +
           std::to_string(kGaragePrice) +
           "\n"
           "scene garage_vehicles\n"
           "frames 1\n"  // the garage's start
           "call VehicleSelectionController.Next\n"
           "call VehicleSelectionController.OnBuyYes\n"
           "frames 1\n"
           "pref get Points int -1\n"
           "pref get _VehicleType3 int -1\n";
}

std::string frameLines(int frame) {
    std::string lines = "pref set " + std::string(kCounter) + " int " + std::to_string(frame) + "\n" + "pref set " +
                        frameKey(frame) + " int " + std::to_string(frame) + "\n" + "pref set " + kFloat + " float " +
                        std::to_string(frameFloat(frame)) + "\n" + "pref set " + kText + " string " + frameText(frame) +
                        "\n";
    if (frame % 3 == 0) lines += "pref flush\n";
    return lines + "frames 1\npref get " + kCounter + " int -1\n";
}

// ---- The game process, its standard input fed by a thread and its answers read by another.

class GameProcess {
public:
    GameProcess(const fs::path& dataDir, const fs::path& errFile) {
        int in[2], out[2];
        if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) exec(in[0], out[1], dataDir, errFile);
        ::close(in[0]);
        ::close(out[1]);
        stdin_ = in[1];
        stdout_ = out[0];
    }
    ~GameProcess() {
        if (pid_ > 0 && !reaped_) kill();
        if (writer_.joinable()) writer_.join();
        if (reader_.joinable()) reader_.join();
        if (stdin_ >= 0) ::close(stdin_);
        if (stdout_ >= 0) ::close(stdout_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    bool started() const { return pid_ > 0; }

    // `produce(i)` gives the i-th chunk of script, "" to close standard input.
    template <class Produce>
    void feed(Produce produce) {
        writer_ = std::thread([this, produce] {
            for (int i = 0;; ++i) {
                const std::string chunk = produce(i);
                if (chunk.empty() || !writeAll(chunk)) break;
            }
            ::close(stdin_);
            stdin_ = -1;
        });
    }

    // `onAnswer` is called with each JSON answer line, on the reader thread.
    template <class OnAnswer>
    void read(OnAnswer onAnswer) {
        reader_ = std::thread([this, onAnswer] {
            std::string pending;
            char buffer[4096];
            for (ssize_t n; (n = ::read(stdout_, buffer, sizeof buffer)) > 0;) {
                pending.append(buffer, static_cast<size_t>(n));
                for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
                    const Json answer = Json::parse(pending.substr(0, end), nullptr, false);
                    if (answer.is_object()) onAnswer(answer);
                }
            }
            outputClosed_ = true;
        });
    }

    // The game closed its standard output: it has ended (or never started).
    bool outputClosed() const { return outputClosed_; }

    // SIGKILL, then waits for the process and both threads; the wait status.
    int kill() {
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        reaped_ = true;
        if (writer_.joinable()) writer_.join();
        if (reader_.joinable()) reader_.join();
        return status;
    }

private:
    [[noreturn]] static void exec(int in, int out, const fs::path& dataDir, const fs::path& errFile) {
        ::dup2(in, STDIN_FILENO);
        ::dup2(out, STDOUT_FILENO);
        const int err = ::open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (err >= 0) ::dup2(err, STDERR_FILENO);
        ::setenv("ALSOFT_DRIVERS", "null", 1);
        ::unsetenv("DISPLAY");
        const std::string data = dataDir.string();
        ::execl(STUNTGAME_EXE, STUNTGAME_EXE, "--headless", "--assets", STUNTGAME_TEST_ASSETS_DIR, "--scene",
                "gl_boxes", "--data-dir", data.c_str(), "--script", "-", static_cast<char*>(nullptr));
        std::fprintf(stderr, "cannot run %s: %s\n", STUNTGAME_EXE, std::strerror(errno));
        ::_exit(127);
    }

    bool writeAll(const std::string& text) {
        for (size_t done = 0; done < text.size();) {
            const ssize_t n = ::write(stdin_, text.data() + done, text.size() - done);
            if (n <= 0) return false;  // the game is gone
            done += static_cast<size_t>(n);
        }
        return true;
    }

    pid_t pid_ = -1;
    bool reaped_ = false;
    int stdin_ = -1, stdout_ = -1;
    std::atomic<bool> outputClosed_{false};
    std::thread writer_, reader_;
};

// What the game said before it was cut.
struct Reports {
    std::atomic<int> firstLines{0};
    std::atomic<int> startCounter{-1};  // what the game read back on starting
    std::atomic<int> lastFrame{-1};
    std::atomic<int> points{-1};
    std::atomic<int> vehicleType{-1};
};

void record(Reports& reports, const Json& answer) {
    if (answer.value("get", "") != "pref") return;
    const std::string key = answer.value("name", "");
    const int value = answer.value("value", -1);
    if (key == kCounter) {
        if (reports.firstLines++ == 0) reports.startCounter = value;
        else reports.lastFrame = value;
    } else if (key == "Points") {
        reports.points = value;
    } else if (key == "_VehicleType3") {
        reports.vehicleType = value;
    }
}

// ---- The database as the killed game left it.

using Stored = std::variant<int64_t, std::string>;

struct Database {
    std::string integrity;
    std::map<std::string, std::pair<int, Stored>> rows;  // key: (type, value)

    int intAt(const std::string& key, int fallback) const {
        auto it = rows.find(key);
        return it != rows.end() && it->second.first == 0 ? static_cast<int>(std::get<int64_t>(it->second.second))
                                                         : fallback;
    }
    float floatAt(const std::string& key) const {
        auto it = rows.find(key);
        if (it == rows.end() || it->second.first != 1) return -1.0f;
        return std::bit_cast<float>(static_cast<int32_t>(std::get<int64_t>(it->second.second)));
    }
    std::string textAt(const std::string& key) const {
        auto it = rows.find(key);
        return it != rows.end() && it->second.first == 2 ? std::get<std::string>(it->second.second) : "";
    }
};

std::string firstColumn(sqlite3_stmt* row) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 0));
    return text ? text : "";
}

Database readDatabase(const fs::path& file) {
    Database db;
    sqlite3* raw = nullptr;
    if (sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        db.integrity = std::string("cannot open: ") + sqlite3_errmsg(raw);
        sqlite3_close_v2(raw);
        return db;
    }
    sqlite3_stmt* check = nullptr;
    sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
    while (check && sqlite3_step(check) == SQLITE_ROW) db.integrity += firstColumn(check);
    sqlite3_finalize(check);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(raw, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
    while (select && sqlite3_step(select) == SQLITE_ROW) {
        const int type = sqlite3_column_int(select, 1);
        Stored value = type == 2 ? Stored(std::string(reinterpret_cast<const char*>(sqlite3_column_text(select, 2)),
                                                      sqlite3_column_bytes(select, 2)))
                                 : Stored(sqlite3_column_int64(select, 2));
        db.rows[firstColumn(select)] = {type, std::move(value)};
    }
    sqlite3_finalize(select);
    sqlite3_close_v2(raw);
    return db;
}

// Every frame up to the stored counter whole, nothing of a later one; "" when so.
std::string frameFault(const Database& db, int stored, int firstEverFrame) {
    for (int frame = firstEverFrame; frame <= stored; ++frame) {
        if (db.intAt(frameKey(frame), -1) != frame) return frameKey(frame) + " lost";
    }
    if (db.rows.count(frameKey(stored + 1))) return frameKey(stored + 1) + " stored without its counter";
    if (stored >= firstEverFrame && db.floatAt(kFloat) != frameFloat(stored)) return "the float is not its frame's";
    if (stored >= firstEverFrame && db.textAt(kText) != frameText(stored)) return "the text is not its frame's";
    return {};
}

std::string readText(const fs::path& file) {
    std::ifstream in(file);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class IgnoreSigpipe {
public:
    IgnoreSigpipe() : previous_(std::signal(SIGPIPE, SIG_IGN)) {}
    ~IgnoreSigpipe() { std::signal(SIGPIPE, previous_); }

private:
    void (*previous_)(int);
};

struct ScratchDir {
    ScratchDir() : path(fs::temp_directory_path() / ("stuntgame_durability_" + std::to_string(::getpid()))) {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~ScratchDir() { fs::remove_all(path); }
    fs::path path;
};

TEST(Durability, KilledAtRandomMomentsTheSavedGameKeepsEveryReportedFrameAndPurchase) {
    const int kills = std::max(1, envInt("STUNTGAME_DURABILITY_KILLS", 200));
    const unsigned seed = static_cast<unsigned>(envInt("STUNTGAME_DURABILITY_SEED", 1));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killDelayMs(0, kMaxKillDelayMs);
    const IgnoreSigpipe ignoreSigpipe;
    const ScratchDir dir;
    const fs::path dbFile = dir.path / "savegame.db";
    const fs::path errFile = dir.path / "err.txt";

    int nextFrame = 1;
    int storedCounter = -1;  // as the game reads it: -1 while never written
    int framesCommitted = 0, cutPurchases = 0;
    const auto started = Clock::now();
    for (int run = 0; run < kills; ++run) {
        const int delayMs = killDelayMs(random);
        SCOPED_TRACE("run " + std::to_string(run) + " (seed " + std::to_string(seed) + "), killed " +
                     std::to_string(delayMs) + " ms after its first answer");
        const int coins = kGaragePrice + 1 + run;
        Reports reports;
        {
            GameProcess game(dir.path, errFile);
            ASSERT_TRUE(game.started());
            const int firstFrame = nextFrame;
            game.feed([&, firstFrame](int i) -> std::string {
                if (i == 0) return "pref get " + std::string(kCounter) + " int -1\n" + purchaseLines(coins);
                return i <= kMaxFramesPerRun ? frameLines(firstFrame + i - 1) : "";
            });
            game.read([&](const Json& answer) { record(reports, answer); });
            const auto runStart = Clock::now();
            while (reports.firstLines == 0 && !game.outputClosed() &&
                   Clock::now() - runStart < std::chrono::seconds(30))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
            const int status = game.kill();
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
                << "the game ended by itself (wait status " << status << "): " << readText(errFile);
        }
        ASSERT_GT(reports.firstLines, 0) << "the game never answered";
        EXPECT_EQ(reports.startCounter, storedCounter) << "the restarted game did not read what was stored";

        const Database db = readDatabase(dbFile);
        ASSERT_EQ(db.integrity, "ok");
        const int stored = db.intAt(kCounter, 0);
        const int reported = reports.lastFrame;
        // A kill may land between a frame's commit and its report, never before the commit.
        if (reported >= 0) {
            EXPECT_GE(stored, reported);
            EXPECT_LE(stored, reported + 1);
        }
        EXPECT_GE(stored, nextFrame - 1) << "frames of an earlier run were lost";
        ASSERT_EQ(frameFault(db, stored, 1), "");
        if (reports.points >= 0) {
            // The purchase went through, and what the game reported is what it kept: both keys
            // went out in the frame's one commit, before either answer.
            EXPECT_EQ(reports.points, coins - kGaragePrice);
            EXPECT_EQ(db.intAt("Points", -1), reports.points);
            EXPECT_EQ(db.intAt("_VehicleType3", -1), 0);
            if (reports.vehicleType >= 0) {
                EXPECT_EQ(reports.vehicleType, 0);
            }
        } else {
            ++cutPurchases;
        }
        framesCommitted += std::max(0, stored - nextFrame + 1);
        nextFrame = stored + 1;
        storedCounter = db.intAt(kCounter, -1);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - started).count();
    for (const auto& entry : fs::directory_iterator(dir.path))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
    std::printf("durability: %d kills survived in %.1f s (seed %u): %d frames committed, %d kills cut the purchase\n",
                kills, seconds, seed, framesCommitted, cutPurchases);
    RecordProperty("kills", kills);
}

}  // namespace
