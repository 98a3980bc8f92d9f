#pragma once

class QWidget;

// A start-up probe's report: once `window` has painted its first frame, prints the monotonic clock
// in nanoseconds and the peak resident memory in KiB on one line, then ends the process at once.
// The clock is the system's, so the process that started the probe can subtract its own start time.
void report_first_paint(QWidget* window);

// The process's peak resident memory so far (VmHWM), in KiB; 0 where the system does not say.
long peak_rss_kib();
