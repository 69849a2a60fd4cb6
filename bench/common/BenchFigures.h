#pragma once

#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

// Small helpers the benchmarks share for the figures they report.
namespace benchfig {

// Resident memory of a process in MB (this process by default), from /proc.
inline double ResidentMb(const std::string& pid = "self") {
    std::ifstream status("/proc/" + pid + "/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            double kb = 0;
            status >> kb;
            return kb / 1024.0;
        }
    }
    return 0.0;
}

inline double ResidentMbOf(pid_t pid) {
    return ResidentMb(std::to_string(pid));
}

// The median of some values (0 for none).
inline double Median(std::vector<double> values) {
    if (values.empty()) return 0.0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : 0.5 * (values[n / 2 - 1] + values[n / 2]);
}

// Mean milliseconds of `frame` over `frames` frames; `before` runs untimed ahead of each (it is
// given the frame's number).
inline double MeanMs(int frames, const std::function<void(int)>& before,
                     const std::function<void()>& frame) {
    using Clock = std::chrono::steady_clock;
    double total = 0;
    for (int i = 0; i < frames; ++i) {
        before(i);
        const auto t0 = Clock::now();
        frame();
        total += std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
    }
    return frames > 0 ? total / frames : 0.0;
}

}  // namespace benchfig
