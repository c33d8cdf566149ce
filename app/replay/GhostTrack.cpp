/*
 * Packs a recorded ride into bytes, unpacks it again, and tells where a part stood at a given
 * moment. encode() and decode() mirror each other field by field, with every number outside the
 * JSON header written as a four-byte little-endian word, so a change to one needs the same change
 * to the other. decode() checks the checksum and version first, then the header, then that the
 * sample count matches the bytes left, and only then reads poses. The first check that fails ends
 * the read with a reason and no track.
 */
#include "app/replay/GhostTrack.h"

#include <cmath>
#include <cstring>

#include <nlohmann/json.hpp>

#include "platform/core/Crc32.h"

namespace replay {
namespace {

constexpr char kMagic[4] = {'S', 'G', 'G', 'H'};
// decode() refuses any other number, so a change to the byte layout needs a new one here.
constexpr uint32_t kVersion = 1;
// Three for the position and four for the rotation; decode() sizes a sample by it, so it must
// match what encode() writes per pose.
constexpr size_t kFloatsPerPose = 7;

// Lowest byte first whatever the machine's own order: 1 becomes the bytes 01 00 00 00.
void putWord(std::string& out, uint32_t w) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((w >> (8 * i)) & 0xFF));
}

void putFloat(std::string& out, float f) {
    uint32_t w;
    std::memcpy(&w, &f, 4);
    putWord(out, w);
}

nlohmann::json vec(const rt::Vec3& v) { return {v.x, v.y, v.z}; }

// A missing element or a wrong type throws a JSON exception, which decode() turns into a refusal.
rt::Vec3 vecFrom(const nlohmann::json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>()}; }

// Reads the file front to back; every read checks that the bytes are there.
class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    // Written as a subtraction so that a huge `n` cannot wrap the sum. It holds while at_ is not
    // past the end, so callers ask here before they use word(), real() or text().
    bool has(size_t n) const { return bytes_.size() - at_ >= n; }
    uint32_t word() {
        uint32_t w = 0;
        // Through uint8_t first: where char is signed, a byte of 0x80 or more would otherwise
        // spread its sign over the higher bits.
        for (int i = 0; i < 4; ++i) w |= static_cast<uint32_t>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += 4;
        return w;
    }
    float real() {
        const uint32_t w = word();
        float f;
        std::memcpy(&f, &w, 4);
        return f;
    }
    std::string text(size_t n) {
        std::string s = bytes_.substr(at_, n);
        at_ += n;
        return s;
    }
    size_t at() const { return at_; }

private:
    const std::string& bytes_;
    size_t at_ = 0;
};

std::optional<GhostTrack> refuse(std::string* error, const std::string& why) {
    if (error) *error = why;
    return std::nullopt;
}

}  // namespace

// `part` must be an index into `parts`. A time of 0.12 s lies at 2.4 periods, so the result is
// sample 2 moved 0.4 of the way to sample 3. Times before 0 give the first sample; past the end
// both neighbours are the last one and the blend is 0.
GhostPose GhostTrack::poseAt(size_t part, double t) const {
    if (samples.empty()) return {};
    const double at = std::max(0.0, t / kPeriod);
    const size_t before = std::min(static_cast<size_t>(at), samples.size() - 1);
    const size_t after = std::min(before + 1, samples.size() - 1);
    const float blend = before == after ? 0.0f : static_cast<float>(at - static_cast<double>(before));
    const GhostPose& a = samples[before][part];
    const GhostPose& b = samples[after][part];
    return {a.position + (b.position - a.position) * blend, rt::slerp(a.rotation, b.rotation, blend)};
}

std::string GhostTrack::encode() const {
    nlohmann::json header{
        {"attempt", attempt}, {"seconds", seconds}, {"period", kPeriod}, {"parts", nlohmann::json::array()}};
    for (const GhostPart& p : parts) {
        header["parts"].push_back(
            {{"path", p.path}, {"shape", rt::meshShapeName(p.shape)}, {"size", vec(p.size)}, {"scale", vec(p.scale)}});
    }
    const std::string headerText = header.dump();
    std::string out(kMagic, 4);
    putWord(out, kVersion);
    putWord(out, static_cast<uint32_t>(headerText.size()));
    out += headerText;
    putWord(out, static_cast<uint32_t>(samples.size()));
    for (const auto& sample : samples) {
        for (const GhostPose& pose : sample) {
            for (float f : {pose.position.x, pose.position.y, pose.position.z, pose.rotation.w, pose.rotation.x,
                            pose.rotation.y, pose.rotation.z}) {
                putFloat(out, f);
            }
        }
    }
    // Covers all bytes before it, so it has to be appended last.
    putWord(out, rt::crc32(out.data(), out.size()));
    return out;
}

std::optional<GhostTrack> GhostTrack::decode(const std::string& bytes, std::string* error) {
    Reader in(bytes);
    // 12 bytes are the magic, the version and the header size; having them also keeps the `size()
    // - 4` below from wrapping.
    if (!in.has(12) || bytes.compare(0, 4, kMagic, 4) != 0) return refuse(error, "not a ghost file");
    if (rt::crc32(bytes.data(), bytes.size() - 4) != Reader(bytes.substr(bytes.size() - 4)).word()) {
        return refuse(error, "bad checksum: the file is damaged");
    }
    in.text(4);
    if (const uint32_t version = in.word(); version != kVersion) {
        return refuse(error, "version " + std::to_string(version) + ", this build reads " + std::to_string(kVersion));
    }
    const uint64_t headerSize = in.word();  // 64 bits: the sum below must not wrap
    // The 8 bytes after the header are the sample count and the checksum, so the count can be read
    // and the subtractions below stay at zero or above.
    if (!in.has(headerSize + 8)) return refuse(error, "truncated header");
    GhostTrack track;
    try {
        const auto header = nlohmann::json::parse(in.text(headerSize));
        track.attempt = header.at("attempt").get<std::string>();
        track.seconds = header.at("seconds").get<double>();
        // Exact comparison works because a float survives the trip through JSON unchanged.
        if (header.at("period").get<float>() != kPeriod) return refuse(error, "another sample period");
        for (const auto& p : header.at("parts")) {
            GhostPart part{p.at("path").get<std::string>(), rt::MeshShape::Box, vecFrom(p.at("size")),
                           vecFrom(p.at("scale"))};
            if (!rt::readMeshShape(p.at("shape").get<std::string>(), part.shape)) {
                return refuse(error, "unknown part shape");
            }
            track.parts.push_back(std::move(part));
        }
    } catch (const nlohmann::json::exception& bad) {
        return refuse(error, std::string("bad header: ") + bad.what());
    }
    // A ghost of no parts would hold any number of empty samples in no bytes at all.
    if (track.parts.empty()) return refuse(error, "a ghost of no parts");
    const uint64_t count = in.word();
    const uint64_t sampleBytes = track.parts.size() * kFloatsPerPose * 4;
    // Compared before anything is allocated, so a wrong count cannot ask for more memory than the
    // file backs up. With two parts a sample takes 56 bytes, so 168 bytes before the checksum need
    // a count of exactly 3.
    if ((bytes.size() - in.at() - 4) / sampleBytes != count || (bytes.size() - in.at() - 4) % sampleBytes != 0) {
        return refuse(error, "the samples do not fill the file");
    }
    track.samples.assign(count, std::vector<GhostPose>(track.parts.size()));
    for (auto& sample : track.samples) {
        for (GhostPose& pose : sample) {
            // Braces evaluate left to right, which keeps the reads in file order. Plain call
            // arguments have no such order, so the rotation goes through named values first.
            pose.position = {in.real(), in.real(), in.real()};
            const float w = in.real(), x = in.real(), y = in.real(), z = in.real();
            pose.rotation = rt::Quat(w, x, y, z);
            // One infinity or NaN among the seven makes the whole sum non-finite, so a single test
            // covers them.
            if (!std::isfinite(pose.position.x + pose.position.y + pose.position.z + w + x + y + z)) {
                return refuse(error, "a pose is not a number");
            }
        }
    }
    return track;
}

}  // namespace replay
