#include "app/render/Screenshot.h"

#include <epoxy/gl.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace sunbed {

bool WriteScreenshot(const std::string& path, const glm::ivec2& size) {
    if (size.x <= 0 || size.y <= 0) return false;
    std::vector<uint8_t> pixels(static_cast<size_t>(size.x) * size.y * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    const size_t row = static_cast<size_t>(size.x) * 4;
    // GL's rows run from the bottom, PNG's from the top; the picture is opaque.
    std::vector<uint8_t> flipped(pixels.size());
    for (int y = 0; y < size.y; ++y)
        std::copy_n(&pixels[static_cast<size_t>(size.y - 1 - y) * row], row, &flipped[static_cast<size_t>(y) * row]);
    for (size_t i = 3; i < flipped.size(); i += 4) flipped[i] = 255;
    return stbi_write_png(path.c_str(), size.x, size.y, 4, flipped.data(), static_cast<int>(row)) != 0;
}

}  // namespace sunbed
