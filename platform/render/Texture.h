#pragma once
// A texture asset (also used as a UI sprite). The headless build keeps only its path; the
// window build's renderer loads the pixels on first use.
#include <string>

namespace rt {

class Texture {
public:
    explicit Texture(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

private:
    std::string path_;
    std::string file_;
};

using Sprite = Texture;

}  // namespace rt
