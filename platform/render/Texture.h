#pragma once
// A texture asset (also used as a UI sprite). The headless build keeps only its path; the
// window build's renderer loads the pixels on first use.
//
// A sprite may be one frame of a sprite sheet: "textures/ui/Skin/Pause" is the frame "Pause"
// of the sheet textures/ui/Skin.json, whose picture is textures/ui/Skin.png. A frame can keep
// borders that do not stretch (a nine-slice sprite: rounded corners keep their size however the
// rectangle it is drawn over stretches).
#include <optional>
#include <string>

namespace rt {

struct SpriteFrame {
    int sheetWidth = 0;  // pixels of the whole sheet's picture
    int sheetHeight = 0;
    int x = 0, y = 0;  // the frame's top-left corner, pixels from the sheet's top-left
    int width = 0, height = 0;
    // Pixels at each side of the frame that keep their size; all 0: the frame stretches whole.
    int left = 0, bottom = 0, right = 0, top = 0;

    bool sliced() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Texture {
public:
    explicit Texture(std::string path, std::string file, std::optional<SpriteFrame> frame = std::nullopt)
        : path_(std::move(path)), file_(std::move(file)), frame_(frame) {}
    const std::string& path() const { return path_; }
    // The picture; a sheet's picture for a frame of one.
    const std::string& file() const { return file_; }
    // Set for a frame of a sprite sheet.
    const std::optional<SpriteFrame>& frame() const { return frame_; }

private:
    std::string path_;
    std::string file_;
    std::optional<SpriteFrame> frame_;
};

using Sprite = Texture;

}  // namespace rt
