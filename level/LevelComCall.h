#pragma once
// Completion of a "GamePlay" level. The crash component raises `BodyTriggerFail.finish` when the
// vehicle touches the finish; this polls the flag once a second from 10 s after the start. When
// it is up: the coins go to "Points", the countdown stops, "Points" is posted to the
// leaderboard, the level index advances and unlocks the next level, and 2 s later a loading
// overlay shows for 4 s before the completion panel.
#include "platform/core/Component.h"
#include "platform/core/SceneObject.h"

class LevelComCall : public rt::Component {
public:
    rt::Ref<rt::SceneObject> LevelCom;      // the completion panel
    rt::Ref<rt::SceneObject> Loading_comp;  // the loading overlay shown before it
    bool ForCom = false;                    // a completion panel is due

    void start() override;
    void CheckComPanl();
    void CallPnlNow();
    void Loading();
    void Caling();
    void postScore(int score);

    static void describe(rt::ClassBuilder<LevelComCall>& c);

private:
    int nextLevelIndex() const;
};
