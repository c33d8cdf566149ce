/*
 * Turns a string into glyph positions in steps: bytes to codepoints, paragraphs at line breaks,
 * lines by wrapping, then one pen per codepoint. lineWidth and the placing loop add up the same
 * advances, so the measured width matches the placed one. Even an empty text yields one line.
 */
#include "platform/render/gl/UiTextLayout.h"

#include <cmath>

namespace rt::gl {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The first byte of a UTF-8 sequence: how long the sequence is (0: no sequence starts so) and
// the bits of the codepoint it carries.
struct Lead {
    int length;
    char32_t bits;
};

// Continuation bytes, 0x80 to 0xBF, and bytes from 0xF8 up start no sequence and fall through to
// length 0.
Lead readLead(unsigned char byte) {
    if (byte < 0x80) return {1, byte};
    if ((byte & 0xE0) == 0xC0) return {2, byte & 0x1Fu};
    if ((byte & 0xF0) == 0xE0) return {3, byte & 0x0Fu};
    if ((byte & 0xF8) == 0xF0) return {4, byte & 0x07u};
    return {0, 0};
}

std::vector<std::u32string> splitParagraphs(const std::u32string& text) {
    std::vector<std::u32string> out(1);
    for (char32_t c : text) {
        if (c == U'\n') {
            out.emplace_back();
        } else {
            out.back() += c;
        }
    }
    return out;
}

std::vector<std::u32string> splitWords(const std::u32string& paragraph) {
    // Two spaces in a row leave an empty word between them, so joining the words again restores
    // every space.
    std::vector<std::u32string> words(1);
    for (char32_t c : paragraph) {
        if (c == U' ') {
            words.emplace_back();
        } else {
            words.back() += c;
        }
    }
    return words;
}

// Greedy: as many words on a line as fit the width.
void wrap(const Font& font, const std::u32string& paragraph, int pixelSize, float width,
          std::vector<std::u32string>& lines) {
    std::u32string line;
    bool first = true;
    for (const std::u32string& word : splitWords(paragraph)) {
        std::u32string longer = first ? word : line + U' ' + word;
        // With advances of 10 and a width of 50, "aaa bb cc" breaks into "aaa" and "bb cc": an
        // exact fit stays. The first word is accepted untested, whatever its width.
        if (!first && lineWidth(font, longer, pixelSize) > width) {
            lines.push_back(line);
            longer = word;
        }
        line = std::move(longer);
        first = false;
    }
    lines.push_back(line);
}

int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

std::u32string decodeUtf8(const std::string& text) {
    std::u32string out;
    for (size_t i = 0; i < text.size();) {
        const auto [length, bits] = readLead(static_cast<unsigned char>(text[i]));
        char32_t c = bits;
        bool whole = length > 0 && i + static_cast<size_t>(length) <= text.size();
        for (int k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            // For the bytes C3 A9, 3 shifted up by 6 bits and joined with 0x29 gives 0xE9.
            c = c << 6 | (next & 0x3F);
        }
        out += whole ? c : kReplacement;
        // A broken sequence skips one byte only, so C3 41 gives U+FFFD and then A.
        i += whole ? length : 1;
    }
    return out;
}

float lineWidth(const Font& font, const std::u32string& line, int pixelSize) {
    float width = 0;
    for (size_t i = 0; i < line.size(); ++i)
        width += font.advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, pixelSize);
    return width;
}

std::vector<PlacedGlyph> layoutText(const Font& font, const std::string& text, int pixelSize, const Rect& rect,
                                    TextAnchor alignment) {
    std::vector<std::u32string> lines;
    for (const std::u32string& paragraph : splitParagraphs(decodeUtf8(text))) {
        wrap(font, paragraph, pixelSize, rect.size().x, lines);
    }
    const LineMetrics m = font.lineMetrics(pixelSize);
    // Ascent 12, descent -4, line height 20 and three lines give 56. wrap adds at least one line,
    // so the unsigned size minus 1 cannot wrap round.
    const float blockHeight = m.ascent - m.descent + (lines.size() - 1) * m.lineHeight();
    const float blockTop = row(alignment) == 0   ? rect.max.y
                           : row(alignment) == 1 ? rect.centre().y + blockHeight * 0.5f
                                                 : rect.min.y + blockHeight;
    std::vector<PlacedGlyph> glyphs;
    float baseline = std::round(blockTop - m.ascent);
    for (const std::u32string& line : lines) {
        const float spare = rect.size().x - lineWidth(font, line, pixelSize);
        float pen = std::round(rect.min.x + spare * 0.5f * column(alignment));
        for (size_t i = 0; i < line.size(); ++i) {
            // Only the placed position is rounded; pen keeps its fraction, so rounding errors do
            // not add up along the line.
            glyphs.push_back({line[i], {std::round(pen), baseline}});
            pen += font.advance(line[i], i + 1 < line.size() ? line[i + 1] : 0, pixelSize);
        }
        baseline -= std::round(m.lineHeight());
    }
    return glyphs;
}

}  // namespace rt::gl
