/*
 * Holds coins, points, volume and a restart value in memory and moves them to and from the
 * preference store. Waking the singleton runs Init, which loads the balance, so coins and points
 * are then read from memory. The two floats work differently: their getters go back to the store
 * on each call.
 */
#include "persistence/GameManager.h"

#include "persistence/SavedKeys.h"
#include "platform/core/Registration.h"
#include "platform/prefs/PreferenceStore.h"

void GameManager::describe(rt::ClassBuilder<GameManager>& c) {
    c.field("_Volume", &GameManager::_Volume).field("_Restart", &GameManager::_Restart);
    c.method("SavePoints_Coins", &GameManager::SavePoints_Coins)
        .method("LoadPoints_Coins", &GameManager::LoadPoints_Coins);
    c.crossScene("applicationIsQuitting", &GameManager::applicationIsQuitting)
        .crossScene("_instance", &GameManager::_instance);
}

void GameManager::Init() {
    Singleton<GameManager>::Init();
    LoadPoints_Coins();
}

void GameManager::setCoins(int32_t value) {
    _Coins = value;
    SavePoints_Coins();
}

void GameManager::setPoints(int32_t value) {
    _Points = value;
    if (value > _TotalPoints) {
        _TotalPoints = value;
        SavePoints_Coins();
    }
}

float GameManager::Volume() {
    // The store wins over the field: a value put straight into _Volume is replaced here by the
    // saved one, or by 1.0 when none is saved.
    _Volume = world().prefs().getFloat(keys::SoundVolume, 1.0f);
    return _Volume;
}

void GameManager::setVolume(float value) {
    _Volume = value;
    world().prefs().setFloat(keys::SoundVolume, value);
}

float GameManager::Restart() {
    _Restart = world().prefs().getFloat(keys::Restart, 1.0f);
    return _Restart;
}

void GameManager::setRestart(float value) {
    _Restart = value;
    world().prefs().setFloat(keys::Restart, value);
}

// Only the coin balance is written: the record must never overwrite it.
void GameManager::SavePoints_Coins() { world().prefs().setInt(keys::Points, _Coins); }

void GameManager::LoadPoints_Coins() {
    // The current value is the fallback, so a missing key leaves the balance as it was.
    _Coins = world().prefs().getInt(keys::Points, _Coins);
    _TotalPoints = world().prefs().getInt(keys::Points, _TotalPoints);
}

RT_REGISTER_COMPONENT(GameManager)
