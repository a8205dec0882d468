#pragma once
// Whether handing a loop out to the run's threads pays, judged by what it has cost so far. On a machine
// whose processors are busy with other programs, threads that wait for each other after every block of
// the factorisation can take longer than one thread alone; so the factorisation times its updates both
// ways, keeps to the cheaper way (per multiply-add), and now and then tries the other again, since the
// machine's load changes while a run lasts. Either way computes the same numbers.

#include <cstdint>

namespace kiv3d {

class HandOutChoice {
public:
    // Whether the next update should be handed out.
    bool HandOut()
    {
        const std::int64_t decision = decisions_++;
        if (decision < FirstTrials)
            return decision % 2 == 0;  // a few of each to start with
        const bool handOutCheaper = cost_[1] <= cost_[0];
        return decision % RetryEvery == 0 ? !handOutCheaper : handOutCheaper;
    }

    // What the last update cost: seconds for so many multiply-adds, handed out or not.
    void Record(bool handedOut, double seconds, double multiplyAdds)
    {
        if (!(multiplyAdds > 0) || !(seconds >= 0))
            return;
        const double perMultiplyAdd = seconds / multiplyAdds;
        double& cost = cost_[handedOut ? 1 : 0];
        int& samples = samples_[handedOut ? 1 : 0];
        cost = samples == 0 ? perMultiplyAdd : cost + Weight * (perMultiplyAdd - cost);
        ++samples;
    }

private:
    static constexpr std::int64_t FirstTrials = 8;
    static constexpr std::int64_t RetryEvery = 32;
    static constexpr double Weight = 0.25;  // of the newest cost in the running mean

    std::int64_t decisions_ = 0;
    double cost_[2] = {0, 0};  // seconds per multiply-add: [0] on the calling thread alone, [1] handed out
    int samples_[2] = {0, 0};
};

}  // namespace kiv3d
