// The UI pass on real widgets: sprites from the atlas where their root space puts them, widget
// alpha down the hierarchy, sliced borders, turned widgets, labels in English and Chinese with
// glyph pixels inside their rectangles (and not missing-glyph boxes), alignment, label textures
// made only when text, size or language change, and the missing-sprite fallback.
#include <gtest/gtest.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "RenderTestSupport.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Runtime.h"
#include "platform/runtime/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"
#include "platform/ui/WidgetGallery.h"

namespace platform::gl::test {
namespace {

// Opaque, to match the camera's clear colour in SetUp: Near compares alpha too, so a pixel no
// widget touched reads back as exactly this.
const Rgba8 kBlack{0, 0, 0, 255};

// Each test gets a fresh scene with one camera and one UI root, adds widgets through the Make
// helpers, calls Draw, then reads the framebuffer back. Widget positions and sizes are in root
// units while pixels are half as many, so tests convert with At for single points and Rect for
// areas.
class UiPassTest : public RendererFixture {
protected:
    void SetUp() override {
        RendererFixture::SetUp();
        // A fatal assertion in the base SetUp returns only from that function. Without this check
        // the code below would go on to use a null renderer_.
        if (HasFatalFailure()) return;
        // The language is process-wide state that several tests change, so it is set here and
        // again in TearDown. Glyph choice and texture counts would otherwise depend on the order
        // of the tests.
        Localization::Current().SetLanguage("English");
        std::vector<NamedImage> images;
        images.push_back({"red", RgbaImage(16, 16, {255, 0, 0, 255})});
        images.push_back({"green", RgbaImage(16, 16, {0, 255, 0, 255})});
        // Each third of the picture is 4 pixels, so frame and centre are easy to tell apart both
        // when it is sliced and when it is stretched whole.
        RgbaImage framed(12, 12, {255, 0, 0, 255});  // 4-pixel red frame round a blue centre
        for (int y = 4; y < 8; ++y)
            for (int x = 4; x < 8; ++x) framed.Set(x, y, {0, 0, 255, 255});
        images.push_back({"framed", framed});
        renderer_->Sprites().Build(std::move(images));
        // A camera clearing to black under the UI.
        SceneObject* cameraObject = runtime_.CreateObject("Camera");
        Camera* camera = cameraObject->AddComponent<Camera>();
        camera->clearFlags = CameraClearFlags::SolidColor;
        camera->backgroundColor = {0, 0, 0, 1};
        rootObject_ = runtime_.CreateObject("UI Root");
        root_ = rootObject_->AddComponent<UIRoot>();
        // With kHeight at 240 the root is 480 units high, so a 100 x 60 sprite covers 50 x 30
        // pixels. The pixel margins in the tests below rest on this ratio.
        root_->manualHeight = 2.f * kHeight;  // two UI units per pixel
    }
    void TearDown() override {
        RendererFixture::TearDown();
        Localization::Current().SetLanguage("English");
    }

    // The position is local to the parent, and a null parent means the UI root. A widget under
    // another one therefore inherits its parent's placement, and only direct children of the root
    // can be looked up by passing the same point to At.
    SceneObject* Make(glm::vec2 at, SceneObject* parent = nullptr) {
        SceneObject* object = runtime_.CreateObject("Widget", &(parent ? parent : rootObject_)->transform());
        object->transform().SetLocalPosition(glm::vec3(at, 0));
        return object;
    }
    Sprite* MakeSprite(const std::string& name, glm::vec2 at, glm::vec2 size, SceneObject* parent = nullptr) {
        Sprite* sprite = Make(at, parent)->AddComponent<Sprite>();
        sprite->spriteName = name;
        sprite->size = size;
        return sprite;
    }
    Label* MakeLabel(const std::string& text, glm::vec2 at, glm::vec2 size, int fontSize = 48) {
        Label* label = Make(at)->AddComponent<Label>();
        label->SetText(text);
        label->size = size;
        label->fontSize = fontSize;
        return label;
    }
    // Draws the scene as it stands, without stepping the runtime, so changes made to widgets since
    // the last call show up but nothing that needs a frame update happens. Reading the GL error
    // also clears it, which keeps one bad draw from being blamed on the next.
    void Draw() {
        renderer_->DrawFrame(CollectRenderFrame());
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));  // every draw call valid for the core profile
    }
    // Window pixel (bottom-left origin) of a point in the root's UI space.
    glm::ivec2 At(glm::vec2 rootPoint) const {
        glm::vec2 p = root_->RootToScreen(rootPoint);
        return {int(p.x), int(p.y)};
    }
    // The widget rectangle (root space, centre and size) as a top-row-origin pixel rectangle.
    struct PixelRect {
        int left, top, width, height;
    };
    // Screen y grows upwards but image rows count from the top, so the upper edge becomes the top
    // row: with lo.y = 150 and hi.y = 200 the top is 240 - 200 = 40 and the height 50, which
    // covers rows 40 to 89. Left is rounded down and the sizes up, so that pixels partly covered
    // at those edges are counted.
    PixelRect Rect(glm::vec2 centre, glm::vec2 size) const {
        glm::vec2 lo = root_->RootToScreen(centre - size * 0.5f),
                  hi = root_->RootToScreen(centre + size * 0.5f);
        return {int(std::floor(lo.x)), kHeight - int(std::ceil(hi.y)), int(std::ceil(hi.x - lo.x)),
                int(std::ceil(hi.y - lo.y))};
    }

    // The two pointers below refer to objects made through this runtime and are never deleted
    // here. As a member of the derived class it is destroyed before the renderer_ of the base.
    Runtime runtime_;
    SceneObject* rootObject_ = nullptr;
    UIRoot* root_ = nullptr;
};

// The red sprite reaches 50 units right of its centre and 30 up. The point at (+45, +25) is
// therefore just inside the corner, and the one at +56 is 6 units, or 3 pixels, past the right
// edge. Both pictures come from the atlas built in SetUp, so two quads must fit in one draw call.
TEST_F(UiPassTest, SpritesLandWhereTheirRootSpacePutsThemAndShareOneDrawPerAtlas) {
    MakeSprite("red", {-100, 50}, {100, 60});
    MakeSprite("green", {120, -80}, {60, 60});
    Draw();
    EXPECT_TRUE(Near(ReadPixel(At({-100, 50}).x, At({-100, 50}).y), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ReadPixel(At({-100 + 45, 50 + 25}).x, At({-100 + 45, 50 + 25}).y), {255, 0, 0, 255}));
    EXPECT_TRUE(Near(ReadPixel(At({-100 + 56, 50}).x, At({-100 + 56, 50}).y), kBlack));  // just outside
    EXPECT_TRUE(Near(ReadPixel(At({120, -80}).x, At({120, -80}).y), {0, 255, 0, 255}));
    EXPECT_EQ(renderer_->LastFrameStats().uiDrawCalls, 1);
    EXPECT_EQ(renderer_->LastFrameStats().uiQuads, 2);
}

// Alpha multiplies down the hierarchy: 0.5 * 0.5 = 0.25, and 0.25 * 255 = 63.75, which rounds to
// 64 over black. At zero the child must add no quad at all, which a black pixel alone would not
// prove, hence the check of the quad count.
TEST_F(UiPassTest, PanelAlphaDimsTheSpritesUnderItAndZeroHidesThem) {
    SceneObject* panel = Make({0, 0});
    Widget* panelWidget = panel->AddComponent<Widget>();
    panelWidget->alpha = 0.5f;
    Sprite* child = MakeSprite("red", {0, 0}, {80, 80}, panel);
    child->alpha = 0.5f;
    Draw();
    EXPECT_TRUE(Near(ReadPixel(At({0, 0}).x, At({0, 0}).y), {64, 0, 0, 255}, 2));  // 0.25 of red over black
    panelWidget->alpha = 0.f;
    Draw();
    EXPECT_TRUE(Near(ReadPixel(At({0, 0}).x, At({0, 0}).y), kBlack));
    EXPECT_EQ(renderer_->LastFrameStats().uiQuads, 0);
}

// Both framed sprites are 200 units wide. Sliced, the left border stays 4 units, so 2 units in is
// red and 40 units in is blue. Stretched, the 4 of 12 frame pixels grow to about 67 units, so the
// same 40 units in is still red.
TEST_F(UiPassTest, SlicedSpriteKeepsItsBordersAndTurnedSpriteTurns) {
    Sprite* sliced = MakeSprite("framed", {-150, 0}, {200, 100});
    sliced->type = SpriteType::Sliced;
    sliced->border = {4, 4, 4, 4};
    Sprite* stretched = MakeSprite("framed", {150, 0}, {200, 100});
    Draw();
    auto pixel = [&](glm::vec2 p) {
        glm::ivec2 w = At(p);
        return ReadPixel(w.x, w.y);
    };
    EXPECT_TRUE(Near(pixel({-150, 0}), {0, 0, 255, 255}));
    EXPECT_TRUE(Near(pixel({-150 - 100 + 2, 0}), {255, 0, 0, 255}));   // in the 4-unit border
    EXPECT_TRUE(Near(pixel({-150 - 100 + 40, 0}), {0, 0, 255, 255}));  // well inside: centre
    EXPECT_TRUE(Near(pixel({150 - 100 + 40, 0}), {255, 0, 0, 255}));   // stretched: a third is frame
    // A long thin bar turned a quarter about z stands upright.
    stretched->object().SetActive(false);
    sliced->object().SetActive(false);
    // Turned, the bar spans 100 units up and down but only 10 to each side, so (0, 80) is green
    // and (80, 0) is black. Without the turn the two results would be swapped.
    Sprite* bar = MakeSprite("green", {0, 0}, {200, 20});
    bar->transform().SetLocalRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 0, 1)));
    Draw();
    EXPECT_TRUE(Near(pixel({0, 80}), {0, 255, 0, 255}));
    EXPECT_TRUE(Near(pixel({80, 0}), kBlack));
}

// The three rectangles are 70 units high with centres 120 apart, so they never overlap. That lets
// the ink of the whole frame be compared with the sum of the three counts: one glyph pixel outside
// any rectangle makes the totals differ.
TEST_F(UiPassTest, EnglishAndChineseLabelsPutGlyphsInTheirRectanglesAndNotBoxes) {
    Localization::Current().SetLanguage("Chinese1");
    const glm::vec2 size(360, 70);
    MakeLabel("Level 12", {0, 120}, size);
    MakeLabel("簡單關卡", {0, 0}, size);
    Label* boxes = MakeLabel("\xCD\xB8\xCD\xB9\xCD\xB8\xCD\xB9", {0, -120}, size);  // unassigned code points
    Draw();
    SaveFrameIfAsked("ui-labels");
    const RgbaImage frame = ReadWindow();
    auto ink = [&](glm::vec2 centre) {
        PixelRect r = Rect(centre, size);
        return CountDifferent(frame, r.left, r.top, r.width, r.height, kBlack);
    };
    const int english = ink({0, 120}), chinese = ink({0, 0}), missing = ink({0, -120});
    EXPECT_GT(english, 80);
    EXPECT_GT(chinese, 150);
    EXPECT_EQ(CountDifferent(frame, 0, 0, kWidth, kHeight, kBlack), english + chinese + missing)
        << "glyph pixels outside the label rectangles";
    // The Chinese label's pixels are not four copies of the missing-glyph box.
    auto cut = [&](glm::vec2 centre) {
        PixelRect r = Rect(centre, size);
        std::vector<Rgba8> pixels;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) pixels.push_back(frame.At(x, y));
        return pixels;
    };
    // Both cuts have the same size, so the vectors can differ only in their pixels. Ink alone
    // would not be enough, since missing-glyph boxes leave ink too.
    EXPECT_TRUE(cut({0, 0}) != cut({0, -120}));
    boxes->object().SetActive(false);
}

TEST_F(UiPassTest, LabelThatNamesItsFontLanguageUsesThatFontWhateverTheCurrentLanguage) {
    // A language menu writes each language's name in its own script: 骨 differs between the
    // traditional and the simplified face, so the two labels must differ pixel for pixel.
    Localization::Current().SetLanguage("English");
    const glm::vec2 size(120, 80);
    Label* traditional = MakeLabel("骨", {-100, 0}, size, 60);
    traditional->fontLanguage = "Chinese1";
    Label* simplified = MakeLabel("骨", {100, 0}, size, 60);
    simplified->fontLanguage = "Chinese2";
    Draw();
    const RgbaImage frame = ReadWindow();
    auto cut = [&](glm::vec2 centre) {
        PixelRect r = Rect(centre, size);
        std::vector<Rgba8> pixels;
        for (int y = r.top; y < r.top + r.height; ++y)
            for (int x = r.left; x < r.left + r.width; ++x) pixels.push_back(frame.At(x, y));
        return pixels;
    };
    // Halving the size turns units into pixels: 120 x 80 units are 60 x 40 pixels. This shows that
    // something was drawn before the two cuts are compared.
    EXPECT_GT(CountDifferent(frame, Rect({-100, 0}, size).left, Rect({-100, 0}, size).top, int(size.x / 2),
                             int(size.y / 2), kBlack),
              20);
    EXPECT_TRUE(cut({-100, 0}) != cut({100, 0}));
    // The control case: with the same font language the labels must match exactly, which shows
    // that the difference above came from the font and not from the position. The centres are 200
    // units apart, a whole 100 pixels, so both labels sit alike on the pixel grid.
    simplified->fontLanguage = "Chinese1";
    Draw();
    const RgbaImage same = ReadWindow();
    PixelRect a = Rect({-100, 0}, size), b = Rect({100, 0}, size);
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += !(same.At(a.left + x, a.top + y) == same.At(b.left + x, b.top + y));
    EXPECT_EQ(differing, 0);
}

// The rectangle is 250 pixels wide, far wider than the word, so the alignments leave clearly
// different gaps. The test scans its columns for the first and last one with ink and judges the
// gaps on both sides, in pixels.
TEST_F(UiPassTest, AlignmentPlacesTheTextAtTheLeftCentreOrRightOfItsRectangle) {
    const glm::vec2 size(500, 60);
    Label* label = MakeLabel("Stars", {0, 0}, size, 40);
    struct Case {
        TextAlignment alignment;
        const char* name;
    };
    for (Case c : {Case{TextAlignment::Left, "left"}, Case{TextAlignment::Center, "centre"},
                   Case{TextAlignment::Right, "right"}}) {
        label->alignment = c.alignment;
        Draw();
        const RgbaImage frame = ReadWindow();
        PixelRect r = Rect({0, 0}, size);
        int first = -1, last = -1;
        for (int x = r.left; x < r.left + r.width; ++x) {
            if (CountDifferent(frame, x, r.top, 1, r.height, kBlack) > 0) {
                if (first < 0) first = x;
                last = x;
            }
        }
        // Stops here when no column has ink, because the gaps below would otherwise be worked out
        // from -1.
        ASSERT_GE(first, 0) << c.name;
        // Both gaps count empty columns. The last column is r.left + r.width - 1, so ink that
        // reaches it gives a right gap of 0.
        const int leftGap = first - r.left, rightGap = r.left + r.width - 1 - last;
        if (c.alignment == TextAlignment::Left) {
            EXPECT_LT(leftGap, 6) << c.name;
            EXPECT_GT(rightGap, 100) << c.name;
        } else if (c.alignment == TextAlignment::Right) {
            EXPECT_LT(rightGap, 6) << c.name;
            EXPECT_GT(leftGap, 100) << c.name;
        } else {
            EXPECT_NEAR(leftGap, rightGap, 4) << c.name;
        }
    }
}

// TexturesMade is a running total on a renderer made anew for this test, so each step expects the
// former count plus one, or the same count if the change must reuse the texture. Steps that draw
// several times also prove that the texture is kept between frames.
TEST_F(UiPassTest, LabelTexturesAreMadeOnlyWhenTextSizeOrLanguageChange) {
    Label* label = MakeLabel("Moves: 3", {0, 0}, {300, 60});
    for (int frame = 0; frame < 10; ++frame) Draw();
    EXPECT_EQ(renderer_->Text().TexturesMade(), 1u);
    label->color = {1, 0.5f, 0, 1};  // colour tints the same texture
    label->alpha = 0.5f;
    for (int frame = 0; frame < 3; ++frame) Draw();
    EXPECT_EQ(renderer_->Text().TexturesMade(), 1u);
    label->SetText("Moves: 4");
    Draw();
    Draw();
    EXPECT_EQ(renderer_->Text().TexturesMade(), 2u);
    label->fontSize = 60;
    Draw();
    EXPECT_EQ(renderer_->Text().TexturesMade(), 3u);
    // The text is unchanged, but the label names no font language of its own, so the current
    // language matters and the texture must be made again.
    Localization::Current().SetLanguage("Chinese2");
    Draw();
    EXPECT_EQ(renderer_->Text().TexturesMade(), 4u);
    // A scale animation does not re-rasterise.
    label->transform().SetLocalScale({1.3f, 1.3f, 1});
    Draw();
    EXPECT_EQ(renderer_->Text().TexturesMade(), 4u);
}

TEST_F(UiPassTest, SpriteMissingFromTheAtlasLogsOnceAndShowsItsPlainColourOrNothing) {
    std::vector<std::string> lines;
    // Declared after the vector it writes to, so it is destroyed first and its lambda never refers
    // to a dead vector.
    ScopedLogSink sink([&](std::string_view, std::string_view line) { lines.emplace_back(line); });
    Sprite* sprite = MakeSprite("SelectButton-3.jpg", {0, 0}, {100, 100});
    sprite->color = {0, 0, 1, 1};
    for (int frame = 0; frame < 3; ++frame) Draw();
    // Three frames with the same missing name must give one line, so a lasting fault does not
    // flood the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SelectButton-3.jpg"), std::string::npos) << lines[0];
    EXPECT_TRUE(Near(ReadPixel(At({0, 0}).x, At({0, 0}).y), {0, 0, 255, 255}));
    // A name with a picture ending finds the sprite stored without it.
    sprite->spriteName = "red.png";
    sprite->color = {1, 1, 1, 1};
    Draw();
    EXPECT_TRUE(Near(ReadPixel(At({0, 0}).x, At({0, 0}).y), {255, 0, 0, 255}));

    // A picture that must not show as a box draws nothing when it is missing.
    sprite->spriteName = "title-missing";
    sprite->plainWhenMissing = false;
    Draw();
    EXPECT_TRUE(Near(ReadPixel(At({0, 0}).x, At({0, 0}).y), kBlack)) << "no white box";
    // The second line belongs to the new missing name. It also shows that finding the sprite for
    // red.png logged nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[1].find("\"title-missing\" in atlas \"\"; not drawn"), std::string::npos) << lines[1];
}

}  // namespace
}  // namespace platform::gl::test

namespace platform::gl::test {
namespace {

// The widget gallery, the UI layer's living reference, drawn whole at a phone-like size with
// stand-in pictures for its sprite names: every label puts glyphs inside its rectangle, and
// nothing is reported missing.
TEST_F(UiPassTest, WidgetGalleryDrawsEveryLabelAndSprite) {
    // The gallery brings its own UI root, so the fixture's is switched off to leave one active.
    rootObject_->SetActive(false);
    Localization::Current().LoadFromText(
        R"({"k_soundOn": {"English": "Sound: On", "Chinese1": "音效：開", "Chinese2": "音效：开"}})");
    std::vector<NamedImage> pictures;
    // A filled circle of radius 15 round the middle of the picture, transparent outside. Pixel (1,
    // 15) is inside with 210.25 + 0.25 < 225, while (0, 15) is outside with 240.5, which leaves an
    // empty rim one pixel wide.
    auto disc = [](Rgba8 colour) {
        RgbaImage image(32, 32, {0, 0, 0, 0});
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
                if ((x - 15.5f) * (x - 15.5f) + (y - 15.5f) * (y - 15.5f) < 15.f * 15.f)
                    image.Set(x, y, colour);
        return image;
    };
    // A dark plate with a light edge two pixels wide: e picks the two outermost rows and columns
    // on each side.
    RgbaImage panel(64, 64, {40, 60, 90, 255});
    for (int i = 0; i < 64; ++i)
        for (int e : {0, 1, 62, 63}) {
            panel.Set(i, e, {230, 230, 230, 255});
            panel.Set(e, i, {230, 230, 230, 255});
        }
    pictures.push_back({"button", RgbaImage(64, 32, {70, 130, 200, 255})});
    pictures.push_back({"panel", panel});
    pictures.push_back({"star", disc({255, 220, 60, 255})});
    pictures.push_back({"circle", disc({255, 255, 255, 255})});
    pictures.push_back({"SelectButton-0", RgbaImage(48, 48, {120, 200, 120, 255})});
    renderer_->Sprites().Build(std::move(pictures));
    // The sink is in place before the gallery is built, so messages from building, the first frame
    // and drawing all count against the check at the end.
    std::vector<std::string> lines;
    ScopedLogSink sink([&](std::string_view tag, std::string_view line) {
        lines.push_back(std::string(tag) + ": " + std::string(line));
    });
    SceneObject* gallery = BuildWidgetGallery(runtime_);
    ASSERT_NE(gallery, nullptr);
    // Rect and At convert through root_, so it must point to the gallery's root before any label
    // is measured.
    root_ = gallery->GetComponent<UIRoot>();
    runtime_.RunFrame(1.f / 60.f);  // anchors place themselves at scene start
    Draw();
    SaveFrameIfAsked("widget-gallery");
    const RgbaImage frame = ReadWindow();
    int labels = 0;
    for (Widget* widget : Widget::DrawList()) {
        auto* label = dynamic_cast<Label*>(widget);
        // Labels with no text or no opacity are meant to leave no ink, so they are not counted.
        if (!label || label->text().empty() || label->drawColor().a <= 0.f) continue;
        ++labels;
        // Gallery labels may be nested, so the world position is taken back through the inverse of
        // the root's matrix into the root space that Rect expects.
        glm::vec2 centre = glm::vec2(glm::inverse(root_->transform().localToWorldMatrix()) *
                                     glm::vec4(label->transform().position(), 1.f));
        PixelRect r = Rect(centre, label->size);
        // Labels sit on panels and buttons of various colours, so the rectangle's top-left pixel
        // serves as the background. It is clamped because a rectangle may reach past the window: a
        // left of -5 reads column 0. The wide tolerance of 24 keeps small shade changes from
        // passing as ink.
        const Rgba8 background =
            frame.At(std::clamp(r.left, 0, kWidth - 1), std::clamp(r.top, 0, kHeight - 1));
        EXPECT_GT(CountDifferent(frame, r.left, r.top, r.width, r.height, background, 24), 10)
            << label->object().name() << " \"" << label->text() << "\"";
    }
    // Guards the loop above, which would pass without checking anything if the gallery had no
    // visible labels.
    EXPECT_GE(labels, 10);
    // The streamed message is evaluated only on failure, so front() is never called on an empty
    // vector.
    EXPECT_TRUE(lines.empty()) << lines.front();
}

}  // namespace
}  // namespace platform::gl::test
