#include "platform/core/Log.h"
#include "platform/core/OwnerOnlyFiles.h"
#include "platform/prefs/PreferenceStore.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>
#include <bit>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <stdexcept>

namespace rt {
namespace {

// The `type` column. Floats are kept as their 32-bit pattern in an INTEGER so every float reads
// back bit for bit: SQLite turns a NaN REAL into NULL.
enum class ValueType : int { Int = 0, Float = 1, String = 2 };

// Another process (a second copy of the game, a shell on the file) may hold the write lock for a
// moment. Wait briefly; a commit that still fails is retried with the next change.
constexpr int kBusyTimeoutMs = 100;
// At start the game waits longer for such a lock before it shows the saved progress read-only.
constexpr int kStartBusyTimeoutMs = 1000;

constexpr const char* kUpsert = "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)";

// A failure while opening or committing. `code` is an SQLite (extended) result code.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // The file is there but is no database we can read: worth moving aside. Our statements are
    // fixed, so these codes while opening come from what the file holds (a format this SQLite
    // does not read, a prefs table of another shape, a record too big); left in place, such a
    // file would keep every later start from saving anything. A shortage of memory, disk or
    // permissions says nothing about the file and leaves it where it is.
    bool damaged() const {
        switch (code_ & 0xff) {
        case SQLITE_CONSTRAINT:  // a prefs table that refuses the game's rows
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_ERROR:
        case SQLITE_TOOBIG:
        case SQLITE_MISMATCH:
        case SQLITE_RANGE:
        case SQLITE_FORMAT: return true;
        default: return false;
        }
    }

private:
    int code_;
};

SqlError osError(const std::string& what) { return SqlError(SQLITE_CANTOPEN, what + ": " + std::strerror(errno)); }

SqlError sqlError(sqlite3* db, const std::string& doing) {
    return SqlError(sqlite3_extended_errcode(db), doing + ": " + sqlite3_errmsg(db));
}

struct StatementCloser {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementCloser>;

struct DatabaseCloser {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Database = std::unique_ptr<sqlite3, DatabaseCloser>;

Statement prepare(sqlite3* db, const char* sql, unsigned flags = 0) {
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v3(db, sql, -1, flags, &statement, nullptr) != SQLITE_OK) throw sqlError(db, sql);
    return Statement(statement);
}

std::string columnText(sqlite3_stmt* row, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return text ? std::string(text, sqlite3_column_bytes(row, column)) : std::string();
}

// Runs a one-off statement to its end and returns the first column of its first row (the way
// pragmas answer), or "" when it returns no rows.
std::string runOnce(sqlite3* db, const char* sql) {
    const Statement statement = prepare(db, sql);
    std::string first;
    int rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) first = columnText(statement.get(), 0);
    while (rc == SQLITE_ROW) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_DONE) throw sqlError(db, sql);
    return first;
}

// Steps a prepared statement that returns no rows and readies it for the next use.
void runPrepared(sqlite3* db, sqlite3_stmt* statement, const char* doing) {
    const int rc = sqlite3_step(statement);
    if (rc != SQLITE_DONE) {
        const SqlError error = sqlError(db, doing);
        sqlite3_reset(statement);
        throw error;
    }
    sqlite3_reset(statement);
}

void checkBind(sqlite3* db, int rc) {
    if (rc != SQLITE_OK) throw sqlError(db, "bind");
}

// ---- The write-ahead log, checked before SQLite reads it.
//
// SQLite replays a -wal up to its first frame that fails its checksum and drops the rest without
// a word. A frame of the log's current generation (its salts) failing its checksum is damage when
// a commit of that generation follows it: with synchronous=FULL every commit was on the disk
// before the next began, so only a kill's last, unfinished transaction may end a log that way.
// Leftovers of an older generation, after a checkpoint started the log over, carry other salts.

constexpr uint32_t kWalMagic = 0x377f0682;  // | 1: checksums of big-endian words
constexpr size_t kWalHeader = 32, kFrameHeader = 24;

uint32_t bigEndian(const std::string& bytes, size_t at) {
    uint32_t w = 0;
    for (size_t i = 0; i < 4; ++i) w = (w << 8) | static_cast<uint8_t>(bytes[at + i]);
    return w;
}

uint32_t littleEndian(const std::string& bytes, size_t at) {
    uint32_t w = 0;
    for (size_t i = 4; i-- > 0;) w = (w << 8) | static_cast<uint8_t>(bytes[at + i]);
    return w;
}

struct WalChecksum {
    uint32_t s0 = 0, s1 = 0;
    void add(const std::string& bytes, size_t at, size_t count, bool bigEndianWords) {
        for (size_t i = at; i + 8 <= at + count; i += 8) {
            s0 += (bigEndianWords ? bigEndian(bytes, i) : littleEndian(bytes, i)) + s1;
            s1 += (bigEndianWords ? bigEndian(bytes, i + 4) : littleEndian(bytes, i + 4)) + s0;
        }
    }
    bool matches(const std::string& bytes, size_t at) const {
        return bigEndian(bytes, at) == s0 && bigEndian(bytes, at + 4) == s1;
    }
};

std::string fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The database's page size, from its header; 0 when it has none.
size_t databasePageSize(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    char header[18];
    if (!in.read(header, sizeof header)) return 0;
    const size_t size = (static_cast<uint8_t>(header[16]) << 8) | static_cast<uint8_t>(header[17]);
    return size == 1 ? 65536 : size;
}

// What is wrong with the -wal beside `path`, or nothing when SQLite will lose no commit of it.
std::optional<std::string> walDamage(const std::string& path) {
    const std::string wal = fileBytes(path + "-wal");
    if (wal.size() < kWalHeader) return std::nullopt;
    const uint32_t magic = bigEndian(wal, 0);
    const bool bigEndianWords = (magic & 1) != 0;
    WalChecksum sum;
    sum.add(wal, 0, 24, bigEndianWords);
    const bool headerIntact = (magic | 1) == (kWalMagic | 1) && bigEndian(wal, 4) == 3007000 && sum.matches(wal, 24);
    // A damaged header may name any page size: the database's own is the log's.
    const size_t pageSize = headerIntact ? bigEndian(wal, 8) : databasePageSize(path);
    if (pageSize < 512 || pageSize > 65536) return std::nullopt;
    const size_t frameSize = kFrameHeader + pageSize;
    const size_t frames = (wal.size() - kWalHeader) / frameSize;
    const uint32_t salt1 = bigEndian(wal, 16), salt2 = bigEndian(wal, 20);
    auto frameAt = [&](size_t frame) { return kWalHeader + frame * frameSize; };
    auto ofThisLog = [&](size_t frame) {
        return bigEndian(wal, frameAt(frame) + 8) == salt1 && bigEndian(wal, frameAt(frame) + 12) == salt2;
    };
    auto commits = [&](size_t frame) { return bigEndian(wal, frameAt(frame) + 4) != 0; };
    auto commitsFrom = [&](size_t first) {
        size_t count = 0;
        for (size_t f = first; f < frames; ++f) count += ofThisLog(f) && commits(f);
        return count;
    };
    if (!headerIntact) {
        const size_t lost = commitsFrom(0);
        if (lost == 0) return std::nullopt;
        return "its header fails its checksum; " + std::to_string(lost) + " commits in it are lost";
    }
    for (size_t f = 0; f < frames; ++f) {
        const size_t at = frameAt(f);
        sum.add(wal, at, 8, bigEndianWords);
        sum.add(wal, at + kFrameHeader, pageSize, bigEndianWords);
        if (ofThisLog(f) && sum.matches(wal, at + 16)) continue;
        const size_t lost = commitsFrom(f + 1);
        if (lost == 0) return std::nullopt;  // the end of the log, or an unfinished last transaction
        return "frame " + std::to_string(f + 1) + " of " + std::to_string(frames) + " fails its checksum; " +
               std::to_string(lost) + " commits after it are lost";
    }
    return std::nullopt;
}

bool exists(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0;
}

// Never overwrite an earlier bad copy, even one set aside in the same second.
std::string unusedName(const std::string& base) {
    std::string name = base;
    for (int n = 1; exists(name); ++n) name = base + "." + std::to_string(n);
    return name;
}

// A copy of the file and its -wal, as found, under the name a damaged file is kept by; the name.
std::string keepCopies(const std::string& path) {
    const std::string kept = unusedName(path + ".corrupt-" + std::to_string(std::time(nullptr)));
    for (const char* suffix : {"", "-wal"}) {
        if (!writeOwnerOnlyFile(kept + suffix, fileBytes(path + suffix)))
            throw osError("cannot keep a copy of '" + path + suffix + "'");
    }
    return kept;
}

class SqliteStore final : public PreferenceStore {
public:
    // Throws SqlError when the file is damaged. When it is only out of reach for now (another
    // process holds its lock, the disk is full), the progress it holds is read without a lock and
    // shown, and the saves wait: each commit tries to reach the file again, as during play.
    explicit SqliteStore(const std::string& path) : path_(path), values_(makeMemoryStore()) {
        try {
            connect(kStartBusyTimeoutMs);
            load(db());
            finishConnecting();
        } catch (const SqlError& error) {
            if (error.damaged()) throw;
            disconnect();
            values_ = makeMemoryStore();
            showUnlocked(error);
        }
    }
    // A normal shutdown keeps everything; only a killed process loses its last frame.
    ~SqliteStore() override { flush(); }

    int32_t getInt(const std::string& key, int32_t fallback) const override { return values_->getInt(key, fallback); }
    float getFloat(const std::string& key, float fallback) const override { return values_->getFloat(key, fallback); }
    std::string getString(const std::string& key, const std::string& fallback) const override {
        return values_->getString(key, fallback);
    }
    bool hasKey(const std::string& key) const override { return values_->hasKey(key); }

    void setInt(const std::string& key, int32_t value) override {
        values_->setInt(key, value);
        markWritten(key, ValueType::Int);
    }
    void setFloat(const std::string& key, float value) override {
        values_->setFloat(key, value);
        markWritten(key, ValueType::Float);
    }
    void setString(const std::string& key, const std::string& value) override {
        values_->setString(key, value);
        markWritten(key, ValueType::String);
    }

    void flush() override { commit(); }
    void endFrame() override {
        if (frameWrote_) commit();
    }

private:
    sqlite3* db() const { return db_.get(); }

    // Opens the file, checks it and readies the statements: everything but the journal mode,
    // which rewrites the header and so waits until the file has been read. A damaged -wal is kept
    // aside first, before SQLite drops what it cannot read.
    void connect(int busyTimeoutMs) {
        keepDamagedLog();
        openConnection(busyTimeoutMs);
        // Whatever can find the file unusable runs before anything writes to it (the table is
        // created only where there is none to read), so a damaged file is set aside as found.
        checkIntact();
        runOnce(db(), "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY, type INTEGER NOT NULL, value)");
        prepareStatements();
        checkTakesRows();
    }

    // A prefs table can read well and still refuse every row the game writes (a column of its
    // own declared NOT NULL, a CHECK, a trigger that aborts): every save would then be lost. One
    // row is tried on a copy in memory: even a write taken back rewrites parts of the file's
    // header, and a file found damaged is kept aside exactly as it was.
    void checkTakesRows() {
        sqlite3* raw = nullptr;
        const int opened = sqlite3_open_v2(":memory:", &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        const Database copy(raw);
        if (opened != SQLITE_OK) throw raw ? sqlError(raw, "a copy for a trial row") : SqlError(opened, "a copy");
        sqlite3_backup* backup = sqlite3_backup_init(copy.get(), "main", db(), "main");
        if (!backup) throw sqlError(copy.get(), "a copy for a trial row");
        sqlite3_backup_step(backup, -1);
        if (sqlite3_backup_finish(backup) != SQLITE_OK) throw sqlError(copy.get(), "a copy for a trial row");
        const Statement upsert = prepare(copy.get(), kUpsert);
        sqlite3_bind_text(upsert.get(), 1, "", 0, SQLITE_STATIC);
        sqlite3_bind_int(upsert.get(), 2, static_cast<int>(ValueType::Int));
        sqlite3_bind_int(upsert.get(), 3, 0);
        if (sqlite3_step(upsert.get()) != SQLITE_DONE) throw sqlError(copy.get(), "a trial row");
    }

    void finishConnecting() {
        useWriteAheadLog();
        keepSideFilesOnClose(false);
        sqlite3_busy_timeout(db(), kBusyTimeoutMs);
        connected_ = true;
    }

    void disconnect() {
        connected_ = false;
        begin_.reset();
        commit_.reset();
        rollback_.reset();
        upsert_.reset();
        db_.reset();
    }

    void openConnection(int busyTimeoutMs) {
        sqlite3* raw = nullptr;
        const int rc = sqlite3_open_v2(path_.c_str(), &raw,
                                       SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW, nullptr);
        db_.reset(raw);  // SQLite hands out a handle even when the open fails; it must be closed
        if (rc != SQLITE_OK) throw raw ? sqlError(raw, "open") : SqlError(rc, sqlite3_errstr(rc));
        sqlite3_extended_result_codes(db(), 1);
        sqlite3_busy_timeout(db(), busyTimeoutMs);
        // Without it SQLite may read a damaged page's cells past the page's end, into whatever
        // memory follows: the same file then reads as damaged in one run and "out of memory" in
        // the next, and is set aside or left in place by chance.
        runOnce(db(), "PRAGMA cell_size_check=ON");
        // Until the file has proven readable, closing must not checkpoint into it or delete its
        // -wal: a damaged file is kept aside exactly as it was found.
        keepSideFilesOnClose(true);
    }

    // The progress as the file holds it, read without taking a lock or writing anything (no -wal
    // or -shm is made): what a process holding the lock has not yet checkpointed is not seen.
    void showUnlocked(const SqlError& why) {
        sqlite3* raw = nullptr;
        const std::string uri = "file:" + uriPath(path_) + "?immutable=1";
        const int rc =
            sqlite3_open_v2(uri.c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOFOLLOW, nullptr);
        const Database reader(raw);
        bool shown = rc == SQLITE_OK;
        try {
            if (shown) {
                runOnce(reader.get(), "PRAGMA cell_size_check=ON");
                load(reader.get());
            }
        } catch (const SqlError&) {
            values_ = makeMemoryStore();
            shown = false;
        }
        Log::error("saved game '" + path_ + "' cannot be opened for writing now (" + why.what() + "); " +
                   (shown ? "showing its saved progress" : "playing on defaults") +
                   ", and saving again once it can be written");
        commitFailing_ = true;  // that was the one line
    }

    // The path as an SQLite URI's file name.
    static std::string uriPath(const std::string& path) {
        std::string out;
        for (const char c : path) {
            if (c == '%' || c == '?' || c == '#') {
                static const char* const kHex = "0123456789ABCDEF";
                out += '%';
                out += kHex[static_cast<unsigned char>(c) >> 4];
                out += kHex[c & 0xF];
            } else {
                out += c;
            }
        }
        return out;
    }

    void keepDamagedLog() {
        if (logKept_) return;
        const auto damage = walDamage(path_);
        if (!damage) return;
        const std::string kept = keepCopies(path_);
        logKept_ = true;
        Log::error("saved game '" + path_ + "': its write-ahead log is damaged (" + *damage + "); kept it as '" + kept +
                   "-wal' and went on from the commits before the damage");
    }

    void keepSideFilesOnClose(bool keep) {
        sqlite3_db_config(db(), SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, keep ? 1 : 0, nullptr);
    }

    // Catches damage that would otherwise show only when a page is read. integrity_check, not
    // quick_check: a key index that has lost a row passes the quick one, and every later save
    // would then fail. A saved game is a few hundred rows, so the full check costs little.
    void checkIntact() {
        const std::string check = runOnce(db(), "PRAGMA integrity_check");
        if (check != "ok") throw SqlError(SQLITE_CORRUPT, "integrity_check: " + check);
        // A file whose header asks for a newer writer reads well but takes no write: every
        // save would fail.
        if (sqlite3_db_readonly(db(), "main") == 1) {
            throw SqlError(SQLITE_FORMAT, "the file's format can be read but not written by this SQLite");
        }
    }

    // WAL with full sync: a kill at any moment loses at most the frame being committed. Switching
    // rewrites the file's header.
    void useWriteAheadLog() {
        if (runOnce(db(), "PRAGMA journal_mode=WAL") != "wal")
            Log::warning("saved game '" + path_ + "': write-ahead log not available, using a rollback journal");
        runOnce(db(), "PRAGMA synchronous=FULL");
    }

    void prepareStatements() {
        const unsigned kept = SQLITE_PREPARE_PERSISTENT;
        begin_ = prepare(db(), "BEGIN IMMEDIATE", kept);
        commit_ = prepare(db(), "COMMIT", kept);
        rollback_ = prepare(db(), "ROLLBACK", kept);
        upsert_ = prepare(db(), kUpsert, kept);
    }

    void load(sqlite3* from) { load(from, *values_); }

    static void load(sqlite3* from, PreferenceStore& into) {
        const Statement select = prepare(from, "SELECT key, type, value FROM prefs");
        int rc;
        while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) loadRow(select.get(), into);
        if (rc != SQLITE_DONE) throw sqlError(from, "load");
    }

    // Rows with a type tag this build does not know are left alone.
    static void loadRow(sqlite3_stmt* row, PreferenceStore& into) {
        const std::string key = columnText(row, 0);
        switch (static_cast<ValueType>(sqlite3_column_int(row, 1))) {
        case ValueType::Int: into.setInt(key, sqlite3_column_int(row, 2)); break;
        case ValueType::Float: into.setFloat(key, std::bit_cast<float>(sqlite3_column_int(row, 2))); break;
        case ValueType::String: into.setString(key, columnText(row, 2)); break;
        }
    }

    void markWritten(const std::string& key, ValueType type) {
        pending_[key] = type;
        frameWrote_ = true;
    }

    // One transaction for everything pending. On failure the writes stay pending (and visible)
    // and go out with the next commit; the player is not bothered, the log gets one line.
    void commit() {
        frameWrote_ = false;
        if (pending_.empty()) return;
        try {
            if (!connected_) {
                disconnect();
                connect(kBusyTimeoutMs);
                // Read through once, as at start, before the journal mode rewrites the header:
                // a file that cannot be read (out of memory) is left exactly as it was.
                load(db(), *makeMemoryStore());
                finishConnecting();
            }
            runPrepared(db(), begin_.get(), "begin");
            for (const auto& [key, type] : pending_) writeRow(key, type);
            runPrepared(db(), commit_.get(), "commit");
            pending_.clear();
            commitFailing_ = false;
        } catch (const SqlError& error) {
            if (connected_) {
                rollback();
            } else {
                disconnect();  // half connected: the next commit starts over
            }
            if (!commitFailing_) Log::error("could not save the game to '" + path_ + "' (" + error.what() + ")");
            commitFailing_ = true;
        }
    }

    void rollback() {
        if (sqlite3_get_autocommit(db())) return;  // SQLite already rolled back, or never began
        sqlite3_step(rollback_.get());
        sqlite3_reset(rollback_.get());
    }

    void writeRow(const std::string& key, ValueType type) {
        sqlite3_stmt* upsert = upsert_.get();
        checkBind(db(), sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC));
        checkBind(db(), sqlite3_bind_int(upsert, 2, static_cast<int>(type)));
        checkBind(db(), bindValue(upsert, key, type));
        runPrepared(db(), upsert, "write");
    }

    int bindValue(sqlite3_stmt* upsert, const std::string& key, ValueType type) const {
        switch (type) {
        case ValueType::Int: return sqlite3_bind_int(upsert, 3, values_->getInt(key));
        case ValueType::Float: return sqlite3_bind_int(upsert, 3, std::bit_cast<int32_t>(values_->getFloat(key)));
        case ValueType::String: {
            const std::string text = values_->getString(key);
            return sqlite3_bind_text(upsert, 3, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
        }
        }
        return SQLITE_MISUSE;
    }

    std::string path_;
    std::unique_ptr<PreferenceStore> values_;   // every value, loaded at open; reads never touch the file
    std::map<std::string, ValueType> pending_;  // keys written since the last successful commit
    bool frameWrote_ = false;
    bool commitFailing_ = false;  // log a failing disk once, not every frame
    bool logKept_ = false;        // a damaged -wal is copied once, not at every try
    bool connected_ = false;      // the file open for writing; else each commit tries to reach it
    Database db_;                 // declared before the statements, so it is closed after them
    Statement begin_, commit_, rollback_, upsert_;
};

// mkdir -p for the folders above `path`, owner-only for those it creates.
void createParentFolders(const std::string& path) {
    for (auto slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        const std::string folder = path.substr(0, slash);
        if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST)
            throw osError("cannot create folder '" + folder + "'");
    }
}

bool isLink(const std::string& path) {
    struct stat info;
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// A symbolic link in the saved game's place is never followed: the game would add its table to
// whatever database it points at, or write its log wherever. The link itself is moved aside (what
// it points at is left alone) and the game starts a saved game of its own there.
void setAsideLinks(const std::string& path) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        const std::string file = path + suffix;
        if (!isLink(file)) continue;
        std::error_code unreadable;
        const std::string target = std::filesystem::read_symlink(file, unreadable).string();
        const std::string kept = unusedName(file + ".link-" + std::to_string(std::time(nullptr)));
        if (::rename(file.c_str(), kept.c_str()) != 0) throw osError("cannot move the link '" + file + "'");
        Log::error("saved game '" + file + "' is a symbolic link (to '" + target +
                   "'): not followed; kept the link as '" + kept + "'");
    }
}

// Creating the file ourselves makes it 0600 whatever SQLite's default mode, and one found wider
// is narrowed; its -wal and -shm files copy that mode, and ones found wider are narrowed too.
void createOwnerOnlyFiles(const std::string& path) {
    const int fd = openOwnerOnlyFile(path, O_RDWR);
    if (fd < 0) throw osError("cannot create '" + path + "'");
    ::close(fd);
    for (const char* side : {"-wal", "-shm"}) {
        const int sideFd = ::open((path + side).c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        struct stat info {};
        if (sideFd >= 0 && ::fstat(sideFd, &info) == 0 && (info.st_mode & 077) != 0) ::fchmod(sideFd, 0600);
        if (sideFd >= 0) ::close(sideFd);
    }
}

std::unique_ptr<PreferenceStore> openDatabase(const std::string& path) {
    createParentFolders(path);
    setAsideLinks(path);
    createOwnerOnlyFiles(path);
    return std::make_unique<SqliteStore>(path);
}

void moveFile(const std::string& from, const std::string& to) {
    if (::rename(from.c_str(), to.c_str()) != 0 && errno != ENOENT)
        throw osError("cannot move '" + from + "' to '" + to + "'");
}

// Moves the damaged file and its side files (named the way SQLite expects, so the copy opens
// as it was) out of the way; returns the new name of the file.
std::string setAside(const std::string& path) {
    const std::string kept = unusedName(path + ".corrupt-" + std::to_string(std::time(nullptr)));
    // A stale -wal left beside a fresh database would be replayed into it, so those go first.
    for (const char* side : {"-wal", "-shm"}) moveFile(path + side, kept + side);
    moveFile(path, kept);
    return kept;
}

std::unique_ptr<PreferenceStore> openOrSetAside(const std::string& path) {
    try {
        return openDatabase(path);
    } catch (const SqlError& error) {
        if (!error.damaged()) throw;
        std::string kept;
        try {
            kept = setAside(path);
        } catch (const SqlError& moveError) {
            throw SqlError(SQLITE_CANTOPEN, std::string(error.what()) + "; " + moveError.what());
        }
        Log::error("saved game '" + path + "' is damaged (" + error.what() + "); kept it as '" + kept +
                   "' and started on defaults");
        return openDatabase(path);
    }
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    const passwd* user = ::getpwuid(::getuid());
    return user && user->pw_dir ? user->pw_dir : "";
}

}  // namespace

std::unique_ptr<PreferenceStore> openSqliteStore(const std::string& path) {
    try {
        return openOrSetAside(path);
    } catch (const std::exception& error) {
        Log::error("saved game '" + path + "' cannot be opened (" + error.what() +
                   "); playing on defaults, nothing will be saved");
        return makeMemoryStore();
    }
}

std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is invalid by the base-directory rules: it would follow the cwd.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return std::string(dataHome) + "/stuntgame";
    return homeFolder() + "/.local/share/stuntgame";
}

}  // namespace rt
