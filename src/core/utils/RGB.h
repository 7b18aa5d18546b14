/*
 * Keeps a colour in two forms: a record of doubles for arithmetic, and a packed integer that is
 * passed by value. The virtual members read or write the record, and the static ones work on the
 * integer alone. Names ending in f take or give unit values, the others bytes.
 */
#pragma once
// A mutable colour of three unit channels, and functions on colours packed as 0xRRGGBB.

#include <cstdint>

namespace zentrel {

class RGB {
public:
    // Nothing here limits the channels to 0..1; the constructor, set and lerp store whatever they
    // are given or compute.
    double r = 0;
    double g = 0;
    double b = 0;

    static constexpr int32_t BLACK = 0x000000;
    static constexpr int32_t WHITE = 0xFFFFFF;
    static constexpr int32_t RED = 0xFF0000;
    static constexpr int32_t GREEN = 0x00FF00;
    static constexpr int32_t BLUE = 0x0000FF;
    static constexpr int32_t CYAN = 0x00FFFF;
    static constexpr int32_t MAGENTA = 0xFF00FF;
    static constexpr int32_t YELLOW = 0xFFFF00;

    RGB(double r = 0, double g = 0, double b = 0) : r(r), g(g), b(b) {}
    virtual ~RGB() = default;

    virtual void set(double r, double g, double b);
    virtual void lerp(const RGB& target, RGB& result, double t) const;
    virtual int32_t getR8() const;
    virtual int32_t getG8() const;
    virtual int32_t getB8() const;
    // Unmasked: a channel beyond one byte spills into its neighbour.
    virtual int32_t get24() const;
    // Takes three separate bytes, not one packed colour, and uses the low eight bits of each.
    virtual void set24(int32_t r, int32_t g, int32_t b);
    virtual RGB& copy(RGB& target) const;

    static int32_t setRGBi(int32_t r, int32_t g, int32_t b);
    static int32_t setRGBf(double r, double g, double b);
    static int32_t getR(int32_t c);
    static double getRf(int32_t c);
    static int32_t getG(int32_t c);
    static double getGf(int32_t c);
    static int32_t getB(int32_t c);
    static double getBf(int32_t c);
    // The packed setters cannot change their argument, so the caller must keep the returned
    // colour.
    static int32_t setR(int32_t c, int32_t v);
    static int32_t setRf(int32_t c, double v);
    static int32_t setG(int32_t c, int32_t v);
    static int32_t setGf(int32_t c, double v);
    static int32_t setB(int32_t c, int32_t v);
    static int32_t setBf(int32_t c, double v);
};

}  // namespace zentrel
