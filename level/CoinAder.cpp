/*
 * Counts coins into a static total, so three coins give 150; BodyTrigger adds that total to the
 * saved coins.
 */
#include "level/CoinAder.h"

#include "platform/core/Registration.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider.h"

namespace {
constexpr int kCoinValue = 50;
}

void CoinAder::onTriggerEnter(rt::Collider& other) {
    if (other.object().compareTag("Coin")) CoinAdding += kCoinValue;
}

RT_REGISTER_COMPONENT(CoinAder)
