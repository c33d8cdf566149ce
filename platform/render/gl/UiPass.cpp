/*
 * Paints the UI into one vertex batch and draws it with one call per run of equal texture. A frame
 * goes through draw(): the atlas and batch are made ready, paintWidgets works out each widget's
 * tint and placement, paintGraphic hands it to the painter by its type, and submit uploads the
 * vertices and draws them. The batch, atlas and texture cache outlive the frame, while the painter
 * is made anew for each. Construction, drawing and destruction need the GL context to be current.
 */
#include "platform/render/gl/UiPass.h"

#include "platform/core/Log.h"
#include "platform/core/World.h"
#include "platform/input/TouchButtons.h"
#include "platform/render/gl/DebugOverlay.h"
#include "platform/render/gl/UiPainter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"
#include "platform/ui/Text.h"

namespace rt::gl {
namespace {

// Maps pixels to clip space: on a screen 800 wide, x 0 becomes -1, 400 becomes 0 and 800 becomes
// 1. The attribute locations must match those set in the UiPass constructor.
constexpr const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// One shader serves all shapes: white texels leave the vertex colour as it is, so solid fills need
// no program of their own.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

// The default tint of a button that is not interactable.
constexpr Color kGreyedOut{0.78f, 0.78f, 0.78f, 0.5f};
// A button held down: darker, and sunk a little into its place, with everything on it.
constexpr Color kPressed{0.72f, 0.72f, 0.72f, 1.0f};
constexpr float kPressedScale = 0.94f;

// `otherwise` says what the UI does without it.
std::unique_ptr<Font> loadFont(const std::string& file, const char* otherwise) {
    // Gives null on failure, which callers must expect; an empty file name gets its own wording in
    // the log.
    std::string error;
    auto font = Font::load(file, &error);
    if (!font) Log::error((file.empty() ? "no font for the UI's text" : error) + "; " + otherwise);
    return font;
}

Color tinted(Color c, const Color& tint) { return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a}; }

bool held(const SceneObject& object) {
    const Button* button = object.getComponent<Button>();
    if (button && button->held()) return true;
    const TouchButton* pad = object.getComponent<TouchButton>();
    return pad && pad->held();
}

// An object counts as within itself, so the held button is drawn pressed along with its children.
bool isWithin(const SceneObject* object, const SceneObject* ancestor) {
    for (; object; object = object->parent()) {
        if (object == ancestor) return true;
    }
    return false;
}

// The placement shrunk towards `centre`, as a pressed button draws what is on it.
UiPlacement sunk(UiPlacement at, Vec2 centre) {
    // With the centre at 100, an edge at 150 moves to 147. The scale shrinks by the same factor as
    // the rectangle, to keep the two in step.
    at.rect = {centre + (at.rect.min - centre) * kPressedScale, centre + (at.rect.max - centre) * kPressedScale};
    at.scale *= kPressedScale;
    return at;
}

}  // namespace

void UiPass::paintGraphic(UiPainter& painter, const Graphic& graphic, const UiPlacement& at, const Color& color) {
    // The type of the graphic decides the call; a kind not listed here draws nothing.
    if (const auto* image = dynamic_cast<const Image*>(&graphic)) {
        painter.image(at.rect, color, image->sprite.get(), image->fillMethod, image->fillAmount(), at.pixelScale());
    } else if (const auto* text = dynamic_cast<const Text*>(&graphic)) {
        // Rounded to whole pixels, so size 20 at scale 1.5 asks for 30. The absolute value keeps
        // text of a flipped object at a positive size.
        const int pixels = static_cast<int>(std::lround(text->fontSize * std::abs(at.pixelScale().y)));
        painter.text(text->text, pixels, at.rect, text->alignment, color, fontFor(text->font.get()));
    } else if (dynamic_cast<const Panel*>(&graphic)) {
        painter.fill(at.rect, color);
    }
}

const Font* UiPass::fontFor(const FontFace* face) {
    if (!face) return font_.get();
    auto it = fonts_.find(face->file());
    // A failed load is stored as null too, so the file is neither read nor logged again for the
    // next label. The map owns the fonts, and callers only borrow the pointer.
    if (it == fonts_.end())
        it = fonts_.emplace(face->file(), loadFont(face->file(), "drawing its labels in the bundled font")).first;
    return it->second ? it->second.get() : font_.get();
}

UiPass::UiPass(const std::string& fontFile)
    : program_(kVertexShader, kFragmentShader), font_(loadFont(fontFile, "drawing the UI without text")) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records the buffer bound at that moment, so this must come before the
    // attribute setup.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE maps the bytes 0 to 255 to 0.0 to 1.0, the range the shader multiplies with.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, rgba)));
    glBindVertexArray(0);
}

UiPass::~UiPass() {
    glDeleteVertexArrays(1, &vertexArray_);
    glDeleteBuffers(1, &vertexBuffer_);
}

int UiPass::draw(World& world, const std::vector<UiElement>& ui, size_t firstDrawn, const DebugOverlay* overlay,
                 int drawCallsShown) {
    atlas_.beginFrame();
    batch_.clear();
    UiPainter painter(batch_, atlas_, font_.get(), textures_);
    paintWidgets(ui, firstDrawn, painter);
    // Painted last into the same batch, so the overlay lies over the widgets. Its number of draw
    // calls comes from the caller because this frame's own count is known only after submit.
    if (overlay && overlay->visible) overlay->paint(painter, world.screenSize(), drawCallsShown);
    return submit(world.screenSize());
}

void UiPass::paintWidgets(const std::vector<UiElement>& ui, size_t firstDrawn, UiPainter& painter) {
    const SceneObject* pressed = nullptr;  // the held button whose widgets are being drawn
    Vec2 pressedCentre{0, 0};
    for (size_t i = firstDrawn; i < ui.size(); ++i) {
        const UiElement& element = ui[i];
        if (!element.placement.shown()) continue;
        // Relies on the widgets of a button following it without a gap in `ui`: the first shown
        // element outside the button ends the pressed look.
        if (pressed && !isWithin(element.object, pressed)) pressed = nullptr;
        // Tested only when no button is active, so a held button inside another held one is not
        // sunk twice.
        if (!pressed && held(*element.object)) {
            pressed = element.object;
            pressedCentre = element.placement.rect.centre();
        }
        const Button* button = element.object->getComponent<Button>();
        Color tint = button && !button->interactable ? kGreyedOut : Color{};
        // Tints multiply: a greyed button that is also held gets both.
        if (pressed) tint = tinted(tint, kPressed);
        // Widgets shrink towards the button's centre, not their own, so the button and its
        // contents move as one.
        const UiPlacement at = pressed ? sunk(element.placement, pressedCentre) : element.placement;
        for (const Graphic* graphic : element.object->getComponents<Graphic>()) {
            if (graphic->enabled()) paintGraphic(painter, *graphic, at, tinted(graphic->color, tint));
        }
    }
}

int UiPass::submit(Vec2 screen) {
    // With nothing painted, the GL state is left untouched.
    if (batch_.draws().empty()) return 0;
    program_.use();
    glUniform2f(program_.uniform("uScreen"), screen.x, screen.y);
    glUniform1i(program_.uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    // The vertices all have depth 0, so draw order alone must decide what lies on top. The test is
    // still off on return, and the caller turns it on again for 3D drawing.
    glDisable(GL_DEPTH_TEST);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // Replaces the whole buffer each frame, so it grows and shrinks with the UI.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.vertices().size() * sizeof(UiVertex)),
                 batch_.vertices().data(), GL_STREAM_DRAW);
    for (const UiDraw& draw : batch_.draws()) {
        glBindTexture(GL_TEXTURE_2D, draw.texture);
        glDrawArrays(GL_TRIANGLES, draw.first, draw.count);
    }
    glBindVertexArray(0);
    return static_cast<int>(batch_.draws().size());
}

}  // namespace rt::gl
