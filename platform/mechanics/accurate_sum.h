#pragma once
// Sums of products kept to about twice double precision, by error-free transformations: each addition's and
// each product's rounding error is carried in a second number. A rigid arm's end force is the small
// difference of products of its large stiffness and its ends' movements; summed in double it keeps only the
// rounding of those products (some 1e-16 of them), summed so it keeps the force itself.
//
// Standard library only.

#include <cmath>

namespace platform::mechanics {

class AccurateSum {
public:
    AccurateSum() = default;
    explicit AccurateSum(double start) : high_(start) {}

    void Add(double x)
    {
        const double sum = high_ + x;
        const double back = sum - high_;
        low_ += (high_ - (sum - back)) + (x - back);
        high_ = sum;
    }
    // Adds a · b with its rounding error (the processor's fused multiply-add gives it exactly).
    void AddProduct(double a, double b)
    {
        const double product = a * b;
        low_ += std::fma(a, b, -product);
        Add(product);
    }
    // Adds a · (high + low), high and low the two parts of one number. A low part of 0 adds nothing to the
    // value (a non-finite a has already spoilt the sum through a · high), so its product is not formed: most
    // of a first residual's low parts are 0.
    void AddProductOfSplit(double a, double high, double low)
    {
        AddProduct(a, high);
        if (low != 0)
            AddProduct(a, low);
    }
    double Value() const { return high_ + low_; }

private:
    double high_ = 0, low_ = 0;
};

// Adds `x` to the number kept as high + low, leaving the sum as a new high and low (the low part no larger
// than the rounding of the high one).
inline void AddToSplitNumber(double& high, double& low, double x)
{
    const double sum = high + x;
    const double back = sum - high;
    const double error = (high - (sum - back)) + (x - back) + low;
    high = sum + error;
    low = error - (high - sum);
}

}  // namespace platform::mechanics
