// Every class-wide field that outlives a scene, registered by qualified name for the tools.
#include "audio/SetOffAllAudio.h"
#include "audio/SoundManager.h"
#include "level/BodyTrigger.h"
#include "level/BodyTriggerFail.h"
#include "level/Checkpoint.h"
#include "level/CoinAder.h"
#include "level/LevelFinishScrpt.h"
#include "level/Material_Texture_Change.h"
#include "level/TimerScript.h"
#include "platform/core/StaticFields.h"
#include "screens/CanvesController.h"
#include "screens/CanvesHandling.h"
#include "screens/LevelSelectionEnv01.h"
#include "screens/LevelSelectionNewWorking.h"
#include "screens/VehicleSelectionController.h"
#include "services/AdsManager.h"
#include "services/um_AdsController.h"
#include "vehicles/Motorcycle_Controller.h"

namespace {
// Pairs the address of each static field with its name as text. The compiler cannot check that
// text against the field, so renaming a class or field means changing its string by hand, and a
// new static that outlives a scene needs its own line here.
bool registerCrossSceneState() {
    rt::StaticFields::add("CanvesController.ModeSelection", &CanvesController::ModeSelection);
    rt::StaticFields::add("CanvesController.RandomFreeMode", &CanvesController::RandomFreeMode);
    rt::StaticFields::add("CanvesController.BikeNo", &CanvesController::BikeNo);
    rt::StaticFields::add("LevelSelectionNewWorking.LevelIs", &LevelSelectionNewWorking::LevelIs);
    // levelManager::start reads this index together with ModeSelection, so both have to be set by
    // the time its scene starts.
    rt::StaticFields::add("LevelSelectionEnv01.LevelIsMonster", &LevelSelectionEnv01::LevelIsMonster);
    rt::StaticFields::add("CoinAder.CoinAdding", &CoinAder::CoinAdding);
    rt::StaticFields::add("CanvesHandling.ForFree", &CanvesHandling::ForFree);
    rt::StaticFields::add("CanvesHandling.CountCheckPointClick", &CanvesHandling::CountCheckPointClick);
    rt::StaticFields::add("LevelFinishScrpt.ChangeAngle", &LevelFinishScrpt::ChangeAngle);
    rt::StaticFields::add("BodyTrigger.finish", &BodyTrigger::finish);
    rt::StaticFields::add("BodyTriggerFail.finish", &BodyTriggerFail::finish);
    // TimerScript::start does not reset this one. levelManager sets it only for indices that have
    // a band, so level index 21 begins with whatever the previous scene left.
    rt::StaticFields::add("TimerScript.timeLeft", &TimerScript::timeLeft);
    // Unlike timeLeft, this is set back to false by TimerScript::start, so a countdown left
    // running does not go on by itself in the next scene.
    rt::StaticFields::add("TimerScript.ReturnFromUpdate", &TimerScript::ReturnFromUpdate);
    rt::StaticFields::add("SetOffAllAudio.AudioBool", &SetOffAllAudio::AudioBool);
    rt::StaticFields::add("SoundManager.Instance", &SoundManager::Instance);
    rt::StaticFields::add("Checkpoint.lastPoint", &Checkpoint::lastPoint);
    rt::StaticFields::add("Checkpoint.moto", &Checkpoint::moto);
    rt::StaticFields::add("Checkpoint.scoreAtLastPoint", &Checkpoint::scoreAtLastPoint);
    rt::StaticFields::add("Motorcycle_Controller.crash", &Motorcycle_Controller::crash);
    rt::StaticFields::add("Motorcycle_Controller.crashed", &Motorcycle_Controller::crashed);
    rt::StaticFields::add("Motorcycle_Controller.isControllable", &Motorcycle_Controller::isControllable);
    rt::StaticFields::add("Motorcycle_Controller.score", &Motorcycle_Controller::score);
    rt::StaticFields::add("Motorcycle_Controller.flip", &Motorcycle_Controller::flip);
    rt::StaticFields::add("Material_Texture_Change.c", &Material_Texture_Change::c);
    rt::StaticFields::add("Material_Texture_Change.u", &Material_Texture_Change::u);
    rt::StaticFields::add("Material_Texture_Change.v", &Material_Texture_Change::v);
    rt::StaticFields::add("AdsManager.instance", &AdsManager::instance);
    rt::StaticFields::add("um_AdsController.Instance", &um_AdsController::Instance);
    rt::StaticFields::add("VehicleSelectionController.PrefLastIndex", &VehicleSelectionController::PrefLastIndex);
    return true;
}
// Initialising this constant is what runs the registration, as nothing calls the function by name.
// Everything here has internal linkage, so a linker that picks objects from a static library on
// demand would find no symbol to pull this one in.
[[maybe_unused]] const bool registered = registerCrossSceneState();
}  // namespace
