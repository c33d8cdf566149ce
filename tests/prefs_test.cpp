/*
 * Checks the preference stores through the PreferenceStore interface: first the contract that the
 * memory and SQLite stores share, then what a file on disk adds, such as commits, damage, locks,
 * full disks and permissions. Most tests write through one store, let it go and open a second on
 * the same path to see what reached the disk. Crashes and resource limits are played in forked
 * children, which answer by exit code or through a pipe. Reading the log with errorLines() also
 * empties it, so each check covers what was logged since the one before.
 */
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <thread>
#include <variant>
#include <vector>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using rt::PreferenceStore;

namespace {

// A fresh folder under /tmp for one test, removed with everything in it.
class TempDir {
public:
    TempDir() {
        // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/prefs_test.XXXXXX";
        if (!::mkdtemp(pattern)) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which would end the
        // program if it happened in a destructor.
        fs::remove_all(path_, ignored);
    }
    // A copy would remove the same folder a second time, while the other object still uses it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Takes the whole log and returns the errors in it. The lines are gone afterwards, those of other
// levels included, so a caller that needs the texts must keep the result.
std::vector<std::string> errorLines() {
    std::vector<std::string> errors;
    for (const auto& line : rt::Log::take())
        if (line.level == rt::LogLevel::Error) errors.push_back(line.text);
    return errors;
}

// A file that cannot be opened reads as an empty string, so callers that expect contents have to
// compare or check the size.
std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const std::string& path, const std::string& bytes) {
    // The stream is a temporary: it is flushed and closed at the end of this statement, so the
    // bytes are in the file when the function returns.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Returns the nine permission bits, or 0 for a file that is not there; comparing with 0600
// therefore also checks that the file exists.
unsigned modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// Opens the store at `path` in a forked child, runs `body` on it and ends the child with _exit,
// so the store is never closed: like a killed process, only what was committed reaches the disk.
// Returns the child's exit code (-1 if it did not exit normally).
int runInChild(const std::string& path, const std::function<int(PreferenceStore&)>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Stays at 99 when opening the store or running the body throws, so an exception shows up
        // as a failed child and does not unwind into the test runner's copy.
        int code = 99;
        try {
            // release() gives up ownership for good: were the store destroyed here, closing it
            // would commit the pending writes and spoil the point of the child.
            code = body(*rt::openSqliteStore(path).release());
        } catch (...) {
        }
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// ---------------------------------------------------------------------------------------------
// Sample values: the edges of each type, and keys that would break SQL built by splicing text.

using Value = std::variant<int32_t, float, std::string>;
struct Sample {
    std::string key;
    Value value;
};

const std::vector<Sample>& samples() {
    using F = std::numeric_limits<float>;
    // The length 3 keeps the nul inside "a\0b", where a plain literal would end at it. The UTF-8
    // literal is split before its e because a hex escape takes in every hex digit that follows,
    // and e is one.
    static const std::vector<Sample> all = {
        {"int.zero", int32_t{0}},
        {"int.negative", int32_t{-42}},
        {"int.min", std::numeric_limits<int32_t>::min()},
        {"int.max", std::numeric_limits<int32_t>::max()},
        {"float.tenth", 0.1f},
        {"float.negative_zero", -0.0f},
        {"float.denormal", F::denorm_min()},
        {"float.max", F::max()},
        {"float.minus_infinity", -F::infinity()},
        {"float.nan", F::quiet_NaN()},
        {"string.empty", std::string()},
        {"string.utf8", std::string("Gr\xC3\xBC\xC3\x9F"
                                    "e \xF0\x9F\x8F\x81")},
        {"string.embedded_nul", std::string("a\0b", 3)},
        {"string.long", std::string(100000, 'x')},
        {"x'); DROP TABLE prefs;--", std::string("still here")},
        {"quote\"s and 'apostrophes'", 1.5f},
        {"", int32_t{7}},
    };
    return all;
}

// The variant holds one alternative, so exactly one of the three setters runs.
void writeValue(PreferenceStore& store, const std::string& key, const Value& value) {
    if (const auto* i = std::get_if<int32_t>(&value)) store.setInt(key, *i);
    if (const auto* f = std::get_if<float>(&value)) store.setFloat(key, *f);
    if (const auto* s = std::get_if<std::string>(&value)) store.setString(key, *s);
}

// A value of another type than `value`, written first so the real write has to change the type.
Value decoyFor(const Value& value) {
    if (std::holds_alternative<int32_t>(value)) return std::string("decoy");
    if (std::holds_alternative<float>(value)) return int32_t{-1};
    return 3.0f;
}

// A key read as all three types, with fallbacks no sample uses. Floats compare by bits.
struct Reading {
    // Floats are kept as bits because == would fail for NaN against itself and pass for 0.0
    // against -0.0, both of which matter to the samples.
    int32_t asInt;
    uint32_t asFloatBits;
    std::string asString;
    bool operator==(const Reading&) const = default;
};
// Cuts long strings to 40 characters, as the sample of 100000 would flood the output. std::dec
// puts the stream back to decimal for whatever is printed next.
std::ostream& operator<<(std::ostream& out, const Reading& r) {
    return out << "{int " << r.asInt << ", float bits 0x" << std::hex << r.asFloatBits << std::dec << ", string '"
               << r.asString.substr(0, 40) << (r.asString.size() > 40 ? "...'" : "'") << "}";
}

constexpr int32_t kIntFallback = 123456;
constexpr float kFloatFallback = 2.5f;
const std::string kStringFallback = "fallback";

Reading readAll(const PreferenceStore& store, const std::string& key) {
    return {store.getInt(key, kIntFallback), std::bit_cast<uint32_t>(store.getFloat(key, kFloatFallback)),
            store.getString(key, kStringFallback)};
}

// Built from kStringFallback, so it has to stay below it: within one source file such objects are
// initialised from top to bottom.
const Reading kAllFallbacks{kIntFallback, std::bit_cast<uint32_t>(kFloatFallback), kStringFallback};

// A key answers only to the type it was last written with, and the other two reads get the
// caller's fallback. The int sample 7 is expected as 7, the bits of 2.5f and "fallback".
Reading fallbacksExcept(const Value& value) {
    Reading expected = kAllFallbacks;
    if (const auto* i = std::get_if<int32_t>(&value)) expected.asInt = *i;
    if (const auto* f = std::get_if<float>(&value)) expected.asFloatBits = std::bit_cast<uint32_t>(*f);
    if (const auto* s = std::get_if<std::string>(&value)) expected.asString = *s;
    return expected;
}

void expectHolds(const PreferenceStore& store, const Sample& sample) {
    SCOPED_TRACE("key '" + sample.key + "'");
    EXPECT_TRUE(store.hasKey(sample.key));
    EXPECT_EQ(readAll(store, sample.key), fallbacksExcept(sample.value));
    // Again: the wrong-type reads above must have left the value in place.
    EXPECT_EQ(readAll(store, sample.key), fallbacksExcept(sample.value));
}

void writeSamples(PreferenceStore& store) {
    for (const auto& sample : samples()) writeValue(store, sample.key, sample.value);
}

void expectAllSamples(const PreferenceStore& store) {
    for (const auto& sample : samples()) expectHolds(store, sample);
}

class PrefsTest : public testing::Test {
protected:
    void SetUp() override {
        rt::Log::setEcho(false);
        // Lines left over from an earlier test would otherwise be counted as this one's errors.
        rt::Log::clear();
    }
    std::string dbPath() const { return dir_.file("prefs.db"); }
    std::unique_ptr<PreferenceStore> reopen() const { return rt::openSqliteStore(dbPath()); }
    static std::unique_ptr<PreferenceStore> reopenAt(const std::string& path) { return rt::openSqliteStore(path); }

    // Outlives the stores a test keeps as locals, so the folder is removed after they are closed.
    TempDir dir_;
};

// ---------------------------------------------------------------------------------------------
// The contract every store keeps. "sqlite_reopened" reads back from a new store on the same file.

struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<PreferenceStore>(const std::string& path)> open;
    // Must be false for the memory store, which has no file: a new one would start without the
    // values.
    bool reopenBeforeReading;
};

const StoreKind kStoreKinds[] = {
    {"memory", [](const std::string&) { return rt::makeMemoryStore(); }, false},
    {"sqlite", rt::openSqliteStore, false},
    {"sqlite_reopened", rt::openSqliteStore, true},
};

void PrintTo(const StoreKind& kind, std::ostream* out) { *out << kind.name; }

class StoreContract : public PrefsTest, public testing::WithParamInterface<StoreKind> {
protected:
    std::unique_ptr<PreferenceStore> open() const { return GetParam().open(dbPath()); }
    // The old store is destroyed before the new one is opened, so the values have to come from the
    // file and not from a connection that is still alive. For kinds that do not reopen, the store
    // is left untouched.
    void readBack(std::unique_ptr<PreferenceStore>& store) const {
        if (!GetParam().reopenBeforeReading) return;
        store->flush();
        store.reset();
        store = open();
    }
};

TEST_P(StoreContract, MissingKeysReadAsTheCallersDefault) {
    auto store = open();
    writeValue(*store, "int.zero.long", int32_t{1});  // a longer key sharing a prefix
    readBack(store);
    // "int.zero" and "int" are prefixes of the key just written, so a lookup that matched only the
    // beginning of a key would find it.
    for (const std::string key : {"never.written", "int.zero", "int"}) {
        SCOPED_TRACE(key);
        EXPECT_FALSE(store->hasKey(key));
        EXPECT_EQ(readAll(*store, key), kAllFallbacks);
        EXPECT_EQ(store->getInt(key), 0);
        // Compared as bits, so that -0.0 would not pass for the default of zero.
        EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat(key)), 0u);
        EXPECT_EQ(store->getString(key), "");
    }
}

TEST_P(StoreContract, ValuesRoundTripUnderTheTypeLastWritten) {
    auto store = open();
    // Each key first gets a value of another type, and the flush commits it. The real write then
    // has to replace a stored value together with its type.
    for (const auto& sample : samples()) writeValue(*store, sample.key, decoyFor(sample.value));
    store->flush();
    writeSamples(*store);
    readBack(store);
    expectAllSamples(*store);
    EXPECT_TRUE(errorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Stores, StoreContract, testing::ValuesIn(kStoreKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------
// What survives the process. Each child ends with _exit, so only what was committed is on disk.

struct CommitCase {
    const char* name;
    std::function<void(PreferenceStore&)> commit;
    // Tells whether the samples must be found by the next process.
    bool kept;
};

const CommitCase kCommitCases[] = {
    {"flush", [](PreferenceStore& store) { store.flush(); }, true},
    {"endFrame", [](PreferenceStore& store) { store.endFrame(); }, true},
    {"nothing", [](PreferenceStore&) {}, false},
};

void PrintTo(const CommitCase& c, std::ostream* out) { *out << c.name; }

class SqliteCommit : public PrefsTest, public testing::WithParamInterface<CommitCase> {};

TEST_P(SqliteCommit, OnlyCommittedWritesOutliveAKilledProcess) {
    const int exitCode = runInChild(dbPath(), [](PreferenceStore& store) {
        writeSamples(store);
        GetParam().commit(store);
        // Follows the commit and is never committed itself, so it must be missing in each case,
        // even where the samples are kept.
        store.setInt("written.after.commit", 1);
        return 0;
    });
    ASSERT_EQ(exitCode, 0);

    const auto store = reopen();
    EXPECT_TRUE(errorLines().empty());
    if (GetParam().kept) expectAllSamples(*store);
    // For the case without a commit this is the main check: none of the keys may be there.
    for (const auto& sample : samples()) EXPECT_EQ(store->hasKey(sample.key), GetParam().kept) << sample.key;
    EXPECT_FALSE(store->hasKey("written.after.commit"));
}

INSTANTIATE_TEST_SUITE_P(Commits, SqliteCommit, testing::ValuesIn(kCommitCases),
                         [](const auto& info) { return std::string(info.param.name); });

using SqliteStoreTest = PrefsTest;

TEST_F(SqliteStoreTest, ClosingTheStoreCommitsPendingWrites) {
    // The store is a temporary, so it is closed at the end of this statement; without a flush or
    // endFrame, closing it is the only chance to commit.
    reopen()->setInt("written", 5);
    EXPECT_EQ(reopen()->getInt("written"), 5);
}

// The child commits one frame after another, each rewriting the same counter under every key, and
// reports each frame after endFrame() returns. It is killed at a random moment.
constexpr int kFrameKeys = 20;

std::string frameKey(int i) { return "frame.key." + std::to_string(i); }

[[noreturn]] void commitFramesUntilKilled(const std::string& path, int reportFd) {
    auto store = rt::openSqliteStore(path);
    // Goes on from the counter in the file, so the runs of one test keep counting up. With nothing
    // stored getInt gives 0 and the first frame is 1.
    for (int32_t frame = store->getInt(frameKey(0)) + 1;; ++frame) {
        for (int i = 0; i < kFrameKeys; ++i) store->setInt(frameKey(i), frame);
        store->endFrame();
        // The report follows endFrame(), so a number in the pipe stands for a commit that has
        // already returned.
        if (::write(reportFd, &frame, sizeof frame) != sizeof frame) ::_exit(2);
    }
}

// Blocks until the child reported its first committed frame.
int32_t readFirstReport(int fd) {
    int32_t frame = -1;
    return ::read(fd, &frame, sizeof frame) == sizeof frame ? frame : -1;
}

// The last frame reported before the pipe closed.
int32_t drainReports(int fd, int32_t last) {
    // Reads until the pipe is at its end, which comes only when the last write end is closed. The
    // parent must have closed its own copy, or this would wait forever. With no further report,
    // the value passed in is returned.
    int32_t frame = 0;
    while (::read(fd, &frame, sizeof frame) == sizeof frame) last = frame;
    return last;
}

TEST_F(SqliteStoreTest, AKillAtAnyMomentKeepsWholeFramesAndLosesNoCommittedOne) {
    // The seed differs from run to run and goes into the trace, so a failure names the delays that
    // led to it.
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> killAfterMs(2, 100);

    for (int run = 0; run < 5; ++run) {
        const int delayMs = killAfterMs(random);
        SCOPED_TRACE("run " + std::to_string(run) + ", killed after " + std::to_string(delayMs) + " ms");
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(report[0]);
            commitFramesUntilKilled(dbPath(), report[1]);
        }
        ::close(report[1]);
        // Waiting for the first frame starts the delay once the child is committing, not while it
        // is still opening the store.
        const int32_t first = readFirstReport(report[0]);
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
        // The child is already dead and reaped, but what it wrote stays in the pipe and can still
        // be read.
        const int32_t lastReported = drainReports(report[0], first);
        ::close(report[0]);
        ASSERT_GT(first, 0);

        const auto store = reopen();
        ASSERT_TRUE(errorLines().empty()) << "the store did not open cleanly";
        const int32_t stored = store->getInt(frameKey(0), -1);
        // The keys of one frame are written with the same number, so two different numbers would
        // mean that a frame was stored in part.
        for (int i = 1; i < kFrameKeys; ++i) EXPECT_EQ(store->getInt(frameKey(i), -1), stored) << frameKey(i);
        // The kill may land between a commit and its report, never before the commit.
        EXPECT_GE(stored, lastReported);
        // The child starts the next frame only after reporting the last one, so the file can be
        // ahead by one commit at most. With 41 reported, 41 or 42 may be stored.
        EXPECT_LE(stored, lastReported + 1);
    }
    // A kill in the middle of a write is not damage: none of the runs may have set a copy of the
    // file aside.
    for (const auto& entry : fs::directory_iterator(fs::path(dbPath()).parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("corrupt"), std::string::npos) << entry.path();
}

// A disk that refuses writes (here: a file-size limit) costs the player nothing: values stay
// readable, the log gets one line however many frames fail, and the writes go out once it works.
TEST_F(SqliteStoreTest, FailedCommitsLogOnceAndAreRetried) {
    // One MiB is well over the limit of 64 KiB set below, so a commit that holds it cannot succeed
    // until the limit is lifted.
    const std::string big(1 << 20, 'b');
    const int exitCode = runInChild(dbPath(), [&](PreferenceStore& store) {
        std::signal(SIGXFSZ, SIG_IGN);  // see EFBIG rather than die of the signal
        rlimit normal{};
        ::getrlimit(RLIMIT_FSIZE, &normal);
        rlimit tight = normal;
        // Only the soft limit is lowered, as a process may raise that again up to its hard limit,
        // which is needed for the retry.
        tight.rlim_cur = 64 * 1024;
        ::setrlimit(RLIMIT_FSIZE, &tight);
        store.setString("big", big);
        store.endFrame();
        store.setInt("next", 2);
        store.endFrame();
        if (store.getString("big") != big || store.getInt("next") != 2) return 1;
        // Two frames have failed by now, and one line must cover both. The call also empties the
        // log, so the check at the end sees the retry alone.
        if (errorLines().size() != 1) return 2;
        ::setrlimit(RLIMIT_FSIZE, &normal);
        // The commit after this write must carry the two earlier values along; the parent looks
        // for all three.
        store.setInt("last", 3);
        store.endFrame();
        return errorLines().empty() ? 0 : 3;
    });
    ASSERT_EQ(exitCode, 0) << "1: writes not readable, 2: not exactly one error line, 3: the retry failed";
    const auto store = reopen();
    EXPECT_EQ(store->getString("big"), big);
    EXPECT_EQ(store->getInt("next"), 2);
    EXPECT_EQ(store->getInt("last"), 3);
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SqliteStoreTest, FilesAreOwnerOnlyWhateverTheUmask) {
    const std::string path = dir_.file("a/b/prefs.db");
    // With a umask of zero nothing is taken away from the modes the store asks for, so a file made
    // with wide permissions would show. The old mask is put back before the checks, since it
    // applies to the whole process.
    const mode_t previous = ::umask(0);
    auto store = rt::openSqliteStore(path);
    store->setInt("written", 1);
    store->flush();  // the -wal and -shm files exist while the store is open
    ::umask(previous);
    for (const std::string& file : {path, path + "-wal", path + "-shm"}) EXPECT_EQ(modeOf(file), 0600u) << file;
    for (const std::string& folder : {dir_.file("a"), dir_.file("a/b")}) EXPECT_EQ(modeOf(folder), 0700u) << folder;
    EXPECT_TRUE(errorLines().empty());
}

TEST_F(SqliteStoreTest, NoUsableFolderFallsBackToMemoryWithOneError) {
    // A regular file stands where the path needs a folder, so the folder cannot be made, not even
    // by root.
    writeFile(dir_.file("not_a_folder"), "x");
    const std::string path = dir_.file("not_a_folder/prefs.db");
    const auto store = rt::openSqliteStore(path);
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(path), std::string::npos) << errors[0];
    store->setInt("written", 4);
    store->endFrame();
    store->flush();
    EXPECT_EQ(store->getInt("written"), 4);
    // The fallback was reported when the store was opened; later writes and commits must not
    // repeat it.
    EXPECT_TRUE(errorLines().empty());
}

// ---------------------------------------------------------------------------------------------
// Damaged files are kept aside, and the game starts over on a fresh database.

std::string makeRealDatabase(const std::string& path, int keys, size_t valueSize) {
    {
        // The block closes the store before the file is read, so that the bytes hold the finished
        // database and not just the part outside the log.
        auto store = rt::openSqliteStore(path);
        for (int i = 0; i < keys; ++i) store->setString("key" + std::to_string(i), std::string(valueSize, 'v'));
    }
    return readFile(path);
}

// A few short rows make a three-page file: the schema, the table and its key index. A garbled
// index still lets every row be read, so only the quick_check finds it before a write fails.
std::string garbleKeyIndex(const std::string& path) {
    std::string bytes = makeRealDatabase(path, 3, 10);
    // SQLite stores the page size at byte 16 of the file, high byte first: 0x10 0x00 is 4096. The
    // casts matter because a plain char of 0x80 or more would be widened as a negative number.
    const size_t pageSize = (static_cast<unsigned char>(bytes[16]) << 8) | static_cast<unsigned char>(bytes[17]);
    EXPECT_EQ(bytes.size(), 3 * pageSize) << "unexpected page layout; the case no longer garbles the index";
    // Overwrites the third page, which starts at 2 * pageSize, and leaves the schema and the
    // table's rows as they were. The size check above makes sure that the index is the page hit.
    bytes.replace(2 * pageSize, pageSize, std::string(pageSize, '\xa5'));
    writeFile(path, bytes);
    return bytes;
}

struct DamageCase {
    const char* name;
    // Writes the damaged file (and side files) at `path`; returns their bytes by suffix.
    std::function<std::map<std::string, std::string>(const std::string& path)> damage;
};

const DamageCase kDamageCases[] = {
    {"garbage",
     [](const std::string& path) {
         std::string bytes;
         // The text has 16 characters, so the file is 8192 bytes long.
         for (int i = 0; i < 512; ++i) bytes += "not a database! ";
         writeFile(path, bytes);
         return std::map<std::string, std::string>{{"", bytes}};
     }},
    {"truncated",
     [](const std::string& path) {
         const std::string whole = makeRealDatabase(path, 300, 200);
         // Some 60000 bytes of values spread over many pages, so cutting the file in half leaves a
         // valid header that promises pages the file no longer has.
         const std::string half = whole.substr(0, whole.size() / 2);
         writeFile(path, half);
         return std::map<std::string, std::string>{{"", half}};
     }},
    {"garbled_key_index",
     [](const std::string& path) {
         return std::map<std::string, std::string>{{"", garbleKeyIndex(path)}};
     }},
    // A cell claims to reach past its page: unless SQLite checks cell sizes, it reads beyond the
    // page and calls this file damaged or "out of memory" by chance (left in place, then lost).
    {"cells_past_their_page",
     [](const std::string& path) {
         const std::string bytes = readFile(std::string(STUNTGAME_TEST_ASSETS_DIR) +
                                            "/../fuzz/regressions/savegame/write_lost_after_out_of_memory.db");
         // readFile gives an empty string for a file it cannot open. Without this check a missing
         // asset would turn into an empty file, which counts as a valid empty database.
         EXPECT_FALSE(bytes.empty());
         writeFile(path, bytes);
         return std::map<std::string, std::string>{{"", bytes}};
     }},
    {"garbage_with_side_files",
     [](const std::string& path) {
         std::map<std::string, std::string> files{{"", std::string(4096, '\x5a')},
                                                  {"-wal", std::string(5000, '\x01')},
                                                  {"-shm", std::string(32768, '\x02')}};
         for (const auto& [suffix, bytes] : files) writeFile(path + suffix, bytes);
         return files;
     }},
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

class SqliteDamage : public PrefsTest, public testing::WithParamInterface<DamageCase> {
protected:
    // The one set-aside database file (not its side files), or "" when there is not exactly one.
    std::string onlyBadCopy() const {
        std::vector<std::string> copies;
        for (const auto& entry : fs::directory_iterator(fs::path(dbPath()).parent_path())) {
            const std::string name = entry.path().string();
            // The side files are moved under the same name with their suffix added, so they are
            // left out here to count one set as one copy.
            if (name.starts_with(dbPath() + ".corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
                copies.push_back(name);
        }
        return copies.size() == 1 ? copies[0] : "";
    }
};

TEST_P(SqliteDamage, DamagedFileIsKeptAsideAndTheGameStartsOnDefaults) {
    const auto damaged = GetParam().damage(dbPath());
    // Making the damaged file may itself open a store, and lines from that must not count as
    // errors of the reopening.
    rt::Log::clear();
    const auto before = std::time(nullptr);
    auto store = reopen();
    const auto after = std::time(nullptr);

    // Two of the damaged files come from a database that held key0, so finding it would mean that
    // the old contents were still in use.
    EXPECT_FALSE(store->hasKey("key0"));
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    const std::string keptPath = onlyBadCopy();
    ASSERT_FALSE(keptPath.empty());
    // What follows ".corrupt-" is read as seconds since the epoch, and it must lie between the
    // clock readings taken around the opening.
    const auto stamp = std::stoll(keptPath.substr(dbPath().size() + std::string(".corrupt-").size()));
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
    EXPECT_NE(errors[0].find(dbPath()), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(keptPath), std::string::npos) << errors[0];
    // The -shm is only an index SQLite rebuilds on open, so it is moved but not compared.
    for (const auto& [suffix, bytes] : damaged)
        EXPECT_TRUE(suffix == "-shm" ? fs::exists(keptPath + suffix) : readFile(keptPath + suffix) == bytes)
            << "bad copy of the file" << suffix;

    // The fresh database at the old path works.
    store->setInt("after", 5);
    // Closing commits the new value, so the next line reads it from the file and shows that the
    // fresh database can be opened again.
    store.reset();
    EXPECT_EQ(reopen()->getInt("after"), 5);
    EXPECT_TRUE(errorLines().empty());
}

INSTANTIATE_TEST_SUITE_P(Damage, SqliteDamage, testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqliteStoreTest, AnEarlierBadCopyIsNeverOverwritten) {
    const auto now = std::time(nullptr);
    std::vector<std::string> earlier;
    // The names of this second and the next three are taken, so a store opened within that time
    // finds the name it would pick in use.
    for (auto t = now; t <= now + 3; ++t) earlier.push_back(dbPath() + ".corrupt-" + std::to_string(t));
    for (const auto& copy : earlier) writeFile(copy, "earlier copy");
    writeFile(dbPath(), std::string(4096, 'g'));

    reopen();
    ASSERT_EQ(errorLines().size(), 1u);
    for (const auto& copy : earlier) EXPECT_EQ(readFile(copy), "earlier copy") << copy;
    // Counts the files by their contents, whatever the store named the copy: exactly one must hold
    // the damaged bytes, so they were neither lost nor left behind twice.
    size_t holdingNewDamage = 0;
    for (const auto& entry : fs::directory_iterator(fs::path(dbPath()).parent_path()))
        holdingNewDamage += readFile(entry.path()) == std::string(4096, 'g');
    EXPECT_EQ(holdingNewDamage, 1u);
}

TEST_F(SqliteStoreTest, AnEmptyFileIsAnEmptyDatabase) {
    writeFile(dbPath(), "");
    auto store = reopen();
    EXPECT_TRUE(errorLines().empty());
    EXPECT_FALSE(store->hasKey("anything"));
    store->setFloat("written", 0.5f);
    store.reset();
    EXPECT_EQ(reopen()->getFloat("written"), 0.5f);
}

// ---------------------------------------------------------------------------------------------
// Hostile conditions at start: the file out of reach for now, or not what it seems.

// Another process holding the saved game's lock (SQLite's exclusive locking mode keeps it after
// its transaction) until it is destroyed.
class LockHolder {
public:
    // Two pipes join the processes. Through the first the child says whether it got the lock, and
    // the constructor waits for that answer. On the second the child blocks, and it ends when the
    // parent closes its end. The lock goes with the process, as _exit closes its files.
    explicit LockHolder(const std::string& path) {
        int ready[2], release[2];
        if (::pipe(ready) != 0 || ::pipe(release) != 0) throw std::runtime_error("pipe failed");
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(ready[0]);
            ::close(release[1]);  // else its own copy would keep the pipe open
            sqlite3* db = nullptr;
            sqlite3_open(path.c_str(), &db);
            const int rc =
                sqlite3_exec(db, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; COMMIT;", nullptr, nullptr, nullptr);
            const char answer = rc == SQLITE_OK ? 'y' : 'n';
            [[maybe_unused]] auto written = ::write(ready[1], &answer, 1);
            char ignored;
            [[maybe_unused]] auto read = ::read(release[0], &ignored, 1);  // until the parent closes it
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(release[0]);
        release_ = release[1];
        // Stays 'n' if the child ends without answering, so holding() does not claim a lock that
        // nobody has.
        char answer = 'n';
        [[maybe_unused]] auto read = ::read(ready[0], &answer, 1);
        ::close(ready[0]);
        holding_ = answer == 'y';
    }
    ~LockHolder() { release(); }
    bool holding() const { return holding_; }
    // May be called more than once, since the descriptor is set to -1 after the first time and the
    // destructor calls it as well. Waiting for the child ensures that the lock is gone on return,
    // not merely about to go.
    void release() {
        if (release_ < 0) return;
        ::close(release_);
        release_ = -1;
        ::waitpid(pid_, nullptr, 0);
    }

private:
    pid_t pid_ = -1;
    int release_ = -1;
    bool holding_ = false;
};

using SqliteHostile = PrefsTest;

// Locked at start: the game waits, then shows the saved progress and saves once the lock is gone.
TEST_F(SqliteHostile, ALockHeldAtStartShowsTheProgressAndSavesOnceReleased) {
    reopen()->setInt("coins", 250);
    LockHolder lock(dbPath());
    ASSERT_TRUE(lock.holding());
    auto store = reopen();
    EXPECT_EQ(store->getInt("coins"), 250) << "the progress is shown, not defaults";
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("showing its saved progress"), std::string::npos) << errors[0];
    store->setInt("coins", 300);
    store->endFrame();  // still locked: waits
    EXPECT_EQ(store->getInt("coins"), 300);
    lock.release();
    // A new write gives the next endFrame something to do, and that commit must take along the
    // coins that had to wait.
    store->setInt("stars", 3);
    store->endFrame();
    store.reset();
    EXPECT_TRUE(errorLines().empty()) << "one line, however many saves wait";
    store = reopen();
    EXPECT_EQ(store->getInt("coins"), 300);
    EXPECT_EQ(store->getInt("stars"), 3);
}

// A full disk at start (here a file-size limit below what SQLite's index of the log takes): the
// progress is read and shown, and the saves go out once there is room.
TEST_F(SqliteHostile, AFullDiskAtStartShowsTheProgressAndSavesOnceThereIsRoom) {
    makeRealDatabase(dbPath(), 100, 100);
    const pid_t child = ::fork();
    // Forks by hand, as runInChild opens the store before its body runs and the limit here has to
    // be in force before that.
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit normal{};
        ::getrlimit(RLIMIT_FSIZE, &normal);
        rlimit tight = normal;
        tight.rlim_cur = 4096;
        ::setrlimit(RLIMIT_FSIZE, &tight);
        auto store = rt::openSqliteStore(dbPath());
        // key99 is the last of the 100 keys, each with 100 characters, so reading it shows that
        // the progress is there and not a fresh store.
        if (store->getString("key99") != std::string(100, 'v')) ::_exit(1);
        if (errorLines().size() != 1) ::_exit(2);
        store->setInt("coins", 7);
        store->endFrame();
        if (store->getInt("coins") != 7) ::_exit(3);
        ::setrlimit(RLIMIT_FSIZE, &normal);
        store->setInt("stars", 2);
        store->endFrame();
        ::_exit(errorLines().empty() ? 0 : 4);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 0)
        << "1: progress not shown, 2: not one error line, 3: a write not readable, 4: the retry failed";
    const auto store = reopen();
    EXPECT_EQ(store->getInt("coins"), 7);
    EXPECT_EQ(store->getInt("stars"), 2);
    EXPECT_EQ(store->getString("key0"), std::string(100, 'v'));
}

// Commits left in the -wal by a killed game, one per key.
void killAfterCommits(const std::string& path, int commits) {
    ASSERT_EQ(runInChild(path,
                         [&](PreferenceStore& store) {
                             for (int i = 0; i < commits; ++i) {
                                 store.setInt("commit" + std::to_string(i), i);
                                 // A flush after each key makes each one a commit of its own, so
                                 // the log holds at least one frame per key.
                                 store.flush();
                             }
                             return 0;
                         }),
              0);
}

TEST_F(SqliteHostile, ADamagedLogIsKeptAsideWithOneLineAndAKillsUnfinishedCommitIsNot) {
    // A log is a header of 32 bytes followed by frames, each a header of 24 bytes and one page.
    // Byte 32 + 24 + 100 is therefore inside the page of the first frame, with later commits
    // behind it. Taking off half a frame spoils only the last commit, just as a kill during a
    // write does.
    const struct {
        const char* name;
        std::function<void(std::string& wal, size_t frameSize)> harm;
        bool damaged;
    } cases[] = {
        {"a flipped byte in the first commit", [](std::string& wal, size_t) { wal[32 + 24 + 100] ^= 0x40; }, true},
        {"a flipped byte in the log's header", [](std::string& wal, size_t) { wal[12] ^= 0x01; }, true},
        {"the last commit cut short by a kill",
         [](std::string& wal, size_t frameSize) { wal.resize(wal.size() - frameSize / 2); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("prefs.db");
        reopenAt(path)->setInt("before", 1);  // checkpointed on close: in the database itself
        killAfterCommits(path, 4);
        std::string wal = readFile(path + "-wal");
        // The log's header keeps the page size in bytes 8 to 11, high byte first, and the lower
        // two of them are enough for the sizes met here.
        const size_t pageSize = (static_cast<unsigned char>(wal[10]) << 8) | static_cast<unsigned char>(wal[11]);
        ASSERT_GE(wal.size(), 32 + 4 * (24 + pageSize));
        c.harm(wal, 24 + pageSize);
        writeFile(path + "-wal", wal);
        // Read before the store is opened, which may change the file; the copy set aside must
        // match what was found.
        const std::string database = readFile(path);
        rt::Log::clear();
        auto store = reopenAt(path);
        EXPECT_EQ(store->getInt("before"), 1);
        const auto errors = errorLines();
        std::vector<std::string> copies;
        for (const auto& entry : fs::directory_iterator(dir.file(""))) {
            if (entry.path().string().find(".corrupt-") != std::string::npos) copies.push_back(entry.path().string());
        }
        if (!c.damaged) {
            EXPECT_TRUE(errors.empty()) << errors.front();
            EXPECT_TRUE(copies.empty());
            // The commits are numbered 0 to 3 and the cut hits number 3, so 2 is the last one that
            // is still whole.
            EXPECT_EQ(store->getInt("commit2", -1), 2) << "the commits before the cut are kept";
            continue;
        }
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find("write-ahead log is damaged"), std::string::npos) << errors[0];
        ASSERT_EQ(copies.size(), 2u) << "the database and its log, as found";
        // The database's copy has the shorter name, which begins the log's name, so sorting puts
        // the database first and the log second.
        std::sort(copies.begin(), copies.end());
        EXPECT_EQ(readFile(copies[0]), database);
        EXPECT_EQ(readFile(copies[1]), wal);
        EXPECT_EQ(modeOf(copies[1]), 0600u);
        store->setInt("after", 5);
        store.reset();
        EXPECT_EQ(reopenAt(path)->getInt("after"), 5);
        EXPECT_TRUE(errorLines().empty()) << "the copy is kept once";
    }
}

TEST_F(SqliteHostile, ALinkInTheSavedGamesPlaceIsNotFollowed) {
    const std::string elsewhere = dir_.file("elsewhere.db");
    reopenAt(elsewhere)->setInt("theirs", 1);
    ::chmod(elsewhere.c_str(), 0644);
    // Taken after the other store is closed, so that a later difference can come only from opening
    // the link.
    const std::string before = readFile(elsewhere);
    ASSERT_EQ(::symlink(elsewhere.c_str(), dbPath().c_str()), 0);

    auto store = reopen();
    EXPECT_FALSE(store->hasKey("theirs"));
    const auto errors = errorLines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("is a symbolic link (to '" + elsewhere + "'): not followed"), std::string::npos)
        << errors[0];
    store->setInt("ours", 2);
    store.reset();
    EXPECT_EQ(readFile(elsewhere), before) << "the file the link points at is left alone";
    EXPECT_EQ(modeOf(elsewhere), 0644u);
    struct stat info {};
    // lstat looks at the entry itself, where stat would follow a link. A regular file here means
    // that the link was replaced by a database of its own.
    ASSERT_EQ(::lstat(dbPath().c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode));
    EXPECT_EQ(reopen()->getInt("ours"), 2);
}

TEST_F(SqliteHostile, ASavedGameFoundWiderIsNarrowedToTheOwner) {
    killAfterCommits(dbPath(), 2);  // leaves the -wal and -shm beside it
    for (const std::string& file : {dbPath(), dbPath() + "-wal", dbPath() + "-shm"}) ::chmod(file.c_str(), 0666);
    auto store = reopen();
    store->setInt("written", 1);
    store->flush();
    for (const std::string& file : {dbPath(), dbPath() + "-wal", dbPath() + "-shm"})
        EXPECT_EQ(modeOf(file), 0600u) << file;
    // The value was still in the log when the modes were changed, so finding it shows that the log
    // was read and not started afresh.
    EXPECT_EQ(store->getInt("commit1"), 1);
    EXPECT_TRUE(errorLines().empty());
}

// ---------------------------------------------------------------------------------------------

// Sets or unsets an environment variable for one scope.
class EnvOverride {
public:
    // The old value is read before the new one is set, so the destructor can put it back. The name
    // is kept as a pointer and must outlive the object, as the literals used here do.
    EnvOverride(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        set(value);
    }
    ~EnvOverride() { set(old_); }

private:
    // No value removes the variable, which is not the same as setting it to an empty string. That
    // is why the old value is an optional too.
    void set(const std::optional<std::string>& value) {
        if (value) ::setenv(name_, value->c_str(), 1);
        else ::unsetenv(name_);
    }
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DefaultDataDir, FollowsXdgDataHomeElseHome) {
    const struct {
        std::optional<std::string> dataHome;
        std::string expected;
    } cases[] = {
        {"/data/home", "/data/home/stuntgame"},
        {std::nullopt, "/home/player/.local/share/stuntgame"},
        {"", "/home/player/.local/share/stuntgame"},
        {"relative/dir", "/home/player/.local/share/stuntgame"},
    };
    const EnvOverride home("HOME", "/home/player");
    for (const auto& c : cases) {
        // Lives for one turn of the loop, so each case starts from the original environment. Of
        // the values tried, the absolute path is used as the base; the unset and the relative one
        // lead to the folder below HOME.
        const EnvOverride dataHome("XDG_DATA_HOME", c.dataHome);
        EXPECT_EQ(rt::defaultDataDir(), c.expected) << "XDG_DATA_HOME=" << c.dataHome.value_or("(unset)");
    }
}

}  // namespace
