// GlUiPass: widget local space -> root space -> drawable pixels as one matrix per widget; quads
// are built in the widget's local units and mapped through it.
#include "platform/gl/GlUiPass.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/gl/RenderLog.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Label.h"
#include "platform/ui/Localization.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/Widget.h"

namespace platform::gl {
namespace {

glm::vec2 Map(const glm::mat4& m, glm::vec2 p) {
    return glm::vec2(m * glm::vec4(p, 0.f, 1.f));
}

// Quad over the local rectangle [min, max] mapped by `m`. When the mapping keeps the axes
// (no turn), the corners are snapped to whole pixels so text and sprites stay sharp.
UiQuad LocalQuad(const glm::mat4& m, glm::vec2 min, glm::vec2 max, GLuint texture, glm::vec4 colour,
                 glm::vec2 uvMin, glm::vec2 uvMax, bool snap) {
    UiQuad quad;
    quad.corners = {Map(m, min), Map(m, {max.x, min.y}), Map(m, max), Map(m, {min.x, max.y})};
    if (snap && m[0].y == 0.f && m[1].x == 0.f) {
        for (glm::vec2& c : quad.corners) c = glm::round(c);
    }
    quad.texture = texture;
    quad.colour = colour;
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    return quad;
}

}  // namespace

SpriteAtlas& SpriteAtlases::Get(std::string_view name) {
    auto found = atlases_.find(name);
    if (found == atlases_.end()) found = atlases_.emplace(std::string(name), SpriteAtlas()).first;
    return found->second;
}

const SpriteFrame* SpriteAtlases::Find(std::string_view atlas, std::string_view sprite) const {
    auto found = atlases_.find(atlas);
    return found == atlases_.end() ? nullptr : found->second.Find(sprite);
}

void GlUiPass::Draw(std::span<Widget* const> widgets, const SpriteAtlases& atlases, TextCache& text,
                    GlUiPipeline& pipeline, int drawableWidth, int drawableHeight, DrawStats& stats) {
    const ScreenRect screen = GetScreenSize();
    const glm::vec2 drawablePerScreen(drawableWidth / screen.width, drawableHeight / screen.height);
    pipeline.Begin(UiProjection(float(drawableWidth), float(drawableHeight)));
    placements_.clear();
    // Root space to drawable pixels, made once for a run of widgets under the same root.
    const UIRoot* lastRoot = nullptr;
    glm::mat4 rootToPixels(1.f);
    float pixelsPerUnit = 1.f;
    // The parent's chain (its alphas and its root), found once for a run of widgets under the same
    // parent: the draw list keeps siblings together (the overview map's hundreds of tiles).
    const Transform* lastParent = nullptr;
    float ancestorsAlpha = 1.f;
    const UIRoot* parentRoot = nullptr;
    bool chainKnown = false;
    for (const Widget* widget : widgets) {
        if (!widget) continue;
        const auto* label = dynamic_cast<const Label*>(widget);
        const auto* sprite = label ? nullptr : dynamic_cast<const Sprite*>(widget);
        if (!label && !sprite) continue;  // a panel: its alpha reaches its children, it draws nothing
        const Transform* parent = widget->transform().parent();
        if (!chainKnown || parent != lastParent) {
            chainKnown = true;
            lastParent = parent;
            ancestorsAlpha = widget->ancestorsAlpha();
            parentRoot = parent ? UIRoot::Of(*parent) : nullptr;
        }
        const UIRoot* own = widget->object().GetComponent<UIRoot>();
        const UIRoot* root = own ? own : parentRoot;
        if (!root) continue;
        // widget local -> root space -> screen pixels -> drawable pixels
        if (root != lastRoot) {
            lastRoot = root;
            pixelsPerUnit = 1.f / root->unitsPerPixel();
            rootToPixels = glm::scale(glm::mat4(1.f), glm::vec3(drawablePerScreen, 1.f));
            rootToPixels =
                glm::translate(rootToPixels, glm::vec3(screen.width * 0.5f, screen.height * 0.5f, 0.f));
            rootToPixels = glm::scale(rootToPixels, glm::vec3(pixelsPerUnit, pixelsPerUnit, 1.f));
            rootToPixels = rootToPixels * glm::inverse(root->transform().localToWorldMatrix());
        }
        const glm::mat4 toPixels = rootToPixels * widget->transform().localToWorldMatrix();
        const glm::vec4 colour = widget->drawColor(ancestorsAlpha);
        if (label)
            AddLabel(*label, colour, toPixels, pixelsPerUnit * drawablePerScreen.y, text, pipeline);
        else
            AddSprite(*sprite, colour, toPixels, atlases, pipeline);
    }
    pipeline.End(stats);
}

void GlUiPass::AddSprite(const Sprite& sprite, const glm::vec4& colour, const glm::mat4& m,
                         const SpriteAtlases& atlases, GlUiPipeline& pipeline) {
    if (colour.a <= 0.f) return;
    const glm::vec2 half = sprite.size * 0.5f;
    const SpriteFrame* frame =
        sprite.spriteName.empty() ? nullptr : atlases.Find(sprite.atlas, sprite.spriteName);
    if (!frame) {
        if (!sprite.spriteName.empty() &&
            reportedSprites_.find(std::string_view(sprite.spriteName)) == reportedSprites_.end()) {
            reportedSprites_.insert(sprite.spriteName);
            RenderLog(sprite.plainWhenMissing ? "ui: no sprite \"%s\" in atlas \"%s\"; drawn as plain colour"
                                              : "ui: no sprite \"%s\" in atlas \"%s\"; not drawn",
                      sprite.spriteName.c_str(), sprite.atlas.c_str());
        }
        if (!sprite.spriteName.empty() && !sprite.plainWhenMissing) return;
        pipeline.Add(LocalQuad(m, -half, half, 0, colour, {0, 0}, {1, 1}, true));
        return;
    }
    if (sprite.type == SpriteType::Simple || sprite.border == glm::vec4(0.f)) {
        pipeline.Add(LocalQuad(m, -half, half, frame->texture, colour, frame->uvMin, frame->uvMax, true));
        return;
    }
    // Nine patches: borders (left, bottom, right, top) in UI units on screen, and the same
    // number of sprite pixels in the picture. Borders wider than the widget shrink to fit.
    glm::vec4 b = glm::max(sprite.border, glm::vec4(0.f));
    const float sx = b.x + b.z > sprite.size.x && b.x + b.z > 0.f ? sprite.size.x / (b.x + b.z) : 1.f;
    const float sy = b.y + b.w > sprite.size.y && b.y + b.w > 0.f ? sprite.size.y / (b.y + b.w) : 1.f;
    const float xs[4] = {-half.x, -half.x + b.x * sx, half.x - b.z * sx, half.x};
    const float ys[4] = {-half.y, -half.y + b.y * sy, half.y - b.w * sy, half.y};
    const glm::vec2 uvPerPixel = (frame->uvMax - frame->uvMin) / glm::vec2(frame->width, frame->height);
    const float us[4] = {frame->uvMin.x, frame->uvMin.x + std::min(b.x, float(frame->width)) * uvPerPixel.x,
                         frame->uvMax.x - std::min(b.z, float(frame->width)) * uvPerPixel.x, frame->uvMax.x};
    const float vs[4] = {frame->uvMin.y, frame->uvMin.y + std::min(b.y, float(frame->height)) * uvPerPixel.y,
                         frame->uvMax.y - std::min(b.w, float(frame->height)) * uvPerPixel.y, frame->uvMax.y};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row]) continue;
            pipeline.Add(LocalQuad(m, {xs[column], ys[row]}, {xs[column + 1], ys[row + 1]}, frame->texture,
                                   colour, {us[column], vs[row]}, {us[column + 1], vs[row + 1]}, false));
        }
    }
}

void GlUiPass::AddLabel(const Label& label, const glm::vec4& colour, const glm::mat4& m, float pixelsPerUnit,
                        TextCache& text, GlUiPipeline& pipeline) {
    if (colour.a <= 0.f || label.text().empty()) return;
    const int pixelSize = static_cast<int>(std::lround(label.fontSize * pixelsPerUnit));
    const TextLanguage language =
        TextLanguageFromName(label.fontLanguage.empty() ? Localization::Current().language()
                                                        : std::string_view(label.fontLanguage));
    // Wrapped to the label's width (or one line made narrow enough), stepped down to fit.
    const int maxWidth = std::max(1, static_cast<int>(std::floor(label.size.x * pixelsPerUnit)));
    const int maxHeight = std::max(1, static_cast<int>(std::floor(label.size.y * pixelsPerUnit)));
    const FittedText& fitted = text.Fit(label.text(), pixelSize, language, maxWidth, maxHeight, label.wrap);
    const int drawSize = fitted.pixelSize;
    const std::string_view lines = fitted.lines;
    const TextAlign align = label.alignment == TextAlignment::Left    ? TextAlign::Left
                            : label.alignment == TextAlignment::Right ? TextAlign::Right
                                                                      : TextAlign::Center;
    const TextTexture* texture = text.Get(lines, drawSize, language, align);
    if (!texture) return;  // no font for the language: logged once by the cache
    const glm::vec2 extent = glm::vec2(texture->width, texture->height) / pixelsPerUnit;
    const float halfWidth = label.size.x * 0.5f;
    float left = -extent.x * 0.5f;
    if (label.alignment == TextAlignment::Left) left = -halfWidth;
    if (label.alignment == TextAlignment::Right) left = halfWidth - extent.x;
    const glm::vec2 min(left, -extent.y * 0.5f);
    pipeline.Add(LocalQuad(m, min, min + extent, texture->texture, colour, {0, 0}, {1, 1}, true));
    if (texture->inkRight >= texture->inkLeft) {
        // Texture rows run from the top; local y runs up.
        const glm::vec2 inkMin(min.x + texture->inkLeft / pixelsPerUnit,
                               min.y + (texture->height - 1 - texture->inkBottom) / pixelsPerUnit);
        const glm::vec2 inkMax(min.x + (texture->inkRight + 1) / pixelsPerUnit,
                               min.y + (texture->height - texture->inkTop) / pixelsPerUnit);
        placements_.push_back(
            {&label, inkMin, inkMax, drawSize, 1 + int(std::count(lines.begin(), lines.end(), '\n'))});
    }
}

}  // namespace platform::gl
