#include "bench/probe.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "bench/first_paint.h"

long peak_rss_kib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
    }
    return 0;
}

void report_first_paint(QWidget* window) {
    new FirstPaint(window, [] {
        const auto now = std::chrono::steady_clock::now().time_since_epoch();
        std::printf("%lld %ld\n",
                    static_cast<long long>(
                        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()),
                    peak_rss_kib());
        std::fflush(stdout);
        // At once, so that nothing queued behind the frame runs in the probe: callgrind then
        // counts the instructions up to the frame and no further.
        std::_Exit(0);
    });
}
