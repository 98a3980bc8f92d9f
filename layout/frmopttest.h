#pragma once

#include "layout/twips.h"

// The settings dialog's layout, in twips.
namespace ct::layout::frmopttest {

inline constexpr int kWidth = 4635;
inline constexpr int kHeight = 3150;

// The outline, drawn first so that every control lies over it: from one end to the other.
struct Line {
    const char* name;
    int x1, y1, x2, y2;
};
inline constexpr Line kOutline[] = {{"Line1", 105, 105, 105, 3045},
                                    {"Line2", 4515, 105, 4515, 3045},
                                    {"Line3", 105, 105, 4515, 105},
                                    {"Line4", 105, 3045, 4515, 3045}};

inline constexpr Box kTimeCaption{105, 105, 2430, 435};  // Label1
inline constexpr Box kMinutes{2520, 105, 1065, 435};     // Text1
inline constexpr Box kMinutesUnit{3570, 105, 960, 435};  // Label2
inline constexpr Box kMessage{105, 525, 4425, 435};      // Label3
inline constexpr Box kLookCaption{105, 945, 2430, 615};  // Label4
inline constexpr Box kPictures{2520, 945, 2010, 615};    // File1
inline constexpr int kPictureRows = 3;                   // whole rows in its box
inline constexpr Box kCancel{1575, 2730, 1485, 330};     // Command2
inline constexpr Box kOk{3045, 2730, 1485, 330};         // Command1

}  // namespace ct::layout::frmopttest
