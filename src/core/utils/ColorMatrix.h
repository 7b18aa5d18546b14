#pragma once
// A 4x5 colour transform: rows give red, green, blue and alpha out, columns 1..4 multiply red,
// green, blue and alpha in, column 5 is an offset on the 0..255 scale. The effect operations
// multiply the matrix by an operand of their own (this := this * N) and return the matrix.
//
// The product takes no part of the left matrix's offsets (P_i5 = sum_k A_ik * B_k5): filters
// already built and stored rely on that, so an offset set before a multiplying operation is lost.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "core/utils/ColorDeficiencyTypes.h"

namespace zentrel {

class ARGB;

class ColorMatrix {
public:
    double m11 = 1, m12 = 0, m13 = 0, m14 = 0, m15 = 0;
    double m21 = 0, m22 = 1, m23 = 0, m24 = 0, m25 = 0;
    double m31 = 0, m32 = 0, m33 = 1, m34 = 0, m35 = 0;
    double m41 = 0, m42 = 0, m43 = 0, m44 = 1, m45 = 0;
    std::vector<double> matrix;  // a list of the matrix's own that callers may pass to toArray
    std::unique_ptr<ColorMatrix> preHue;
    std::unique_ptr<ColorMatrix> postHue;
    bool hueInitialized = false;

    inline static double LUMA_R = 0.212671;
    inline static double LUMA_G = 0.71516;
    inline static double LUMA_B = 0.072169;
    inline static double LUMA_R2 = 0.3086;
    inline static double LUMA_G2 = 0.6094;
    inline static double LUMA_B2 = 0.082;
    inline static double INV3 = 1.0 / 3.0;

    static constexpr double RAD = 0.01745329251994278;        // radians per degree, as stored
    static constexpr double BYTE_UNIT = 0.00392156862745098;  // one colour byte as a unit value

    ColorMatrix() = default;
    ColorMatrix(ColorMatrix&&) = default;
    ColorMatrix& operator=(ColorMatrix&&) = default;
    virtual ~ColorMatrix() = default;

    virtual ColorMatrix& identity();
    virtual ColorMatrix& invert();
    virtual ColorMatrix& adjustSaturation(double s);
    virtual ColorMatrix& adjustBrightness(double x);
    virtual ColorMatrix& adjustBrightnessRGB(double r, double g, double b);
    virtual ColorMatrix& adjustContrast(double x);
    virtual ColorMatrix& adjustContrastRGB(double r, double g, double b);
    virtual ColorMatrix& adjustHue(double degrees);
    virtual ColorMatrix& luminance2Alpha();
    virtual ColorMatrix& adjustAlphaContrast(double x);
    virtual ColorMatrix& colorize(int32_t rgb, double amount = 1.0);
    virtual ColorMatrix& rotateHue(double degrees);
    virtual ColorMatrix& setChannels(int32_t r = 1, int32_t g = 2, int32_t b = 4, int32_t a = 8);
    virtual ColorMatrix& average(double r = 0.33333333, double g = 0.33333333, double b = 0.33333333);
    virtual ColorMatrix& threshold(double t, double factor = 256.0);
    virtual ColorMatrix& desaturate();
    virtual ColorMatrix& setMultiplicators(double r = 1.0, double g = 1.0, double b = 1.0, double a = 1.0);
    virtual ColorMatrix& clearChannels(bool r = false, bool g = false, bool b = false, bool a = false);
    virtual ColorMatrix& thresholdAlpha(double t, double factor = 256.0);
    virtual ColorMatrix& averageRGB2Alpha();
    virtual ColorMatrix& invertAlpha();
    virtual ColorMatrix& rgb2Alpha(double r, double g, double b);
    virtual ColorMatrix& setAlpha(double x);
    virtual ColorMatrix& rotateRed(double degrees);
    virtual ColorMatrix& rotateGreen(double degrees);
    virtual ColorMatrix& rotateBlue(double degrees);
    virtual ColorMatrix& shearRed(double p, double q);
    virtual ColorMatrix& shearGreen(double p, double q);
    virtual ColorMatrix& shearBlue(double p, double q);
    // An ordinal outside the eight kinds leaves the matrix as it is.
    virtual ColorMatrix& applyColorDeficiency(ColorDeficiencyTypes type);
    // Source and target hold channels on the 0..255 scale here; they may be the same record.
    virtual ARGB& applyMatrix(const ARGB& source, ARGB& target) const;
    virtual std::vector<double>& transformVector(std::vector<double>& values) const;
    virtual void initHue();
    virtual std::vector<double>& toArray(std::vector<double>& out) const;
    virtual void set(double n11, double n12, double n13, double n14, double n15, double n21, double n22,
                     double n23, double n24, double n25, double n31, double n32, double n33, double n34,
                     double n35, double n41, double n42, double n43, double n44, double n45);
    virtual void mul(double n11, double n12, double n13, double n14, double n15, double n21, double n22,
                     double n23, double n24, double n25, double n31, double n32, double n33, double n34,
                     double n35, double n41, double n42, double n43, double n44, double n45);

    // result := a * b; result may be a or b.
    static ColorMatrix& mulMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result);
    // result := (1 - t) * a + t * b entry by entry.
    static ColorMatrix& blendMatrixMatrix(const ColorMatrix& a, const ColorMatrix& b, ColorMatrix& result,
                                          double t);

private:
    struct Operand {
        double n[4][5];
    };
    ColorMatrix& multiply(const Operand& op);
};

}  // namespace zentrel
