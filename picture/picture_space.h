#pragma once

// Where pictures are seen, in twips; standard C++ only, so that a build of ctprep-tool without
// Qt compares picture sizes with the same space.
namespace picture {

// The main window's largest client area, in twips: no picture is ever seen beyond it, neither
// the background from the window's corner nor a question picture from Image1's.
inline constexpr int kWindowWidthTwips = 9690;
inline constexpr int kWindowHeightTwips = 8505;

// The space Image1 gives a question picture, in twips; a larger picture runs under the question
// text beside it.
inline constexpr int kImageWidthTwips = 3480;
inline constexpr int kImageHeightTwips = 4320;

}  // namespace picture
