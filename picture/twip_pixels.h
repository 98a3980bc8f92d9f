#pragma once

// Layouts are written in twips; this is the one place that turns them into logical pixels
// (15 twips each at 96 dpi). Qt's device-pixel ratio does the rest.
namespace twips {

constexpr int kPerPixel = 15;

constexpr int px(int t) { return (t + kPerPixel / 2) / kPerPixel; }

}  // namespace twips
