// How an actor looks and where it sits in the drawing order: blend modes and colour filters of
// its sheet animations, and moves among layers and among the actors of its layer.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <typeinfo>

#include "actors/Actor.h"
#include "core/Engine.h"
#include "graphics/SheetAnimation.h"
#include "platform/DisplayObjectContainer.h"
#include "platform/Log.h"

namespace zentrel {

namespace {

// Exactly sheet animations: a subclass draws in its own way and is left alone.
SheetAnimation* sheetOf(const std::shared_ptr<AbstractAnimation>& anim) {
    AbstractAnimation* a = anim.get();
    if (!a || typeid(*a) != typeid(SheetAnimation)) return nullptr;
    return static_cast<SheetAnimation*>(a);
}

// Entry i of a filter as a number; an absent or non-numeric entry counts as 0.
double entry(const platform::ValueList& f, size_t i) {
    return i < f.size() ? f[i].asFloat(0) : 0;
}

int clampChannel(double v) {
    if (v > 254) return 255;
    if (v < 1) return 0;
    return static_cast<int>(v);
}

// Rewrites every visible pixel of image by fn(r, g, b) -> packed 0xRRGGBB.
template <typename Fn>
void rewritePixels(platform::BitmapData& image, Fn fn) {
    for (uint32_t& p : image.mutablePixels()) {
        if ((p >> 24) == 0) continue;
        const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
        p = (p & 0xFF000000u) | fn(r, g, b);
    }
}

uint32_t rgb(int r, int g, int b) {
    return static_cast<uint32_t>(r) << 16 | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b);
}

}  // namespace

void Actor::setBlendMode(const std::string& mode) {
    for (auto& [animName, anim] : animationMap)
        if (auto* sheet = sheetOf(anim)) {
            sheet->blendName = mode;
            sheet->updateBitmap();
        }
}

void Actor::setFilter(const platform::ValueList& filters) {
    auto f = filters.empty() ? nullptr : filters.front().listRef();
    if (!f || f->empty()) {
        platform::trace(describe("setFilter needs a list whose first entry is a filter; nothing changed"));
        return;
    }
    const std::string name = f->front().asString();
    if (name == "TintFilter") {
        tint = true;
        const double t = 1 - entry(*f, 4);
        for (auto& [animName, anim] : animationMap)
            if (auto* sheet = sheetOf(anim)) {
                sheet->tint = true;
                sheet->redValue = std::min(1.0, entry(*f, 1) + t);
                sheet->greenValue = std::min(1.0, entry(*f, 2) + t);
                sheet->blueValue = std::min(1.0, entry(*f, 3) + t);
                sheet->updateBitmap();
            }
        return;
    }
    if (!animsBackedUp) backUpSheets();
    for (auto& [animName, anim] : animationMap) {
        auto* sheet = sheetOf(anim);
        auto image = sheet ? sheet->getBitmap() : nullptr;
        if (!image) continue;
        if (name == "NegativeFilter") {
            rewritePixels(*image, [](int r, int g, int b) { return rgb(255 - r, 255 - g, 255 - b); });
        } else if (name == "GrayscaleFilter") {
            // The mean of the channels, so a grey stays the same grey.
            rewritePixels(*image, [](int r, int g, int b) {
                const int v = std::clamp((r + g + b) / 3, 0, 255);
                return rgb(v, v, v);
            });
        } else {
            const platform::ValueList& m = *f;
            rewritePixels(*image, [&m](int r, int g, int b) {
                auto row = [&](size_t at) {
                    return clampChannel(entry(m, at) * r + entry(m, at + 1) * g + entry(m, at + 2) * b +
                                        entry(m, at + 4));
                };
                return rgb(row(1), row(6), row(11));
            });
        }
    }
}

// Gives every sheet animation a sheet of its own over a copy of its image, keeping a second copy
// for clearFilters, so that pixel filters leave the other actors of the type alone.
void Actor::backUpSheets() {
    backupAnimationMap.clear();
    for (auto& [animName, anim] : animationMap) {
        auto* sheet = sheetOf(anim);
        auto image = sheet ? sheet->getBitmap() : nullptr;
        if (!image) continue;
        backupAnimationMap.set(animName, image->clone());
        auto own = std::make_shared<platform::Tilesheet>(image->clone());
        const int across = std::max(1, sheet->framesAcross);
        for (int i = 0; i < sheet->numFrames; ++i)
            own->addTileRect({static_cast<double>(i % across * sheet->frameWidth),
                              static_cast<double>(i / across * sheet->frameHeight),
                              static_cast<double>(sheet->frameWidth),
                              static_cast<double>(sheet->frameHeight)});
        sheet->tilesheet = std::move(own);
        sheet->updateBitmap();
    }
    animsBackedUp = true;
}

void Actor::moveToLayer(int refType, const std::string& ref) {
    if (!isHUD && engine) engine->moveToLayer(*this, refType, ref);
}

void Actor::sendToBack() {
    if (!isHUD && engine) engine->sendToBack(*this);
}

void Actor::sendBackward() {
    if (!isHUD && engine) engine->sendBackward(*this);
}

void Actor::setZIndex(int index) {
    auto* holder = parent();
    if (!holder) return;
    holder->setChildIndex(this, std::max(0, std::min(holder->numChildren() - 1, index)));
}

void Actor::moveToBottom() {
    setZIndex(0);
}

void Actor::moveToTop() {
    if (auto* holder = parent()) setZIndex(holder->numChildren() - 1);
}

void Actor::moveDown() {
    if (auto* holder = parent()) {
        const int at = holder->getChildIndex(this);
        if (at > 0) setZIndex(at - 1);
    }
}

void Actor::moveUp() {
    if (auto* holder = parent()) {
        const int at = holder->getChildIndex(this);
        if (at < holder->numChildren() - 1) setZIndex(at + 1);
    }
}

}  // namespace zentrel
