/*
 * Paints every sprite on the CPU into one grid of cells and uploads two versions of it as
 * mipmapped textures. The constructor copies each cell to the place SpriteUv computes for the same
 * index, so the two must share their row and column arithmetic. A GL context must be current for
 * both construction and destruction.
 */
#include "app/render/GlSpriteAtlas.h"

#include <cstdint>
#include <vector>

#include "app/render/DrawList.h"
#include "platform/render/Sprite.h"

namespace sunbed {

namespace {

GLuint Upload(const std::vector<uint8_t>& pixels, int width, int height) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // The minifying filter reads the smaller levels, so without them the texture would be
    // incomplete. They are built from level 0, which must be filled first.
    glGenerateMipmap(GL_TEXTURE_2D);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return texture;
}

}  // namespace

GlSpriteAtlas::GlSpriteAtlas() {
    const int rows = (kSpriteCount + kAtlasColumns - 1) / kAtlasColumns;
    const int width = kAtlasColumns * kAtlasCell, height = rows * kAtlasCell;
    std::vector<uint8_t> straight(static_cast<size_t>(width) * height * 4, 0);
    for (int i = 0; i < kSpriteCount; ++i) {
        const std::vector<uint8_t> cell = DrawSprite(static_cast<Sprite>(i), kAtlasCell);
        // Index 10 goes to column 2, row 1, so its top-left pixel is (256, 128).
        const int x0 = (i % kAtlasColumns) * kAtlasCell, y0 = (i / kAtlasColumns) * kAtlasCell;
        for (int y = 0; y < kAtlasCell; ++y)
            for (int x = 0; x < kAtlasCell; ++x)
                for (int c = 0; c < 4; ++c)
                    straight[((static_cast<size_t>(y0 + y) * width) + x0 + x) * 4 + c] =
                        cell[(static_cast<size_t>(y) * kAtlasCell + x) * 4 + c];
    }
    // Colour is scaled by alpha and rounded down: 200 at alpha 128 becomes 25600 / 255 = 100.
    std::vector<uint8_t> premultiplied = straight;
    for (size_t p = 0; p < premultiplied.size(); p += 4)
        for (int c = 0; c < 3; ++c)
            premultiplied[p + c] = static_cast<uint8_t>(premultiplied[p + c] * premultiplied[p + 3] / 255);
    // Fully clear texels take white, so filtering a white sprite's rim gives no grey halo in the UI.
    for (size_t p = 0; p < straight.size(); p += 4)
        if (straight[p + 3] == 0) straight[p] = straight[p + 1] = straight[p + 2] = 255;
    premultiplied_ = Upload(premultiplied, width, height);
    straight_ = Upload(straight, width, height);
}

GlSpriteAtlas::~GlSpriteAtlas() {
    glDeleteTextures(1, &premultiplied_);
    glDeleteTextures(1, &straight_);
}

}  // namespace sunbed
