#include "bench/bench_folder.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "core/cp1251.h"
#include "core/question_line.h"
#include "core/run_state.h"

namespace {

std::string cp1251(const std::string& utf8) {
    const auto bytes = ct::encode_cp1251(utf8);
    if (!bytes) throw std::logic_error("not Windows-1251: " + utf8);
    return *bytes;
}

// The text in Windows-1251, cut or filled with blanks to `width` columns.
std::string padded(const std::string& utf8, std::size_t width) {
    std::string s = cp1251(utf8);
    s.resize(width, ' ');
    return s;
}

bool has_picture(int slot) { return slot % 5 == 4; }
std::string picture_name(int slot) { return "ris" + std::to_string(slot + 1) + ".jpg"; }

void write_file(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace

std::string full_test_line(int slot) {
    const std::string n = std::to_string(slot + 1);
    std::string line(1, ' ');
    line.append(ct::caption_bytes(slot)).push_back(' ');
    if (slot < ct::kFirstPartB) {
        line += padded("Какие из утверждений о задании " + n +
                           " верны? 1) первое утверждение, довольно длинное, с числами 12 и 7); "
                           "2) второе утверждение; 3) третье утверждение о свойствах функции.",
                       ct::kOptionColumn - ct::kTextColumn);
        for (int o = 1; o <= ct::kOptionCount; ++o) {
            line +=
                padded(o <= 4 ? "вариант ответа номер " + std::to_string(o) : "", ct::kFieldWidth);
        }
        line += padded("2 4", ct::kFieldWidth);
    } else {
        line += padded("Найдите значение выражения из задания " + n +
                           " и запишите ответ словами малыми буквами.",
                       ct::kOptionColumn - ct::kTextColumn);
        line += padded("", ct::kFieldWidth);
        line += padded("двадцать пять", ct::kFieldWidth);
        line += padded("двадцать-пять", ct::kFieldWidth);
        line += padded("", 3 * ct::kFieldWidth);
        line += padded("двадцать пять", ct::kFieldWidth);
    }
    line += has_picture(slot) ? picture_name(slot) : std::string(ct::kNoPicture);
    return line;
}

std::string BenchFolder::write_full_test(const std::string& name) {
    std::string text;
    for (int slot = 0; slot < ct::kSlotCount; ++slot) {
        text += full_test_line(slot) + "\r\n";
        if (has_picture(slot)) write_file(place().tests() / picture_name(slot), "");
    }
    for (int line = ct::kSlotCount + 1; line <= ct::kTimeLineIndex; ++line) text += "\r\n";
    text += "120\r\n";
    write_file(place().tests() / name, text);
    return name;
}

void BenchFolder::write_many_tests(int count) {
    for (int i = 0; i < count; ++i) {
        // Reversed digits scatter the creation order over the sorted order.
        std::string digits = std::to_string(100000 + i).substr(1);
        const std::string name(digits.rbegin(), digits.rend());
        write_file(place().tests() / ("test_" + name + ".txt"), "\r\n");
    }
}
