#pragma once
// Draws the physics world's shapes and joints as outlines into a display object's vector
// graphics (the engine's debug layer), scaled from physics units to screen pixels.

#include <cstdint>
#include <memory>

namespace platform {
class Sprite;
}

namespace zentrel {

class PhysicsWorld;

class B2DebugDraw {
public:
    // What is drawn; the values match the library's drawing flags.
    static constexpr uint32_t e_shapeBit = 0x0001;
    static constexpr uint32_t e_jointBit = 0x0002;
    static constexpr uint32_t e_aabbBit = 0x0004;
    static constexpr uint32_t e_pairBit = 0x0008;
    static constexpr uint32_t e_centerOfMassBit = 0x0010;

    B2DebugDraw();
    ~B2DebugDraw();
    B2DebugDraw(const B2DebugDraw&) = delete;
    B2DebugDraw& operator=(const B2DebugDraw&) = delete;

    // The display object drawn into (not owned; it must outlive the drawer's use).
    void setSprite(platform::Sprite* sprite);
    platform::Sprite* getSprite() const;
    void setLineThickness(double thickness);
    // Pixels per physics unit.
    void setDrawScale(double scale);
    void setFillAlpha(double alpha);
    void setFlags(uint32_t flags);
    uint32_t getFlags() const;

    // Clears the sprite's graphics and draws the world into it.
    void draw(PhysicsWorld& world);

    struct Impl;

private:
    std::unique_ptr<Impl> impl;
};

}  // namespace zentrel
