/*
 * Looks up one named sprite in a JSON sheet and turns its numbers into a checked frame. The
 * helpers throw at the first thing wrong, and readSpriteFrame catches that and gives its caller an
 * empty result with a message instead.
 */
#include "platform/assets/SpriteSheet.h"

#include <fstream>
#include <vector>

#include <nlohmann/json.hpp>

namespace rt {
namespace {

// A missing key or a value of the wrong type throws here too, so callers may index the result up
// to `count` without checking.
std::vector<int> numbers(const nlohmann::json& j, const char* key, size_t count) {
    const auto values = j.at(key).get<std::vector<int>>();
    if (values.size() != count)
        throw std::runtime_error(std::string(key) + ": expected " + std::to_string(count) + " numbers");
    return values;
}

SpriteFrame frameOf(const nlohmann::json& sheet, const nlohmann::json& sprite) {
    const auto size = numbers(sheet, "size", 2);
    const auto rect = numbers(sprite, "rect", 4);
    SpriteFrame f{size[0], size[1], rect[0], rect[1], rect[2], rect[3]};
    // A frame may touch the picture's edge: in a sheet 1024 wide, x 944 with width 80 passes and x
    // 945 is refused.
    if (f.x < 0 || f.y < 0 || f.width <= 0 || f.height <= 0 || f.x + f.width > f.sheetWidth ||
        f.y + f.height > f.sheetHeight) {
        throw std::runtime_error("rect: the frame lies outside the " + std::to_string(f.sheetWidth) + " x " +
                                 std::to_string(f.sheetHeight) + " picture");
    }
    if (sprite.contains("border")) {
        const auto border = numbers(sprite, "border", 4);
        f.left = border[0], f.bottom = border[1], f.right = border[2], f.top = border[3];
        // Opposite borders may use up the frame but not overlap: 48 + 48 fits a width of 96, 48 +
        // 49 does not.
        if (f.left < 0 || f.bottom < 0 || f.right < 0 || f.top < 0 || f.left + f.right > f.width ||
            f.bottom + f.top > f.height) {
            throw std::runtime_error("border: wider than the frame or below 0");
        }
    }
    return f;
}

}  // namespace

std::optional<SpriteFrame> readSpriteFrame(const std::string& sheetFile, const std::string& name, std::string& error) {
    std::ifstream in(sheetFile);
    try {
        // A file that did not open gives the parser no input, so it throws and ends in the catch
        // below.
        const auto sheet = nlohmann::json::parse(in);
        const auto& sprites = sheet.at("sprites");
        if (!sprites.contains(name)) {
            error = sheetFile + ": no sprite \"" + name + "\" in this sheet";
            return std::nullopt;
        }
        return frameOf(sheet, sprites.at(name));
    } catch (const std::exception& e) {
        error = sheetFile + ": sprite \"" + name + "\": " + e.what();
        return std::nullopt;
    }
}

}  // namespace rt
