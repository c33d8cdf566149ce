#pragma once
// A sound asset. The headless build keeps its path and length; the audio backend decodes it.
#include <string>

namespace rt {

class AudioClip {
public:
    AudioClip(std::string path, std::string file, float lengthSeconds)
        : path_(std::move(path)), file_(std::move(file)), length_(lengthSeconds) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    float length() const { return length_; }

private:
    std::string path_;
    std::string file_;
    float length_;
};

}  // namespace rt
