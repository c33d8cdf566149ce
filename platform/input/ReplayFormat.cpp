/*
 * Turns a run of per-frame input into a compact byte string and back. The writer drops states
 * equal to the last ones stored and frames left with nothing; a record is the distance from the
 * previous record's frame, a bit set of the parts that follow, then those parts. The reader keeps
 * the same memory of last positions, so records decode only in order from the first. A file is
 * read once in full to check it, and its records are decoded again frame by frame in playback.
 * Field order and width must change on both sides together.
 */
#include "platform/input/ReplayFormat.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/core/Crc32.h"

namespace rt {
namespace {

constexpr char kMagic[4] = {'S', 'G', 'R', 'P'};
constexpr size_t kMaxSceneName = 256;
constexpr size_t kMaxStateText = size_t{16} * 1024;
constexpr float kMinFrameSeconds = 1e-4f, kMaxFrameSeconds = 1.0f;
// About 19 hours at 60 frames a second: far longer than any attempt, and short enough that
// playing a file to its end (a few bytes can claim any number of idle frames) ends.
constexpr uint64_t kMaxFrames = uint64_t{1} << 22;
// Phones track ten; a replay naming more fingers than this is not one the game wrote.
constexpr size_t kMaxFingers = 64;

// Which parts of the input a frame record carries, in the order they follow it. A record with
// none is the end of the input.
enum ChangeBit : uint32_t {
    kHorizontal = 1u << 0,
    kVertical = 1u << 1,
    kKeys = 1u << 2,
    kTouches = 1u << 3,
    kAcceleration = 1u << 4,
    kOrientation = 1u << 5,
    kMousePosition = 1u << 6,
    kMouseButtons = 1u << 7,
    kMouseScroll = 1u << 8,
};
// The nine bits above, 0x1FF. A record with a higher bit set is refused, because the reader could
// not tell how many bytes that part takes; a new part needs this widened too.
constexpr uint32_t kAllChanges = (1u << 9) - 1;

struct AxisBit {
    const char* name;
    uint32_t bit;
};
// The table's order is the order of axis values in a record, since writer and reader both walk it.
// Axes under other names are not recorded.
constexpr std::array<AxisBit, 2> kAxes{{{"Horizontal", kHorizontal}, {"Vertical", kVertical}}};

// How a position is stored: as the same finger's (or the pointer's) last one, as whole pixels
// in two varints, or as two floats.
enum class PositionForm : uint8_t { Same, WholePixels, Exact };
// Both counts rest on the last enumerator: a value appended to either enum is refused by the
// reader until its count names the new last one.
constexpr uint8_t kPhaseCount = static_cast<uint8_t>(TouchPhase::Canceled) + 1;
constexpr uint8_t kOrientationCount = static_cast<uint8_t>(ScreenOrientation::LandscapeRight) + 1;

// Floats compare by their bits: -0 and 0 are different news, as the world may tell them apart.
bool sameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool sameBits(Vec2 a, Vec2 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y); }
bool sameBits(Vec3 a, Vec3 b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }
bool sameBits(unsigned a, unsigned b) { return a == b; }
bool sameBits(ScreenOrientation a, ScreenOrientation b) { return a == b; }

// `now` when it differs from `last`, which then follows it.
template <class T>
std::optional<T> ifChanged(std::optional<T>& last, const std::optional<T>& now) {
    // The first value passes whatever it is, because `last` is still empty; after that only a
    // change does.
    if (!now || (last && sameBits(*last, *now))) return std::nullopt;
    last = now;
    return now;
}

// Moves the sign to the lowest bit so that small negatives stay short as varints: 0, -1, 1, -2
// become 0, 1, 2, 3. For -2, the shift gives -4, and XOR with all ones gives 3.
uint64_t zigzag(int64_t v) { return (static_cast<uint64_t>(v) << 1) ^ static_cast<uint64_t>(v >> 63); }
// Undoes zigzag: for 3, the half is 1 and the low bit gives -1, and 1 ^ -1 is -2.
int64_t unzigzag(uint64_t v) { return static_cast<int64_t>(v >> 1) ^ -static_cast<int64_t>(v & 1); }

// Whole and small enough that the float comes back bit for bit from an int (so not -0).
bool isWhole(float f) {
    // Must come before the cast below, which is undefined for NaN, infinities and values outside
    // int32_t. The bound is 2^24, up to which a float holds every whole number.
    if (!std::isfinite(f) || std::fabs(f) >= 16777216.0f) return false;
    return sameBits(static_cast<float>(static_cast<int32_t>(f)), f);
}

// Picks the shortest form that loses nothing. Same costs no bytes beyond the form itself; (3, 4)
// takes two bytes as whole pixels, while (3, 4.5) needs eight, because one fractional coordinate
// makes both go as floats.
PositionForm formOf(Vec2 position, const Vec2* last) {
    if (last && sameBits(*last, position)) return PositionForm::Same;
    return isWhole(position.x) && isWhole(position.y) ? PositionForm::WholePixels : PositionForm::Exact;
}

class ByteWriter {
public:
    explicit ByteWriter(std::string& out) : out_(out) {}

    void varint(uint64_t v) {
        // Seven bits a byte, lowest first, with the high bit saying that more follow: 300 becomes
        // 0xAC 0x02. Zero still takes one byte.
        for (; v >= 0x80; v >>= 7) out_.push_back(static_cast<char>((v & 0x7F) | 0x80));
        out_.push_back(static_cast<char>(v));
    }
    void word(uint32_t bits) {
        // Shifting puts the lowest byte first whatever the machine's own byte order, so files move
        // between devices.
        for (int i = 0; i < 4; ++i) out_.push_back(static_cast<char>(bits >> (8 * i)));
    }
    void number(float f) { word(std::bit_cast<uint32_t>(f)); }
    void text(const std::string& s) {
        varint(s.size());
        out_ += s;
    }
    void position(PositionForm form, Vec2 p) {
        // For Same nothing is written: the form alone tells the reader. The casts below are exact
        // only for a form that came from formOf.
        if (form == PositionForm::WholePixels) {
            varint(zigzag(static_cast<int32_t>(p.x)));
            varint(zigzag(static_cast<int32_t>(p.y)));
        } else if (form == PositionForm::Exact) {
            number(p.x);
            number(p.y);
        }
    }

private:
    std::string& out_;
};

// Expects what newsIn returned; on a raw report, states that merely repeat would set their bits
// every frame.
uint32_t changesIn(const InputReport& news) {
    uint32_t changes = 0;
    for (const AxisBit& axis : kAxes) {
        if (news.axes.count(axis.name)) changes |= axis.bit;
    }
    if (!news.keys.empty()) changes |= kKeys;
    if (!news.touches.empty()) changes |= kTouches;
    if (news.acceleration) changes |= kAcceleration;
    if (news.orientation) changes |= kOrientation;
    if (news.mousePosition) changes |= kMousePosition;
    if (news.mouseButtons) changes |= kMouseButtons;
    if (news.mouseScroll != 0.0f) changes |= kMouseScroll;
    return changes;
}

// What is wrong with the bytes, and where.
struct Damage {
    // Where the value in question starts, except for a truncated file, where it is the size of the
    // bytes. Damage is thrown from deep inside the reader and caught in readReplay and
    // ReplayFrames::next.
    size_t at;
    std::string problem;
    std::string detail;
};

// Reads a whole file, or (from `at`) the records of one it has read before.
class ReplayReader {
public:
    // With room for the fingers and the longest position text, so that playing allocates nothing.
    explicit ReplayReader(const std::string& bytes, size_t at = 0) : bytes_(bytes), at_(at) {
        constexpr size_t kLongestWhat = 64;
        fingerPositions_.reserve(kMaxFingers);
        what_.reserve(kLongestWhat);
    }

    // Every record is read and checked, then dropped: the player decodes them again as it plays,
    // so that reading a file costs no more memory than its bytes.
    Replay read() {
        Replay replay;
        readMark();
        readHeader(replay.header);
        const size_t recordsAt = at_;
        // One frame serves the whole loop, so its lists are refilled rather than allocated anew
        // for each record.
        for (ReplayFrame frame; nextFrame(frame);) {
        }
        // The slice includes the end record, which is how playback later finds the end without a
        // header or a count.
        replay.records = bytes_.substr(recordsAt, at_ - recordsAt);
        replay.frameCount = frameCount_;
        readChecksum();
        return replay;
    }

    // The next record's frame into `frame`; false at the end of the input.
    bool nextFrame(ReplayFrame& frame) {
        // Gaps count from lastIndex_, which starts at -1, so even frame 0 has a gap of 1. Changes
        // at frames 0 and 5 with an end at 10 are stored as gaps 1, 5 and 5.
        const size_t gapAt = at_;
        const uint64_t gap = upTo(kMaxFrames, "frame gap");
        if (gap == 0) bad(gapAt, "frame gap 0");
        const int64_t index = lastIndex_ + static_cast<int64_t>(gap);
        if (static_cast<uint64_t>(index) > kMaxFrames) {
            bad(gapAt, "frame " + std::to_string(index) + " (a replay covers at most " + std::to_string(kMaxFrames) +
                           " frames)");
        }
        const size_t changesAt = at_;
        const uint64_t changes = varint("change bits");
        if (changes & ~static_cast<uint64_t>(kAllChanges))
            bad(changesAt, "unknown change bits " + std::to_string(changes));
        // The end record's index is one past the last frame, so idle frames after the last change
        // survive: an end at 10 means ten frames.
        if (changes == 0) {
            frameCount_ = static_cast<uint64_t>(index);
            return false;
        }
        lastIndex_ = index;
        frame.index = static_cast<uint64_t>(index);
        readNews(static_cast<uint32_t>(changes), frame.input);
        return true;
    }

private:
    [[noreturn]] void bad(size_t at, const std::string& what) const { throw Damage{at, "bad value", what}; }

    void need(size_t count, const char* inside) const {
        // at_ never passes the size, so the subtraction cannot wrap, whereas at_ + count could for
        // a huge count taken from the file.
        if (bytes_.size() - at_ < count)
            throw Damage{bytes_.size(), "truncated", std::string("the file ends inside ") + inside};
    }
    uint8_t byte(const char* inside) {
        need(1, inside);
        return static_cast<uint8_t>(bytes_[at_++]);
    }
    uint64_t varint(const char* inside) {
        const size_t start = at_;
        uint64_t value = 0;
        for (int shift = 0;; shift += 7) {
            const uint8_t b = byte(inside);
            // At shift 63 only one bit of the value is left. A tenth byte above 1 either overflows
            // or asks for an eleventh, so this check also ends the loop.
            if (shift == 63 && b > 1) throw Damage{start, "bad varint", std::string("more than 64 bits in ") + inside};
            value |= static_cast<uint64_t>(b & 0x7F) << shift;
            if (!(b & 0x80)) return value;
        }
    }
    uint64_t upTo(uint64_t max, const char* what) {
        const size_t start = at_;
        const uint64_t value = varint(what);
        if (value > max)
            bad(start, std::string(what) + " " + std::to_string(value) + " (at most " + std::to_string(max) + ")");
        return value;
    }
    int32_t signedInt(const char* what) {
        const size_t start = at_;
        const int64_t value = unzigzag(varint(what));
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) {
            bad(start, std::string(what) + " " + std::to_string(value) + " is out of range");
        }
        return static_cast<int32_t>(value);
    }
    uint32_t word(const char* inside) {
        need(4, inside);
        uint32_t bits = 0;
        for (int i = 0; i < 4; ++i) bits |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_++])) << (8 * i);
        return bits;
    }
    float number(const char* what) {
        const size_t start = at_;
        const float f = std::bit_cast<float>(word(what));
        // The writer stores floats as they come, so a recorded NaN or infinity makes the whole
        // file fail to read here.
        if (!std::isfinite(f)) bad(start, std::string(what) + " is not a finite number");
        return f;
    }
    std::string text(size_t maxLength, const char* what) {
        // The length is checked against the cap and then against the bytes left before anything is
        // copied, so a false length cannot cause a large allocation.
        const size_t length = upTo(maxLength, what);
        need(length, what);
        std::string s = bytes_.substr(at_, length);
        at_ += length;
        return s;
    }
    // A count of items that take at least a byte each: no more than the bytes left.
    size_t count(const char* what) {
        const size_t start = at_;
        const uint64_t n = varint(what);
        // An empty list sets no change bit, so the writer never stores a zero count.
        if (n == 0) bad(start, std::string(what) + " 0");
        need(n, what);
        return n;
    }
    // The position of `owner` ("finger 3", "the pointer") in the form its event's head gave.
    Vec2 position(uint64_t form, const std::optional<Vec2>& last, size_t headAt, const std::string& owner) {
        const std::string& what = what_.assign("the position of ").append(owner);
        switch (static_cast<PositionForm>(form)) {
        case PositionForm::Same:
            // A finger or pointer has to be placed in full once before Same can refer back to it.
            if (!last) bad(headAt, owner + " at its last position, but it had none");
            return *last;
        case PositionForm::WholePixels: {
            const float x = static_cast<float>(signedInt(what.c_str()));
            return {x, static_cast<float>(signedInt(what.c_str()))};
        }
        case PositionForm::Exact: {
            const float x = number(what.c_str());
            return {x, number(what.c_str())};
        }
        }
        // A touch head has two bits for the form, so the value 3 can arrive and lands here; the
        // pointer's form was already limited to 2.
        bad(headAt, "position form " + std::to_string(form) + " of " + owner);
    }

    void readMark() {
        if (bytes_.size() < sizeof kMagic || std::memcmp(bytes_.data(), kMagic, sizeof kMagic) != 0) {
            throw Damage{0, "not a replay", "no \"SGRP\" mark"};
        }
        at_ = sizeof kMagic;
        const size_t versionAt = at_;
        const uint64_t version = varint("the version");
        // Versions from 1 up to kReplayVersion all go on to the same reading code, so a layout
        // that older files do not share must be told apart by this number.
        if (version > kReplayVersion) {
            throw Damage{versionAt, "newer version",
                         "version " + std::to_string(version) + ", this build reads " + std::to_string(kReplayVersion)};
        }
        if (version == 0) bad(versionAt, "version 0");
    }

    void readHeader(ReplayHeader& header) {
        const size_t sceneAt = at_;
        header.scene = text(kMaxSceneName, "the scene name");
        if (header.scene.empty()) bad(sceneAt, "an empty scene name");
        header.seed = varint("the seed");
        const size_t frameAt = at_;
        header.frameSeconds = number("the frame time");
        if (!(header.frameSeconds >= kMinFrameSeconds && header.frameSeconds <= kMaxFrameSeconds)) {
            bad(frameAt, "frame time " + std::to_string(header.frameSeconds) + " s");
        }
        const size_t stateAt = at_;
        // With exceptions off, text that does not parse yields a discarded value, which is not an
        // object either, so the one check below catches both cases.
        header.crossSceneState = nlohmann::json::parse(text(kMaxStateText, "the cross-scene state"), nullptr, false);
        if (!header.crossSceneState.is_object()) bad(stateAt, "cross-scene state that is not a JSON object");
    }

    // Into `news`, emptied first (a frame read into again keeps its lists' room).
    void readNews(uint32_t changes, InputReport& news) {
        news.clear();
        // No part stores its own offset: each begins where the one before it ended, so these steps
        // must keep the order in which addFrame writes.
        for (const AxisBit& axis : kAxes) {
            if (changes & axis.bit) news.axes[axis.name] = number("an axis value");
        }
        if (changes & kKeys) readKeys(news);
        if (changes & kTouches) readTouches(news);
        if (changes & kAcceleration) {
            // Arguments in parentheses may be evaluated in any order, so x and y are read first
            // and the call is left with a single read.
            const float x = number("the acceleration"), y = number("the acceleration");
            news.acceleration = Vec3(x, y, number("the acceleration"));
        }
        if (changes & kOrientation)
            news.orientation = static_cast<ScreenOrientation>(upTo(kOrientationCount - 1, "orientation"));
        if (changes & kMousePosition) {
            const size_t headAt = at_;
            // All three forms are accepted here, though addFrame uses only the last two for the
            // pointer.
            mousePosition_ = position(upTo(2, "pointer position form"), mousePosition_, headAt, "the pointer");
            news.mousePosition = mousePosition_;
        }
        if (changes & kMouseButtons) news.mouseButtons = static_cast<unsigned>(upTo(0xFFFFFFFFu, "mouse buttons"));
        if (changes & kMouseScroll) news.mouseScroll = number("the scroll");
    }

    void readKeys(InputReport& news) {
        for (size_t n = count("key count"); n > 0; --n) {
            // The key code is doubled and the low bit says down: A, code 1, is 3 going down and 2
            // going up. The limit is the last key going down, so the cast yields a listed key.
            // Reordering KeyCode would change what stored replays press.
            const uint64_t key = upTo(kKeyCodeCount * 2 - 1, "key event");
            news.keys.push_back({static_cast<KeyCode>(key >> 1), (key & 1) != 0});
        }
    }

    void readTouches(InputReport& news) {
        for (size_t n = count("touch count"); n > 0; --n) {
            const size_t headAt = at_;
            // Phase in bits 0 to 2, position form in bits 3 and 4, the zigzagged finger id above.
            // Finger 1 moved to whole pixels is 2 << 5 | 1 << 3 | 1 = 73, a single byte.
            const uint64_t head = varint("a touch event");
            const int64_t finger = unzigzag(head >> 5);
            if (finger < std::numeric_limits<int>::min() || finger > std::numeric_limits<int>::max()) {
                bad(headAt, "finger " + std::to_string(finger));
            }
            const uint64_t phase = head & 7;
            if (phase >= kPhaseCount) bad(headAt, "touch phase " + std::to_string(phase));
            auto known = std::find_if(fingerPositions_.begin(), fingerPositions_.end(),
                                      [&](const auto& f) { return f.first == finger; });
            if (known == fingerPositions_.end()) {
                if (fingerPositions_.size() == kMaxFingers) {
                    bad(headAt,
                        "finger " + std::to_string(finger) + ": more than " + std::to_string(kMaxFingers) + " fingers");
                }
                // Fingers stay listed after they lift, as they do in the writer, so one that
                // returns may still refer to its old position. The cap therefore counts distinct
                // ids over the whole input, not fingers down at once.
                known = fingerPositions_.insert(fingerPositions_.end(), {static_cast<int>(finger), std::nullopt});
            }
            auto& last = known->second;
            last = position((head >> 3) & 3, last, headAt, "finger " + std::to_string(finger));
            news.touches.push_back({static_cast<int>(finger), static_cast<TouchPhase>(phase), *last});
        }
    }

    void readChecksum() {
        // Saved before word moves at_: the sum covers everything from the mark through the end
        // record, but not itself.
        const size_t checksumAt = at_;
        if (word("the checksum") != crc32(bytes_.data(), checksumAt))
            throw Damage{checksumAt, "bad checksum", "the file is damaged"};
        if (at_ != bytes_.size()) {
            throw Damage{at_, "stray bytes", std::to_string(bytes_.size() - at_) + " bytes after the checksum"};
        }
    }

    // Only a reference, so the bytes must outlive the reader.
    const std::string& bytes_;
    size_t at_;
    int64_t lastIndex_ = -1;
    uint64_t frameCount_ = 0;
    std::vector<std::pair<int, std::optional<Vec2>>> fingerPositions_;  // the fingers seen, first seen first
    std::optional<Vec2> mousePosition_;
    std::string what_;  // position's text, kept for its storage
};

}  // namespace

// Also updates what the writer remembers, so it must run once per report: a second call would find
// the states unchanged and drop them. Keys, touches and scroll are events and pass through even
// when they repeat.
InputReport ReplayWriter::newsIn(const InputReport& report) {
    InputReport news;
    news.keys = report.keys;
    news.touches = report.touches;
    news.mouseScroll = report.mouseScroll;
    for (const AxisBit& axis : kAxes) {
        const auto now = report.axes.find(axis.name);
        if (now == report.axes.end()) continue;
        const auto last = axes_.find(axis.name);
        if (last != axes_.end() && sameBits(last->second, now->second)) continue;
        axes_[axis.name] = news.axes[axis.name] = now->second;
    }
    news.acceleration = ifChanged(acceleration_, report.acceleration);
    news.orientation = ifChanged(orientation_, report.orientation);
    news.mousePosition = ifChanged(mousePosition_, report.mousePosition);
    news.mouseButtons = ifChanged(mouseButtons_, report.mouseButtons);
    return news;
}

// Indices must rise from call to call. A repeated one gives gap 0 and a step back wraps to a huge
// gap, and nextFrame refuses both.
void ReplayWriter::addFrame(uint64_t index, const InputReport& report) {
    const InputReport news = newsIn(report);
    const uint32_t changes = changesIn(news);
    // lastIndex_ stays put, so the next gap spans the idle frames: changes at 3 and 7 give a gap
    // of 4.
    if (changes == 0) return;
    ByteWriter out(records_);
    out.varint(static_cast<uint64_t>(static_cast<int64_t>(index) - lastIndex_));
    out.varint(changes);
    lastIndex_ = static_cast<int64_t>(index);
    for (const AxisBit& axis : kAxes) {
        if (changes & axis.bit) out.number(news.axes.at(axis.name));
    }
    if (changes & kKeys) {
        out.varint(news.keys.size());
        for (const KeyEvent& e : news.keys) out.varint((static_cast<uint64_t>(e.key) << 1) | (e.down ? 1 : 0));
    }
    if (changes & kTouches) {
        out.varint(news.touches.size());
        for (const TouchEvent& t : news.touches) {
            const auto last = fingerPositions_.find(t.fingerId);
            const PositionForm form = formOf(t.position, last == fingerPositions_.end() ? nullptr : &last->second);
            // Laid out as readTouches takes it apart. Finger ids from -2 to 1 keep the head in one
            // byte; others need more.
            out.varint((zigzag(t.fingerId) << 5) | (static_cast<uint64_t>(form) << 3) | static_cast<uint64_t>(t.phase));
            out.position(form, t.position);
            // Stored for each event, ended touches included, because the reader does the same; if
            // the two memories differed, Same would decode to the wrong place.
            fingerPositions_[t.fingerId] = t.position;
        }
    }
    if (changes & kAcceleration) {
        for (int i = 0; i < 3; ++i) out.number((*news.acceleration)[i]);
    }
    if (changes & kOrientation) out.varint(static_cast<uint64_t>(*news.orientation));
    if (changes & kMousePosition) {
        // A repeated position was dropped above, so the pointer is never at its last one here.
        const PositionForm form = formOf(*news.mousePosition, nullptr);
        out.varint(static_cast<uint64_t>(form));
        out.position(form, *news.mousePosition);
    }
    if (changes & kMouseButtons) out.varint(*news.mouseButtons);
    if (changes & kMouseScroll) out.number(news.mouseScroll);
}

// Leaves the recorded frames untouched, so more can be added afterwards. frameCount must be
// greater than the last recorded index, or the closing gap is one the reader refuses.
std::string ReplayWriter::finish(const ReplayHeader& header, uint64_t frameCount) const {
    // The length is given because kMagic has no terminating zero.
    std::string bytes(kMagic, sizeof kMagic);
    ByteWriter out(bytes);
    out.varint(kReplayVersion);
    out.text(header.scene);
    out.varint(header.seed);
    out.number(header.frameSeconds);
    out.text(header.crossSceneState.dump());
    bytes += records_;
    out.varint(static_cast<uint64_t>(static_cast<int64_t>(frameCount) - lastIndex_));
    out.varint(0);  // no changes: the end
    // The sum is computed before word appends it, so it covers all the bytes so far.
    out.word(crc32(bytes.data(), bytes.size()));
    return bytes;
}

struct ReplayFrames::Reading {
    // The reader refers to `records`, so that member must be declared, and thus built, first, and
    // a Reading must not be copied or moved. Owning the text lets playback outlast the Replay it
    // came from.
    explicit Reading(std::string bytes) : records(std::move(bytes)), reader(records) {}
    std::string records;
    ReplayReader reader;
};

// Records alone are enough: the reader starts at byte 0 with no positions remembered, just as it
// stood after the header.
ReplayFrames::ReplayFrames(const Replay& replay) : reading_(std::make_unique<Reading>(replay.records)) {}

// Defined here because the unique_ptr can delete a Reading only where its type is complete.
ReplayFrames::~ReplayFrames() = default;

bool ReplayFrames::next(ReplayFrame& frame) {
    try {
        // Once ended, the reader is not asked again: it stands past the end record, with nothing
        // left to decode.
        if (!ended_ && reading_->reader.nextFrame(frame)) return true;
    } catch (const Damage&) {  // not for records readReplay has read: it checked every byte
    }
    ended_ = true;
    return false;
}

std::optional<Replay> readReplay(const std::string& bytes, std::string* error) {
    try {
        return ReplayReader(bytes).read();
    } catch (const Damage& damage) {
        // Gives text such as "bad value at byte 20: frame gap 0". `error` may be null, and is left
        // alone when reading succeeds.
        if (error) *error = damage.problem + " at byte " + std::to_string(damage.at) + ": " + damage.detail;
        return std::nullopt;
    }
}

}  // namespace rt
