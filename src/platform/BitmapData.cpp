#include "platform/BitmapData.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Log.h"

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#include <stb/stb_image.h>

namespace platform {

BitmapData::BitmapData(int width, int height, bool transparent, uint32_t fillColor)
    : w(std::max(0, width)), h(std::max(0, height)), isTransparent(transparent),
      data(static_cast<size_t>(w) * static_cast<size_t>(h), transparent ? fillColor : (fillColor | 0xFF000000u)) {}

BitmapData::~BitmapData() = default;

std::shared_ptr<BitmapData> BitmapData::decode(std::span<const uint8_t> bytes, const std::string& what) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        trace("Could not decode image " + what + ": no data");
        return nullptr;
    }
    int width = 0, height = 0, channels = 0;
    stbi_uc* rgba = stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height,
                                          &channels, 4);
    if (!rgba) {
        trace("Could not decode image " + what + ": " + stbi_failure_reason());
        return nullptr;
    }
    auto bmp = std::make_shared<BitmapData>(width, height, true, 0);
    auto& px = bmp->data;
    for (size_t i = 0; i < px.size(); ++i) {
        const stbi_uc* p = rgba + i * 4;
        px[i] = (uint32_t(p[3]) << 24) | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
    }
    stbi_image_free(rgba);
    return bmp;
}

std::shared_ptr<BitmapData> BitmapData::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        trace("Could not load image " + path + ": cannot open the file");
        return nullptr;
    }
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return decode(bytes, path);
}

uint32_t BitmapData::getPixel32(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) return 0;
    return data[static_cast<size_t>(y) * w + x];
}

void BitmapData::setPixel32(int x, int y, uint32_t argb) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    data[static_cast<size_t>(y) * w + x] = isTransparent ? argb : (argb | 0xFF000000u);
    touch();
}

std::vector<uint32_t>& BitmapData::mutablePixels() {
    touch();
    return data;
}

}  // namespace platform
