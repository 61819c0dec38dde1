#include <stb_image_write.h>

#include "platform/render/gl/GlRenderer.h"
#include "platform/render/gl/PngFile.h"

bool WritePng(const std::string& path, int32_t width, int32_t height,
              const std::vector<uint8_t>& rgba, std::string* error) {
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    // The output size bounds the loop, so `rgba` must hold at least width * height * 4 bytes.
    for (size_t i = 0, j = 0; j < rgb.size(); i += 4, j += 3) {
        rgb[j] = rgba[i];
        rgb[j + 1] = rgba[i + 1];
        rgb[j + 2] = rgba[i + 2];
    }
    if (stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) == 0) {
        *error = "cannot write the picture " + path;
        return false;
    }
    return true;
}

bool WriteRgbaPng(const std::string& path, int32_t width, int32_t height,
                  const std::vector<uint8_t>& rgba, std::string* error) {
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        *error = "cannot write the picture " + path;
        return false;
    }
    return true;
}

bool GlRenderer::WriteFrame(const std::string& path, int32_t width, int32_t height,
                            std::string* error) const {
    // Read as the file holds it, three bytes a pixel, and written bottom row last: one buffer
    // of the picture's size instead of three, the same file.
    std::vector<uint8_t> rgb(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
    gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl_.ReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    stbi_flip_vertically_on_write(1);
    const int written = stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3);
    stbi_flip_vertically_on_write(0);
    if (written == 0) {
        *error = "cannot write the picture " + path;
        return false;
    }
    return true;
}
