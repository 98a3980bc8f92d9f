#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/wall_time.h"

namespace ct {

// Colours are 0x00BBGGRR values: blue in the high byte, as the test files' authors know them.
using Colour = std::uint32_t;
inline constexpr Colour kSelection = 0xFF8080;
inline constexpr Colour kWhite = 0xFFFFFF;
inline constexpr Colour kGreen = 0x00FF00;
// Not an RGB value: the desktop's current window background, resolved by the window that paints.
inline constexpr Colour kSystemWindowBackground = 0x80000005;

// Slots 0..59 are part A (А1..А60), slots 60..69 part B (В1..В10); question lines 1..70 name them.
inline constexpr int kSlotCount = 70;
inline constexpr int kFirstPartB = 60;
inline constexpr int kPartACount = kFirstPartB;
inline constexpr int kPartBCount = kSlotCount - kFirstPartB;
inline constexpr int kButtonCount = 4;
inline constexpr int kOptionCount = 6;
inline constexpr int kAnswerCount = 6;

struct Slot {
    bool visible = false;
    bool enabled = true;
    Colour background = kSystemWindowBackground;
};

// The controls of the main window that show the open question.
struct QuestionView {
    std::string text;                               // vopros
    std::array<std::string, kOptionCount> options;  // otv(0..5) captions
    std::array<Colour, kOptionCount> option_background{
        kSystemWindowBackground, kSystemWindowBackground, kSystemWindowBackground, kWhite,
        kSystemWindowBackground, kSystemWindowBackground};
    bool options_visible = false;      // otv(0..5) are always shown and hidden together
    bool instruction_visible = false;  // Label4
    bool entry_visible = false;        // Text1(0)
    std::string entry;                 // Text1(0) text, the typed part B answer
    bool hint_visible = false;         // Text1(1)
    bool check_visible = false;        // Command1
    bool check_enabled = true;
    bool image_visible = true;  // Image1
    std::string picture;        // file that Image1 shows; empty when it shows nothing
    std::string picture_text;   // the teacher's words for that picture, for a screen reader
};

enum class Button { Load, Instructions, Settings, Exit };  // Label6, Label7, Label12, Label8

// How a test ended: the three callers of konec.
enum class Ending { FinishClicked, TimeOut, AllAnswered };

// What one question of an attempt came to.
struct QuestionRecord {
    bool loaded = false;    // the load showed its slot
    bool answered = false;  // "Проверить ответ" judged it
    bool right = false;
    std::string response;  // part A: the chosen option digits ("13"); part B: the typed text
    std::string key;       // part A: the key without its blanks; part B: the main accepted answer
    int seconds = 0;       // countdown ticks while it was open and not yet judged
};

// One attempt at a test, from the load that starts it to the finish that ends it. The handlers
// keep it whether or not anything records it; the journal only reads it.
struct Attempt {
    bool running = false;    // a load started it and no finish has ended it yet
    std::string testfile;    // the loaded test's name as the list showed it
    std::string time_limit;  // the minutes text that the load read
    WallTime started;
    WallTime finished;
    Ending ending = Ending::FinishClicked;
    std::string points;  // the correct counter at the finish
    std::array<QuestionRecord, kSlotCount> questions;
};

// The whole state of a run. Counters, minutes and seconds are the texts that the window shows:
// a time line may hold anything, and only its leading number counts.
struct RunState {
    std::array<Slot, kSlotCount> slots;
    QuestionView view;
    std::int16_t current = 0;
    std::int16_t loaded = 0;
    std::array<std::uint8_t, kSlotCount> results{};
    std::array<std::string, kAnswerCount> answers;
    std::string testfile;
    std::string correct = "0";    // Label1(2)
    std::string wrong = "0";      // Label1(3)
    std::string minutes = "0";    // Label10
    std::string seconds = "0";    // Label11
    bool timer_on = false;        // Timer1
    bool finish_visible = false;  // Label13
    Attempt attempt;
    std::array<std::string, kButtonCount> buttons{"Загрузить", "Инструкция", "Настройки", "Выход"};

    std::string& caption(Button b) { return buttons[static_cast<int>(b)]; }
    const std::string& caption(Button b) const { return buttons[static_cast<int>(b)]; }
};

}  // namespace ct
