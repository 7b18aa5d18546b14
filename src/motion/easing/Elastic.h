#pragma once
// Oscillating curves with amplitude a and period p (0.1 and 0.4 from the family). An
// amplitude below 1 (calculate) or below the change (ease) is raised to it.

#include <cmath>

#include "motion/easing/IEasing.h"
#include "motion/easing/Sine.h"

namespace zentrel::motion {

// Base of the three: the fields and the settling of amplitude and phase shift.
class ElasticEase : public IEasing {
public:
    ElasticEase(double a, double p) : a(a), p(p) {}
    double a;
    double p;

protected:
    // Amplitude A and shift s for calculate.
    void settle(double& A, double& s) const {
        if (a < 1) {
            A = 1;
            s = p * 0.25;
        } else {
            A = a;
            s = p / (2 * PI) * std::asin(1 / a);
        }
    }
    // Amplitude A (in value units) and shift s for ease with the change c.
    void settle(double c, double& A, double& s) const {
        if (a < std::fabs(c)) {
            A = c;
            s = p * 0.25;
        } else {
            A = a;
            s = p / (2 * PI) * std::asin(c / a);
        }
    }
};

class ElasticEaseIn : public ElasticEase {
public:
    using ElasticEase::ElasticEase;
    double calculate(double k) const override {
        if (k == 0) return 0;
        if (k == 1) return 1;
        double A, s;
        settle(A, s);
        double n = k - 1;
        return -(A * std::pow(2.0, 10 * n) * std::sin((n - s) * 2 * PI / p));
    }
    double ease(double t, double b, double c, double d) const override {
        if (t == 0) return b;
        double u = t / d;
        if (u == 1) return b + c;
        double A, s;
        settle(c, A, s);
        double v = u - 1;
        return -(A * std::pow(2.0, 10 * v) * std::sin((v * d - s) * 2 * PI / p)) + b;
    }
};

class ElasticEaseOut : public ElasticEase {
public:
    using ElasticEase::ElasticEase;
    double calculate(double k) const override {
        if (k == 0) return 0;
        if (k == 1) return 1;
        double A, s;
        settle(A, s);
        return A * std::pow(2.0, -10 * k) * std::sin((k - s) * 2 * PI / p) + 1;
    }
    double ease(double t, double b, double c, double d) const override {
        if (t == 0) return b;
        double u = t / d;
        if (u == 1) return b + c;
        double A, s;
        settle(c, A, s);
        return A * std::pow(2.0, -10 * u) * std::sin((u * d - s) * 2 * PI / p) + c + b;
    }
};

class ElasticEaseInOut : public ElasticEase {
public:
    using ElasticEase::ElasticEase;
    // Ignores a and p: amplitude 1 and its own period.
    double calculate(double k) const override {
        if (k == 0) return 0;
        double m = 2 * k;
        if (m == 2) return 1;
        const double P = 0.3 * 1.5;
        const double s = P / 4;
        double n = m - 1;
        if (m < 1) return -0.5 * (std::pow(2.0, 10 * n) * std::sin((n - s) * 2 * PI / P));
        return std::pow(2.0, -10 * n) * std::sin((n - s) * 2 * PI / P) * 0.5 + 1;
    }
    double ease(double t, double b, double c, double d) const override {
        if (t == 0) return b;
        double u = t / (d * 0.5);
        if (u == 2) return b + c;
        double A, s;
        settle(c, A, s);
        double v = u - 1;
        if (u < 1) return -0.5 * (A * std::pow(2.0, 10 * v) * std::sin((v * d - s) * 2 * PI / p)) + b;
        return A * std::pow(2.0, -10 * v) * std::sin((v * d - s) * 2 * PI / p) * 0.5 + c + b;
    }
};

// Family of the elastic curves; every read gives a fresh instance.
class Elastic {
public:
    static Ease easeIn() { return std::make_shared<ElasticEaseIn>(0.1, 0.4); }
    static Ease easeOut() { return std::make_shared<ElasticEaseOut>(0.1, 0.4); }
    static Ease easeInOut() { return std::make_shared<ElasticEaseInOut>(0.1, 0.4); }
};

}  // namespace zentrel::motion
