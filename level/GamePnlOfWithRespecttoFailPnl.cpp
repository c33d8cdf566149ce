/*
 * Remembers the length of its own scale vector on start, then polls it and switches `PnlOffPlay`
 * off whenever the length differs.
 */
#include "level/GamePnlOfWithRespecttoFailPnl.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"

namespace {

constexpr float kFirstCheck = 0.5f;
constexpr float kCheckInterval = 0.1f;

float scaleLength(const rt::Transform& t) { return glm::length(t.localScale()); }

}  // namespace

void GamePnlOfWithRespecttoFailPnl::describe(rt::ClassBuilder<GamePnlOfWithRespecttoFailPnl>& c) {
    c.field("MegnituedForPnl", &GamePnlOfWithRespecttoFailPnl::MegnituedForPnl)
        .field("PnlOffPlay", &GamePnlOfWithRespecttoFailPnl::PnlOffPlay);
    c.method("Fun", &GamePnlOfWithRespecttoFailPnl::Fun);
}

void GamePnlOfWithRespecttoFailPnl::start() {
    MegnituedForPnl = scaleLength(transform());
    invokeRepeating(&GamePnlOfWithRespecttoFailPnl::Fun, kFirstCheck, kCheckInterval);
}

void GamePnlOfWithRespecttoFailPnl::Fun() {
    // Exact comparison works because an untouched scale gives the same length each time. Growing
    // from (0, 0, 0) to (1, 1, 1) changes it from 0 to about 1.73, noticed within about 0.1 s once
    // the checks run.
    if (scaleLength(transform()) != MegnituedForPnl) level::setActive(PnlOffPlay, false);
}

RT_REGISTER_COMPONENT(GamePnlOfWithRespecttoFailPnl)
