/*
 * Holds one colour in two forms: a record whose channels can be mixed as fractions, and a packed
 * integer for compact storage. The instance methods change or read the record, and toARGB and
 * get32 lead from one form to the other. The static functions keep no state.
 */
#pragma once
// A mutable colour of four unit channels, and functions on colours packed as 0xAARRGGBB.

#include <cstdint>

namespace zentrel {

class ARGB {
public:
    // Nothing limits these fields: 1 stands for a full byte, but values outside 0..1 are stored as
    // given.
    double a = 0;
    double r = 0;
    double g = 0;
    double b = 0;

    // The literals exceed the range of int32_t, hence the casts; with the top bit set, these
    // constants are negative numbers.
    static constexpr int32_t BLACK = static_cast<int32_t>(0xFF000000u);
    static constexpr int32_t WHITE = static_cast<int32_t>(0xFFFFFFFFu);
    static constexpr int32_t RED = static_cast<int32_t>(0xFFFF0000u);
    static constexpr int32_t GREEN = static_cast<int32_t>(0xFF00FF00u);
    static constexpr int32_t BLUE = static_cast<int32_t>(0xFF0000FFu);
    static constexpr int32_t CYAN = static_cast<int32_t>(0xFF00FFFFu);
    static constexpr int32_t MAGENTA = static_cast<int32_t>(0xFFFF00FFu);
    static constexpr int32_t YELLOW = static_cast<int32_t>(0xFFFFFF00u);

    // With defaults for all arguments and no explicit keyword, a lone number converts implicitly
    // to a colour with that alpha and black channels.
    ARGB(double a = 0, double r = 0, double g = 0, double b = 0) : a(a), r(r), g(g), b(b) {}
    virtual ~ARGB() = default;

    virtual void set(double a, double r, double g, double b);
    // t comes before result here, unlike RGB::lerp.
    virtual void lerp(const ARGB& target, double t, ARGB& result) const;
    // The byte getters round, so 0.5 becomes 127.5 and then 128.
    virtual int32_t getA8() const;
    virtual int32_t getR8() const;
    virtual int32_t getG8() const;
    virtual int32_t getB8() const;
    virtual int32_t get24() const;
    virtual void set24(int32_t r, int32_t g, int32_t b);
    virtual int32_t get32() const;
    virtual void set32(int32_t a, int32_t r, int32_t g, int32_t b);
    virtual ARGB& copy(ARGB& target) const;

    // Builds a packed colour from bytes and touches no record, despite the name.
    static int32_t setARGBi(int32_t a, int32_t r, int32_t g, int32_t b);
    static int32_t setARGBf(double a, double r, double g, double b);
    static ARGB toARGB(int32_t c);
    static int32_t getRGB(int32_t c);
    static int32_t setRGB(int32_t c, int32_t r, int32_t g, int32_t b);
    static int32_t getA(int32_t c);
    static double getAf(int32_t c);
    static int32_t getR(int32_t c);
    static double getRf(int32_t c);
    static int32_t getG(int32_t c);
    static double getGf(int32_t c);
    static int32_t getB(int32_t c);
    static double getBf(int32_t c);
    // The static setters receive c by value and return the changed colour, so the caller must keep
    // the result.
    static int32_t setA(int32_t c, int32_t v);
    static int32_t setAf(int32_t c, double v);
    static int32_t setR(int32_t c, int32_t v);
    static int32_t setRf(int32_t c, double v);
    // Unmasked: a value beyond one byte spills into the bytes above.
    static int32_t setG(int32_t c, int32_t v);
    static int32_t setGf(int32_t c, double v);
    static int32_t setB(int32_t c, int32_t v);
    static int32_t setBf(int32_t c, double v);
};

}  // namespace zentrel
