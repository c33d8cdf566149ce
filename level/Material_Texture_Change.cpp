/*
 * Picks a texture index from the chosen mode on start, shares it through three static fields and
 * puts that texture on both materials.
 */
#include "level/Material_Texture_Change.h"

#include "common/LevelArrays.h"
#include "platform/core/Registration.h"
#include "platform/render/Material.h"
#include "platform/render/Texture.h"
#include "screens/CanvesController.h"

void Material_Texture_Change::describe(rt::ClassBuilder<Material_Texture_Change>& b) {
    b.field("m", &Material_Texture_Change::m)
        .field("mm", &Material_Texture_Change::mm)
        .field("t", &Material_Texture_Change::t);
    b.crossScene("c", &Material_Texture_Change::c)
        .crossScene("u", &Material_Texture_Change::u)
        .crossScene("v", &Material_Texture_Change::v);
}

void Material_Texture_Change::start() {
    int index;
    if (CanvesController::ModeSelection == "Env02") {
        index = 1;
    } else if (CanvesController::ModeSelection == "Env01") {
        index = 0;
    } else {
        return;
    }
    if (!level::hasEntry(t, index)) {
        level::logMissingEntry("Material_Texture_Change", "t", index, t.size());
        return;
    }
    // Reached only with a known mode and an existing entry. An early return above leaves the three
    // fields as they were, and being static they may still hold the choice of an earlier scene.
    c = u = v = index;
    if (m) m->setMainTexture(t[index]);
    if (mm) mm->setMainTexture(t[index]);
}

RT_REGISTER_COMPONENT(Material_Texture_Change)
