#pragma once

#include "layout/twips.h"

// The results window's layout, in twips.
namespace ct::layout::frmres {

inline constexpr int kWidth = 8775;
inline constexpr int kHeight = 6345;

// The top line: "Набрано", the points (Label7), "баллов".
struct Caption {
    const char* name;
    const char* text;
    Box box;
};
inline constexpr Caption kScoredCaption{"Label5", "Набрано", {315, 105, 1275, 330}};
inline constexpr Caption kPoints{"Label7", "", {1575, 105, 1380, 330}};
inline constexpr Caption kPointsCaption{"Label6", "баллов", {2625, 105, 1380, 330}};
inline constexpr Box kClose{6405, 105, 2115, 330};       // Command1
inline constexpr Box kExplanation{315, 525, 8205, 855};  // Label4

// The graph: Shape1's frame, the axes Line7 and Line8, and one segment Line5(j) per group of five
// questions, each as wide as its value box Text1(j) and its mark Label3(j) step.
inline constexpr Box kPlot{315, 1470, 8205, 4530};
inline constexpr int kFrameWidth = 2;     // pixels of the plot frame's border
inline constexpr int kZeroLevel = 3675;   // Y of the horizontal axis
inline constexpr int kUnit = 30;          // twips per unit of the series
inline constexpr int kAxisRight = 8505;   // X where the horizontal axis ends
inline constexpr int kGraphStart = 630;   // X of the vertical axis, where segment 0 starts
inline constexpr int kAxisBottom = 5985;  // Y where the vertical axis ends
inline constexpr int kGroupWidth = 420;   // X span of one group of five positions
inline constexpr Box kFirstValue{315, 1050, 435, 330};  // Text1(0); the others step right

// The marks under the horizontal axis, "5" to "70": the first at its own place, the others
// stepping right from the second.
inline constexpr Box kFirstGroupMark{1050, 3780, 225, 330};
inline constexpr int kSecondGroupMarkLeft = 1365;

// The marks of the vertical axis, top to bottom, beside the plot frame.
struct Mark {
    int index;  // of Label3
    const char* caption;
    int top;
};
inline constexpr Mark kValueMarks[] = {
    {21, "+70", 1470},  {20, "+60", 1785},  {19, "+50", 2100},  {18, "+40", 2415},
    {17, "+30", 2730},  {16, "+20", 3045},  {14, "+10", 3360},  {15, "- 10", 3780},
    {22, "- 20", 4095}, {23, "- 30", 4410}, {24, "- 40", 4725}, {25, "- 50", 5040},
    {26, "- 60", 5355}, {27, "- 70", 5670},
};
inline constexpr int kValueMarkLeft = 315;
inline constexpr int kValueMarkSize = 330;

inline constexpr Box kQuestionTitle{7770, 3780, 645, 225};    // Label1
inline constexpr Box kDifferenceTitle{840, 5670, 2955, 225};  // Label2

}  // namespace ct::layout::frmres
