#pragma once

// Layouts are written in twips; this is the one place that turns them into logical pixels
// (15 twips each at 96 dpi). Qt's device-pixel ratio does the rest. Standard C++ only, so that
// every build has the windows' geometry, the Windows tool's without Qt too.
namespace ct::layout {

inline constexpr int kTwipsPerPixel = 15;

constexpr int px(int twips) { return (twips + kTwipsPerPixel / 2) / kTwipsPerPixel; }

// A control's box in a window's layout table.
struct Box {
    int left;
    int top;
    int width;
    int height;
};

}  // namespace ct::layout
