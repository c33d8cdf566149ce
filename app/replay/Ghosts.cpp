/*
 * Records the player's vehicle during an attempt and moves a ghost of the best earlier finish
 * along with it. On each render() the recorder runs first, then the rider, and each starts afresh
 * when the world's scene load count changes. Both measure time from the first frame they see after
 * that load, which keeps recording and playback on the same clock. They meet only through the
 * ghost file: the recorder writes it when a finish beats the stored time, and the rider reads it
 * once per load, so a new best shows from the next load on.
 */
#include "app/replay/Ghosts.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "app/replay/ReplaySession.h"
#include "platform/core/Log.h"
#include "platform/core/OwnerOnlyFiles.h"
#include "platform/core/World.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/Renderer.h"

namespace replay {
namespace {

constexpr const char* kGhostMaterial = "materials/ghost/Ghost";

// The vehicle's root: the topmost of the "Player"-tagged objects around the first one found.
rt::SceneObject* playerRoot(rt::World& world) {
    rt::SceneObject* o = world.findWithTag("Player");
    while (o && o->parent() && o->parent()->compareTag("Player")) o = o->parent();
    return o;
}

// Climbs from the part to the root, putting each name in front: a Wheel under Body under the root
// gives "Body/Wheel", and the root itself gives "".
std::string pathBelow(const rt::SceneObject& root, const rt::SceneObject& part) {
    std::string path;
    for (const rt::SceneObject* o = &part; o && o != &root; o = o->parent()) {
        path = path.empty() ? o->name() : o->name() + "/" + path;
    }
    return path;
}

// The reverse of pathBelow(): an empty path yields no names and so returns the root, and a name
// with no matching child ends the search with null.
rt::SceneObject* findBelow(rt::SceneObject& root, const std::string& path) {
    rt::SceneObject* at = &root;
    std::istringstream names(path);
    for (std::string name; at && std::getline(names, name, '/');) {
        rt::SceneObject* next = nullptr;
        for (rt::Transform* child : at->transform().children()) {
            if (child->object().name() == name) {
                next = &child->object();
                break;
            }
        }
        at = next;
    }
    return at;
}

// Parents come before children, and an inactive object hides its whole subtree. The visiting order
// becomes the order of the track's parts, which the sample indices rely on.
void eachDrawnPart(rt::SceneObject& o, const std::function<void(rt::SceneObject&)>& visit) {
    if (!o.activeInHierarchy()) return;
    if (o.getComponent<rt::MeshFilter>() && o.getComponent<rt::Renderer>()) visit(o);
    for (rt::Transform* child : o.transform().children()) eachDrawnPart(child->object(), visit);
}

}  // namespace

// Holds the header state as well as the scene, so one scene played under different states keeps
// separate ghosts.
std::string attemptKey(const rt::World& world) { return world.sceneName() + " " + headerState().dump(); }

// The name is only a hash and two attempts could share it, so readers also compare the attempt
// stored inside the file.
std::string ghostFile(const rt::World& world, const std::string& attempt) {
    std::ostringstream name;
    name << std::hex << std::hash<std::string>{}(attempt) << ".ghost";
    return (std::filesystem::path(world.dataDir()) / "ghosts" / name.str()).string();
}

void GhostRecorder::frame() {
    if (world_.sceneLoadCount() != scene_) begin();
    if (over_ || !watch_) return;
    const double t = world_.time().time - start_;
    const auto result = watch_->check();
    // Recording starts only once a frame without a result was seen, so a scene whose result
    // already stands on its first frame is not recorded.
    if (!result) riding_ = true;
    // Found again after a checkpoint restart, which puts a new vehicle with the same parts there.
    if (riding_ && !root_ && !findParts()) return;
    if (riding_) sample(t);
    // The frame that brings the result is sampled before this point. Any result closes the
    // recording until the next load, but only a finish is saved.
    if (riding_ && result) {
        over_ = true;
        if (*result == AttemptResult::Finished) {
            track_.seconds = t;
            saveIfBest();
        }
    }
}

void GhostRecorder::begin() {
    scene_ = world_.sceneLoadCount();
    start_ = world_.time().time;
    watch_.emplace(world_);
    riding_ = over_ = false;
    track_ = GhostTrack{attemptKey(world_), 0, {}, {}};
    root_.reset();
    parts_.clear();
}

// Returns false while there is no player object, and frame() tries again next time. Parts that a
// new vehicle lacks become null entries, which sample() handles.
bool GhostRecorder::findParts() {
    rt::SceneObject* root = playerRoot(world_);
    if (!root) return false;
    root_ = root;
    const bool first = track_.parts.empty();
    // The part list is fixed the first time. A later vehicle is matched to it by path, because
    // samples already taken are indexed by this list.
    if (first) {
        eachDrawnPart(*root, [&](rt::SceneObject& part) {
            const auto* mesh = part.getComponent<rt::MeshFilter>();
            track_.parts.push_back({pathBelow(*root, part), mesh->mesh, mesh->size, part.transform().lossyScale()});
        });
    }
    parts_.clear();
    for (const GhostPart& p : track_.parts) parts_.emplace_back(findBelow(*root, p.path));
    return true;
}

// Adds all samples due by `t`, so afterwards the next one lies after `t`. With one sample stored
// and `t` at 0.12, those for 0.05 and 0.10 are both due and get the same current pose; a late
// start fills in from 0 the same way.
void GhostRecorder::sample(double t) {
    while (static_cast<double>(track_.samples.size()) * GhostTrack::kPeriod <= t) {
        std::vector<GhostPose> poses(track_.parts.size());
        for (size_t i = 0; i < poses.size(); ++i) {
            if (rt::SceneObject* part = parts_[i].get()) {
                poses[i] = {part->transform().position(), part->transform().rotation()};
            } else if (!track_.samples.empty()) {
                poses[i] = track_.samples.back()[i];  // a part gone stays where it was last seen
            }
        }
        track_.samples.push_back(std::move(poses));
    }
}

void GhostRecorder::saveIfBest() {
    const std::string file = ghostFile(world_, track_.attempt);
    std::ifstream old(file, std::ios::binary);
    if (old) {
        const std::string bytes((std::istreambuf_iterator<char>(old)), {});
        const auto best = GhostTrack::decode(bytes, nullptr);
        // A tie keeps the older ghost. A file that does not decode, or that belongs to another
        // attempt, does not count as a best and is replaced.
        if (best && best->attempt == track_.attempt && best->seconds <= track_.seconds) return;
    }
    // Lies in the same folder as the target, so the rename does not have to cross file systems.
    const std::string temporary = file + ".new";
    if (!rt::makeOwnOwnerOnlyFolder(std::filesystem::path(file).parent_path().string()) ||
        !rt::writeOwnerOnlyFile(temporary, track_.encode())) {
        rt::Log::error("cannot write the ghost \"" + file + "\"");
        return;
    }
    std::error_code ec;
    std::filesystem::rename(temporary, file, ec);  // whole or not at all
    if (ec) rt::Log::error("cannot write the ghost \"" + file + "\": " + ec.message());
}

// parts_ runs parallel to the track's parts, so one index serves both. A ghost object that is gone
// is skipped, and after the track's end the others stay at their last pose.
void GhostRider::frame() {
    if (world_.sceneLoadCount() != scene_) begin();
    if (!track_) return;
    const double t = world_.time().time - start_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (rt::SceneObject* part = parts_[i].get()) {
            const GhostPose pose = track_->poseAt(i, t);
            part->transform().setPositionAndRotation(pose.position, pose.rotation);
        }
    }
}

void GhostRider::begin() {
    scene_ = world_.sceneLoadCount();
    start_ = world_.time().time;
    track_.reset();
    parts_.clear();
    const std::string attempt = attemptKey(world_);
    std::ifstream in(ghostFile(world_, attempt), std::ios::binary);
    // No file just means no finish is stored for this attempt, so nothing is logged.
    if (!in) return;
    std::string error;
    track_ = GhostTrack::decode(std::string((std::istreambuf_iterator<char>(in)), {}), &error);
    if (!track_ || track_->attempt != attempt) {
        if (track_) error = "another level's ghost";
        rt::Log::error("ghost \"" + ghostFile(world_, attempt) + "\" not shown: " + error);
        track_.reset();
        return;
    }
    const auto material = world_.assets().get<rt::Material>(kGhostMaterial, &error);
    for (const GhostPart& p : track_->parts) {
        rt::SceneObject& ghost = world_.createObject("Ghost " + (p.path.empty() ? std::string("vehicle") : p.path));
        auto& mesh = ghost.addComponent<rt::MeshFilter>();
        mesh.mesh = p.shape;
        mesh.size = p.size;
        ghost.addComponent<rt::Renderer>().material = material;
        // The recorded value is a world scale, so using it as the local one is right only while
        // the ghost object has no scaled parent.
        ghost.transform().setLocalScale(p.scale);
        parts_.emplace_back(&ghost);
    }
}

Ghosts::Ghosts(rt::World& world) : world_(world), recorder_(world), rider_(world) { world.addSystem(*this); }

// Uses the world once more, so the world must outlive this object.
Ghosts::~Ghosts() { world_.removeSystem(*this); }

void Ghosts::render() {
    recorder_.frame();
    rider_.frame();
}

}  // namespace replay
