#pragma once
// A font file the UI's labels may name ("fonts/LeagueSpartan-Bold"): a TrueType or OpenType
// file under assets/fonts. Like a texture, the headless build keeps only its path; the window
// build's UI pass reads the file on first use.
#include <string>

namespace rt {

class FontFace {
public:
    FontFace(std::string path, std::string file) : path_(std::move(path)), file_(std::move(file)) {}
    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }

private:
    std::string path_;
    std::string file_;
};

}  // namespace rt
