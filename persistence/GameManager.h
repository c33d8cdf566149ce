#pragma once
// The garage family's balance ("Points"), a points record, the sound volume and a restart value;
// one instance for the whole run.
#include <cstdint>

#include "persistence/Singleton.h"

class GameManager : public Singleton<GameManager> {
public:
    float _Volume = 1.0f;
    float _Restart = 1.0f;

    int32_t Coins() const { return _Coins; }
    void setCoins(int32_t value);
    int32_t Points() const { return _Points; }
    void setPoints(int32_t value);
    int32_t TotalPoints() const { return _TotalPoints; }
    // Every read goes to the saved game.
    float Volume();
    void setVolume(float value);
    float Restart();
    void setRestart(float value);

    void SavePoints_Coins();
    void LoadPoints_Coins();

    static void describe(rt::ClassBuilder<GameManager>& c);

protected:
    void Init() override;

private:
    int32_t _Points = 0;
    int32_t _TotalPoints = 0;
    int32_t _Coins = 0;
};
