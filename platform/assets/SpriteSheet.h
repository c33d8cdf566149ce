#pragma once
// A sprite sheet: one picture holding many sprites, and beside it a JSON file naming their
// frames (textures/ui/Skin.json for textures/ui/Skin.png):
//   { "size": [1024, 512],
//     "sprites": { "Button": { "rect": [0, 0, 96, 96], "border": [32, 32, 32, 32] },
//                  "Pause":  { "rect": [100, 0, 80, 80] } } }
// "rect" is x, y, width, height in pixels from the picture's top-left corner; "border" (left,
// bottom, right, top; optional) the pixels at each side that keep their size when the sprite is
// drawn over a larger rectangle. The headless build never reads the picture, so the file states
// its size.
#include <optional>
#include <string>

#include "platform/render/Texture.h"

namespace rt {

// The frame `name` of the sheet file; nullopt with the reason in `error` (naming the file and the
// sprite) when the file cannot be read, states a frame outside its picture or borders wider than
// their frame, or has no such sprite.
std::optional<SpriteFrame> readSpriteFrame(const std::string& sheetFile, const std::string& name, std::string& error);

}  // namespace rt
