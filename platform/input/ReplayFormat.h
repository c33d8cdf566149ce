#pragma once
// The replay file: the input a world received, frame by frame, as changes only, behind a header
// that says how the recorded run started. Binary, because floats must come back bit for bit (a
// value rounded to text rides a different line) and varints keep a busy minute of riding to a
// few hundred bytes; the layout is in docs/replays.md.
//
//   "SGRP" version | scene seed frameSeconds crossSceneState | records... | end | CRC-32
//
// Reading checks every byte: a damaged or foreign file is refused with what is wrong and the
// byte offset where it was found, and nothing of it is used.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/input/InputSource.h"

namespace rt {

inline constexpr uint32_t kReplayVersion = 1;

struct ReplayHeader {
    std::string scene;                  // the scene the run starts in
    uint64_t seed = 1;                  // of the world's random source
    float frameSeconds = 1.0f / 60.0f;  // the time of every frame
    // Cross-scene fields by qualified name, as they stood before the first frame.
    nlohmann::json crossSceneState = nlohmann::json::object();
};

// The news of one frame's input, as Input received it from its sources.
struct ReplayFrame {
    uint64_t index;  // counted from 0
    InputReport input;
};

struct Replay {
    ReplayHeader header;
    std::string records;      // the frames with news as stored, read back by ReplayFrames
    uint64_t frameCount = 0;  // frames the recorded input covers
};

// A replay's frames with news, in rising order, decoded one at a time as they are asked for:
// a file holds millions of frames in a few bytes each, which decoded all at once would take
// a hundred times its size.
class ReplayFrames {
public:
    explicit ReplayFrames(const Replay& replay);
    ~ReplayFrames();
    // The next frame with news into `frame` (whose lists keep their room); false after the last.
    bool next(ReplayFrame& frame);

private:
    struct Reading;
    std::unique_ptr<Reading> reading_;
    bool ended_ = false;
};

// Builds a replay's bytes, one frame's input at a time, keeping only what changes: key and touch
// events as they came, values (axes, tilt, orientation, the pointer) when they differ from the
// last one written, since setting a value to what it is changes nothing in Input. Of the axes
// only the virtual ones are kept: Input reads no other axis a source sets.
class ReplayWriter {
public:
    // `index` above the last one added; a frame with no news leaves no trace.
    void addFrame(uint64_t index, const InputReport& report);
    // The whole file: header, the frames added so far, then the end after `frameCount` frames.
    std::string finish(const ReplayHeader& header, uint64_t frameCount) const;

private:
    // `report` without the values it repeats.
    InputReport newsIn(const InputReport& report);

    std::string records_;
    int64_t lastIndex_ = -1;
    // The last value written of each kind; empty until the first.
    std::map<int, Vec2> fingerPositions_;
    std::map<std::string, float> axes_;
    std::optional<Vec3> acceleration_;
    std::optional<ScreenOrientation> orientation_;
    std::optional<Vec2> mousePosition_;
    std::optional<unsigned> mouseButtons_;
};

// The replay in `bytes`; nothing, with one line saying what is wrong at which byte, when they
// are not a whole, undamaged replay of this version.
std::optional<Replay> readReplay(const std::string& bytes, std::string* error);

}  // namespace rt
