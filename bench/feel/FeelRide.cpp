/*
 * Builds a small physics world for one vehicle and steps it under scripted input while tracking
 * how far the vehicle has turned. The base class lays the ground and advances time; the bike and
 * car rides then place their vehicle on it and read the angle after each frame. Raw angles wrap at
 * a full turn, so the rides add up small changes instead, which works only if frames are run
 * through the ride's own stepping method. Static game state is reset for each new world, so rides
 * should be made and used one after another.
 */
#include "bench/feel/FeelRide.h"

#include <cmath>
#include <functional>
#include <stdexcept>

#include "persistence/SavedKeys.h"
#include "platform/assets/SceneFile.h"
#include "platform/assets/Template.h"
#include "platform/core/ClassRegistry.h"
#include "platform/core/StaticFields.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CarPhysics.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PreferenceStore.h"
#include "vehicles/Motorcycle_Controller.h"

namespace feel {
namespace {

// Tiles: Bullet's contacts and ray casts grow unreliable on longer boxes.
constexpr float kStripLength = 400.0f;
constexpr float kStripWidth = 400.0f;
// Five tiles of 400 m give 2000 m of strip, from x = -30 to x = 1970.
constexpr int kStripTiles = 5;
constexpr float kCarDropHeight = 0.45f;  // as the car level places its vehicles
constexpr float kRampWidth = 12.0f;
constexpr float kDegrees = 180.0f / 3.14159265f;
constexpr const char* kCarScene = "GamePlay";

// An angle's change since the last reading, taken the short way round.
float turnSince(float last, float now) {
    // Going from 350 to 10 gives -340 + 540 = 200, less 180 is +20; from 10 to 350 gives -20. The
    // result lies from -180 up to but not including 180, so a real turn of half a circle or more
    // between two readings is misread.
    float d = std::fmod(now - last + 540.0f, 360.0f) - 180.0f;
    return d;
}

void addGround(rt::World& world, const std::string& name, const rt::Vec3& centre, const rt::Quat& rotation,
               const rt::Vec3& size) {
    rt::SceneObject& o = world.createObject(name);
    o.setTag("Ground");
    o.transform().setPositionAndRotation(centre, rotation);
    o.addComponent<rt::BoxCollider>().setSize(size);
}

// Walks the object tree depth first, looking below a match as well, and copies each description so
// the result outlives the parsed scene.
void findCars(const std::vector<rt::ObjectDesc>& objects, std::vector<CarModel>& out) {
    for (const rt::ObjectDesc& o : objects) {
        const bool isCar = o.ownIds && std::any_of(o.components.begin(), o.components.end(), [](const auto& c) {
                               return c.type && c.type->name == "CarPhysics";
                           });
        if (isCar) out.push_back({o.name, o});
        findCars(o.children, out);
    }
}

// Every dynamic body under `root` takes this velocity.
void launch(rt::SceneObject& root, const rt::Vec3& velocity) {
    for (rt::RigidBody* body : root.getComponentsInChildren<rt::RigidBody>(true)) {
        // Giving wheels and body the same velocity starts them with no speed relative to each
        // other.
        if (!body->isKinematic) body->setVelocity(velocity);
    }
}

}  // namespace

std::vector<CarModel> shippedCars() {
    // This world exists only to supply the project that the scene file is parsed against.
    rt::World probe;
    const rt::SceneDescription scene = rt::parseSceneFile(probe.project(), kCarScene);
    std::vector<CarModel> cars;
    findCars(scene.objects, cars);
    // Callers never get an empty list: a scene without vehicles throws.
    if (cars.empty()) throw std::runtime_error(std::string("no vehicle in the scene \"") + kCarScene + "\"");
    return cars;
}

Testbed::Testbed(Course course) {
    // Static fields outlive a world, so they are reset before the new one is made, or a ride could
    // start from what the last one left.
    rt::StaticFields::resetAll();
    rt::WorldOptions options;
    // Preferences stay in memory, so a ride leaves the player's saved ones alone.
    options.prefs = rt::makeMemoryStore();
    world_ = std::make_unique<rt::World>(std::move(options));
    // A bike's rides stay on the first tile; a car's run to its top speed crosses level seams.
    for (int tile = 0; tile < kStripTiles; ++tile) {
        // Tile 0 is centred at 170 and spans -30 to 370, and tile 1 begins at 370. The 1 m thick
        // boxes sit at y = -0.5, which puts their top at 0.
        const float x = kStripLength * (static_cast<float>(tile) + 0.5f) - 30.0f;
        addGround(*world_, "Strip " + std::to_string(tile), {x, -0.5f, 0}, rt::identityRotation(),
                  {kStripLength, 1, kStripWidth});
    }
    if (course == Course::Ramp) {
        // The ramp's top face rises from the strip at kRampStartX; the far side drops straight down.
        const rt::Quat tilt = rt::angleAxis(kRampDegrees, rt::axis::forward);
        const rt::Vec3 topStart{kRampStartX, 0, 0};
        const rt::Vec3 topEnd = topStart + tilt * rt::axis::right * kRampLength;
        // The box is placed by its middle, so half its thickness is taken off along the ramp's own
        // up direction. That leaves the top face running from (120, 0) to about (127.7, 2.07).
        const rt::Vec3 centre = 0.5f * (topStart + topEnd) - tilt * rt::axis::up * 0.5f;
        addGround(*world_, "Ramp", centre, tilt, {kRampLength, 1, kRampWidth});
    }
}

// Sets both axes, so a change of lean must pass the throttle again.
void Testbed::hold(float throttle, float lean) {
    world_->input().scripted().setAxis("Vertical", throttle);
    world_->input().scripted().setAxis("Horizontal", lean);
}

// 50 frames make one second. This is not virtual: calling it through a Testbed reference moves a
// bike or car without updating its tracked angle.
void Testbed::frames(int count) {
    for (int i = 0; i < count; ++i) world_->frame(kStep);
}

BikeRide::BikeRide(int bikeNumber, const Start& start, Course course) : Testbed(course) {
    // The choice is stored before the bike is made, so that it is there for anything that reads it
    // during creation.
    world_->prefs().setInt(keys::BikeIs, bikeNumber);
    auto bikeTemplate = world_->assets().get<rt::Template>("templates/Motorbike");
    if (!bikeTemplate) throw std::runtime_error("the motorbike template did not load");
    const rt::Quat pitch = rt::angleAxis(start.pitch, rt::axis::forward);
    rt::SceneObject* bike = world_->instantiate(*bikeTemplate, {start.x, 0, 0}, pitch);
    controller_ = bike ? bike->getComponent<Motorcycle_Controller>() : nullptr;
    if (!controller_ || !controller_->body || !controller_->frontWheel || !controller_->rearWheel)
        throw std::runtime_error("the motorbike is incomplete");
    // Pitching the bike moves its wheels, so the lowest point is measured after it is placed at y
    // = 0. If that is -0.5 and the start height 0.02, the bike is lifted by 0.52 and its lower
    // wheel ends 0.02 above the strip.
    const float lowest =
        std::min(controller_->frontWheel->position().y, controller_->rearWheel->position().y) - wheelRadius();
    bike->transform().setPosition({start.x, start.height - lowest, 0});
    launch(*bike, {start.speed, 0, 0});
    lastRaw_ = controller_->body->transform().eulerAngles().z;
    // Starts from the signed angle: a raw 350 becomes -10, a nose-down start.
    pitch_ = turnSince(0.0f, lastRaw_);
}

float BikeRide::wheelRadius() const {
    const auto* sphere = controller_->rearWheel->object().getComponent<rt::SphereCollider>();
    return sphere ? sphere->radius() : 0.0f;
}

float BikeRide::speed() const { return controller_->body->velocity().x; }
float BikeRide::bodyX() const { return controller_->body->position().x; }
// The flag belongs to the class, not to this bike, so ask before another ride begins.
bool BikeRide::crashed() const { return Motorcycle_Controller::crash; }

bool BikeRide::anyWheelDown() const {
    // A wheel counts as down when its underside is within 5 cm of y = 0. This describes the flat
    // strip, not the ramp's face.
    const float reach = wheelRadius() + 0.05f;
    return controller_->frontWheel->position().y < reach || controller_->rearWheel->position().y < reach;
}

bool BikeRide::bothWheelsDown() const {
    const float reach = wheelRadius() + 0.05f;
    return controller_->frontWheel->position().y < reach && controller_->rearWheel->position().y < reach;
}

void BikeRide::frames(int count) {
    for (int i = 0; i < count; ++i) {
        // Steps singly so that each angle change stays small enough to be read the right way
        // round.
        Testbed::frames(1);
        trackPitch();
    }
}

void BikeRide::trackPitch() {
    const float raw = controller_->body->transform().eulerAngles().z;
    pitch_ += turnSince(lastRaw_, raw);
    lastRaw_ = raw;
}

CarRide::CarRide(const CarModel& model, float startHeight) : Testbed(Course::Strip) {
    // A copy is moved to the start, leaving the caller's model as it was.
    rt::ObjectDesc placed = model.desc;
    placed.position = {0, kCarDropHeight + startHeight, 0};
    rt::SceneObject* car = world_->instantiate(rt::Template("feel/" + model.name, placed));
    car_ = car ? car->getComponent<rt::CarPhysics>() : nullptr;
    if (!car_ || !car_->body()) throw std::runtime_error("the vehicle \"" + model.name + "\" is incomplete");
    lastRaw_ = 0.0f;
    heading_ = 0.0f;
    const rt::Vec3 f = body().transform().forward();
    // Facing +x reads 0 and facing -z reads 90. This first reading is only the reference, so the
    // heading counts from 0 whichever way the car was placed.
    lastRaw_ = std::atan2(-f.z, f.x) * kDegrees;
}

rt::RigidBody& CarRide::body() const { return *car_->body(); }
float CarRide::speedKmh() const { return car_->speedKmh(); }
float CarRide::headingDegrees() const { return heading_; }

float CarRide::rollDegrees() const {
    const rt::Vec3 right = body().transform().right();
    // Rounding can push the component just past 1, where asin gives NaN, hence the clamp. A value
    // of 0.5 reads as 30 degrees; past 90 the angle falls again, so a car on its roof can read
    // near 0.
    return std::asin(std::clamp(right.y, -1.0f, 1.0f)) * kDegrees;
}

float CarRide::pitchDegrees() const {
    const rt::Vec3 forward = body().transform().forward();
    return std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kDegrees;
}

void CarRide::frames(int count) {
    for (int i = 0; i < count; ++i) {
        Testbed::frames(1);
        const rt::Vec3 f = body().transform().forward();
        const float raw = std::atan2(-f.z, f.x) * kDegrees;
        heading_ += turnSince(lastRaw_, raw);
        lastRaw_ = raw;
    }
}

}  // namespace feel
