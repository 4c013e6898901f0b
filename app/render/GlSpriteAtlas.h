#pragma once

#include <epoxy/gl.h>

namespace sunbed {

/// Every sprite drawn once into two GL textures laid out as SpriteUv says: premultiplied for the
/// world's quads, straight alpha for the UI layer.
class GlSpriteAtlas {
public:
    GlSpriteAtlas();
    GlSpriteAtlas(const GlSpriteAtlas&) = delete;
    GlSpriteAtlas& operator=(const GlSpriteAtlas&) = delete;
    ~GlSpriteAtlas();

    GLuint Premultiplied() const { return premultiplied_; }
    GLuint Straight() const { return straight_; }

private:
    GLuint premultiplied_ = 0;
    GLuint straight_ = 0;
};

}  // namespace sunbed
