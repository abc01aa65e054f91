// The screen-space UI pass: images (with fills and rotation) and text, batched into as few
// draws as the textures and clip rects allow. Untextured images sample the white block of the
// glyph atlas, so plain panels and text share a draw call.

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/internal/renderer_impl.h"

namespace eng::gfx {

using namespace gl;

namespace {

constexpr float kTwoPi = 6.28318530718f;

// Appends vertices turned about centre; four calls make one quad. With y down, a 90 degree turn
// moves an offset of (1, 0) to (0, 1), from right of the centre to below it. The uv is not turned,
// so the image rotates with its rect.
struct UiGeometry {
    std::vector<QuadVertex>& quads;
    glm::vec2 centre;
    float cosR = 1.0f, sinR = 0.0f; // rotation, clockwise on screen (y points down)
    uint32_t color;

    void vertex(glm::vec2 p, glm::vec2 uv) {
        const glm::vec2 d = p - centre;
        const glm::vec2 r(centre.x + d.x * cosR - d.y * sinR, centre.y + d.x * sinR + d.y * cosR);
        quads.push_back({glm::vec3(r, 0.0f), uv, color});
    }
};

} // namespace

// Lays the list out as quads in frame pixels, then draws the runs in list order without depth, so
// later commands land on top. The font texture must exist before buildUi, because runs store its
// name. Changed atlas rows are uploaded after buildUi, as text layout can add glyphs.
void Renderer::Impl::renderUi(const UiDrawList& ui) {
    if (ui.empty() || frame.x < 1.0f || frame.y < 1.0f) return;
    const Image& atlas = fonts.atlas();
    if (!fontTexture || fontTextureSize != glm::ivec2(atlas.width(), atlas.height())) {
        if (fontTexture) glDeleteTextures(1, &fontTexture);
        glGenTextures(1, &fontTexture);
        glBindTexture(GL_TEXTURE_2D, fontTexture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlas.width(), atlas.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     atlas.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        fontTextureSize = {atlas.width(), atlas.height()};
        fonts.markAtlasClean();
        // The texture was bound directly, behind the state tracker's back, so its remembered
        // binding is made invalid.
        state.texture = ~0u;
    }
    // If the atlas had to be emptied half way, lay the whole list out again on the fresh atlas.
    if (!buildUi(ui)) buildUi(ui);

    // Uploads just the changed rows: a dirty range of 64 to 96 sends 32 rows starting at row 64,
    // at 4 bytes per pixel.
    if (fonts.atlasDirtyEnd() > fonts.atlasDirtyBegin()) {
        const int y0 = fonts.atlasDirtyBegin(), rows = fonts.atlasDirtyEnd() - y0;
        state.bindTexture(fontTexture);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, y0, atlas.width(), rows, GL_RGBA, GL_UNSIGNED_BYTE,
                        atlas.data() + static_cast<size_t>(y0) * atlas.width() * 4);
        fonts.markAtlasClean();
    }
    uploadQuads();

    glViewport(0, 0, static_cast<GLsizei>(frame.x), static_cast<GLsizei>(frame.y));
    state.useProgram(quadProgram.id());
    // Bottom and top are swapped so that y = 0 is the upper edge of the frame. This overwrites the
    // camera matrix in the shared quad program; setCameraUniforms puts one back for the next
    // camera.
    const glm::mat4 projection = glm::ortho(0.0f, frame.x, frame.y, 0.0f, -1.0f, 1.0f);
    glUniformMatrix4fv(quadU.viewProj, 1, GL_FALSE, glm::value_ptr(projection));
    state.setDepth(false, false);
    state.setCull(false);
    // Mirrors the GL scissor switch so it is toggled just when neighbouring runs differ.
    bool scissorOn = true;
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, static_cast<GLsizei>(frame.x), static_cast<GLsizei>(frame.y));
    for (const QuadRun& run : runs) {
        if (run.scissor) {
            if (!scissorOn) glEnable(GL_SCISSOR_TEST);
            glScissor(run.scissorRect[0], run.scissorRect[1], run.scissorRect[2], run.scissorRect[3]);
            scissorOn = true;
        } else if (scissorOn) {
            glDisable(GL_SCISSOR_TEST);
            scissorOn = false;
        }
        // Measures what drawQuadRun adds to the total, so the UI count follows it.
        const uint32_t before = stats.drawCalls;
        drawQuadRun(run);
        stats.uiDrawCalls += stats.drawCalls - before;
    }
    glDisable(GL_SCISSOR_TEST);
    state.setDepth(true, true);
}

// Gives up with false when fonts.layout does, leaving quads and runs partly filled. Calling again
// is fine because both are cleared first.
bool Renderer::Impl::buildUi(const UiDrawList& ui) {
    quads.clear();
    runs.clear();
    glm::vec2 canvas = ui.canvasSize();
    // Without a usable canvas size, units are frame pixels and both scales become 1.
    if (canvas.x <= 0.0f || canvas.y <= 0.0f) canvas = frame;
    const float sx = frame.x / canvas.x, sy = frame.y / canvas.y;
    const glm::vec2 white = fonts.whiteUv();

    // Continues the last run if texture and clip are the same, otherwise opens a new one at the
    // current quad. It must be called before a command's vertices are pushed, since firstQuad is
    // taken from the vertex count.
    auto beginUiRun = [&](GLuint texture, const UiDrawList::Command& c) {
        GLint rect[4] = {0, 0, 0, 0};
        if (c.clipped) {
            // Rounds the edges rather than the size, so clips that share an edge still meet: 10.4
            // to 20.6 becomes 10 to 21, a width of 11.
            const float x0 = std::round(c.clip.x * sx), x1 = std::round((c.clip.x + c.clip.width) * sx);
            const float y0 = std::round(c.clip.y * sy), y1 = std::round((c.clip.y + c.clip.height) * sy);
            rect[0] = static_cast<GLint>(x0);
            // GL counts scissor rows from the bottom. In a frame 600 high, a clip from y 100 to
            // 150 starts at 600 - 150 = 450.
            rect[1] = static_cast<GLint>(frame.y - y1);
            // glScissor rejects negative sizes, so an inverted clip becomes an empty one.
            rect[2] = static_cast<GLint>(std::max(x1 - x0, 0.0f));
            rect[3] = static_cast<GLint>(std::max(y1 - y0, 0.0f));
        }
        if (!runs.empty()) {
            const QuadRun& last = runs.back();
            if (last.texture == texture && last.scissor == c.clipped &&
                (!c.clipped || std::equal(rect, rect + 4, last.scissorRect)))
                return;
        }
        QuadRun run;
        run.texture = texture;
        run.blend = BlendMode::Transparent;
        run.firstQuad = static_cast<uint32_t>(quads.size() / 4);
        run.scissor = c.clipped;
        std::copy(rect, rect + 4, run.scissorRect);
        runs.push_back(run);
    };

    for (const UiDrawList::Command& c : ui.commands()) {
        const Rect px{c.rect.x * sx, c.rect.y * sy, c.rect.width * sx, c.rect.height * sy};
        if (c.kind == UiDrawList::Kind::Text) {
            glyphs.clear();
            TextLayoutOptions options;
            // Scaled by the vertical factor alone, so glyphs keep their shape when the canvas and
            // frame have different proportions.
            options.size = c.text.size * sy;
            options.align = c.text.align;
            options.valign = c.text.valign;
            options.wrap = c.text.wrap;
            options.lineSpacing = c.text.lineSpacing;
            if (!fonts.layout(c.text.font, ui.textOf(c), px, options, glyphs)) return false;
            if (glyphs.empty()) continue;
            beginUiRun(fontTexture, c);
            const uint32_t color = packRgba8(c.text.color * glm::vec4(1.0f, 1.0f, 1.0f, c.alpha));
            for (const GlyphQuad& g : glyphs) {
                const float x0 = g.rect.x, y0 = g.rect.y, x1 = x0 + g.rect.width, y1 = y0 + g.rect.height;
                // A glyph's uv holds two opposite corners, xy and zw, whereas an image's uvRect
                // holds an offset and a size.
                quads.push_back({{x0, y0, 0.0f}, {g.uv.x, g.uv.y}, color});
                quads.push_back({{x1, y0, 0.0f}, {g.uv.z, g.uv.y}, color});
                quads.push_back({{x1, y1, 0.0f}, {g.uv.z, g.uv.w}, color});
                quads.push_back({{x0, y1, 0.0f}, {g.uv.x, g.uv.w}, color});
                ++runs.back().quadCount;
            }
            continue;
        }

        const UiImage& im = c.image;
        const float amount = im.fill == FillMethod::None ? 1.0f : std::clamp(im.fillAmount, 0.0f, 1.0f);
        // Leaves before beginUiRun, so an invisible image does not open an empty run.
        if (amount <= 0.0f || px.width <= 0.0f || px.height <= 0.0f) continue;
        const bool textured = static_cast<bool>(im.texture);
        beginUiRun(textured ? textureId(im.texture) : fontTexture, c);
        const float a = std::cos(glm::radians(im.rotation)), b = std::sin(glm::radians(im.rotation));
        UiGeometry geo{quads,
                       {px.x + px.width * 0.5f, px.y + px.height * 0.5f},
                       a,
                       b,
                       packRgba8(im.color * glm::vec4(1.0f, 1.0f, 1.0f, c.alpha))};
        // uv of a point given as 0..1 across the rect (x right, y down).
        auto uvAt = [&](float fx, float fy) {
            return textured ? glm::vec2(im.uvRect.x + fx * im.uvRect.z, im.uvRect.y + fy * im.uvRect.w)
                            : white;
        };

        const bool radial = im.fill == FillMethod::Radial360 || im.fill == FillMethod::Radial;
        if (!radial || amount >= 1.0f) {
            // Position and uv are trimmed by the same fractions, so the image is uncovered rather
            // than squeezed. A horizontal fill of 0.25 spans 0 to 0.25, or 0.75 to 1 when
            // reversed.
            float fx0 = 0.0f, fx1 = 1.0f, fy0 = 0.0f, fy1 = 1.0f;
            if (im.fill == FillMethod::Horizontal) {
                if (im.fillReversed)
                    fx0 = 1.0f - amount;
                else
                    fx1 = amount;
            } else if (im.fill == FillMethod::Vertical) {
                if (im.fillReversed)
                    fy1 = amount; // from the top down
                else
                    fy0 = 1.0f - amount; // from the bottom up
            }
            auto at = [&](float fx, float fy) {
                return glm::vec2(px.x + fx * px.width, px.y + fy * px.height);
            };
            geo.vertex(at(fx0, fy0), uvAt(fx0, fy0));
            geo.vertex(at(fx1, fy0), uvAt(fx1, fy0));
            geo.vertex(at(fx1, fy1), uvAt(fx1, fy1));
            geo.vertex(at(fx0, fy1), uvAt(fx0, fy1));
            ++runs.back().quadCount;
            continue;
        }

        // Radial: a fan from the centre to points on the rect's edge, with a vertex at every
        // corner the sweep passes so the edge stays straight. Work in 0..1 of the rect, y down;
        // angles clockwise from 12 o'clock.
        const bool full = im.fill == FillMethod::Radial360;
        const glm::vec2 centre =
            full ? glm::vec2(0.5f) : glm::clamp(im.radialCentre, glm::vec2(0.0f), glm::vec2(1.0f));
        const float start = glm::radians(full ? 0.0f : im.radialStart);
        const float sweep = amount * glm::radians(full ? 360.0f : std::clamp(im.radialRange, 0.0f, 360.0f));
        const float dir = im.fillReversed ? -1.0f : 1.0f;
        // Follows a ray from the centre to the nearest side it meets. From (0.5, 0.5) at 45
        // degrees both axes give t = 0.5 / 0.707, which lands on the corner (1, 0). An axis the
        // ray barely moves along is skipped to avoid dividing by almost zero. If the centre lies
        // on a side and the ray points outwards, t is 0 and the centre itself is returned.
        auto edgePoint = [&](float angle) {
            const glm::vec2 d(std::sin(angle), -std::cos(angle));
            float t = 1e9f;
            for (int axis = 0; axis < 2; ++axis) {
                if (std::abs(d[axis]) < 1e-6f) continue;
                t = std::min(t, ((d[axis] > 0.0f ? 1.0f : 0.0f) - centre[axis]) / d[axis]);
            }
            return centre + d * std::max(t, 0.0f);
        };
        auto emit = [&](glm::vec2 f) {
            geo.vertex({px.x + f.x * px.width, px.y + f.y * px.height}, uvAt(f.x, f.y));
        };
        // Sweep offsets (0..sweep) of the corners, in sweep order.
        float cornerAt[4];
        int corners = 0;
        const glm::vec2 cornerPoints[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        for (const glm::vec2& k : cornerPoints) {
            const glm::vec2 d = k - centre;
            // A corner that coincides with the centre has no direction, so it is left out.
            if (glm::dot(d, d) < 1e-8f) continue;
            const float a = std::atan2(d.x, -d.y); // clockwise from up
            // fmod keeps the sign of its input, so a turn is added and the remainder taken again.
            // With a start of 90 degrees, a corner at 45 is 315 degrees ahead, or 45 when the
            // sweep is reversed.
            const float offset = std::fmod(std::fmod(dir * (a - start), kTwoPi) + kTwoPi, kTwoPi);
            // Corners at either end of the sweep are dropped, because those points are emitted
            // anyway and would make empty triangles.
            if (offset > 1e-5f && offset < sweep - 1e-5f) cornerAt[corners++] = offset;
        }
        // Corners were visited in a fixed order, not from the start angle, and the fan has to
        // advance steadily.
        std::sort(cornerAt, cornerAt + corners);
        glm::vec2 previous = edgePoint(start);
        // The extra pass closes the fan at the end of the sweep. A quarter fill from the middle
        // passes the corner at 45 degrees, giving two triangles: (0.5, 0) to (1, 0), then (1, 0)
        // to (1, 0.5).
        for (int i = 0; i <= corners; ++i) {
            const float offset = i < corners ? cornerAt[i] : sweep;
            const glm::vec2 next = edgePoint(start + dir * offset);
            // Triangle centre-previous-next as a quad whose last corner repeats.
            emit(centre);
            emit(previous);
            emit(next);
            emit(next);
            ++runs.back().quadCount;
            previous = next;
        }
    }
    return true;
}

} // namespace eng::gfx
