#include "tools/check/question.h"

#include "core/cp1251.h"
#include "core/question_line.h"
#include "core/utf8.h"
#include "tools/check/foreign_chars.h"

namespace ct::tool {
namespace {

std::string field_text(std::string_view line, int column, int width) {
    return decode_cp1251(trim_right(field(line, column, width)));
}

// Windows-1251 bytes of `utf8` with '?' for each character that has none.
std::string encode_with_stand_ins(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t end = character_end(utf8, i);
        out += encode_cp1251(utf8.substr(i, end - i)).value_or("?");
        i = end;
    }
    return out;
}

// Appends `utf8` in Windows-1251, padded with blanks to `width` when `pad`. A field that cannot be
// written is a problem; with `problems` null it is written as a stand-in instead: '?' for a
// foreign character, cut one short of its width, so that the rest of the line can be checked.
void put(std::string& line, const std::string& utf8, int width, bool pad, Place place, bool part_b,
         std::vector<FieldProblem>* problems) {
    auto bytes = encode_cp1251(utf8);
    if (!bytes) {
        if (problems) {
            problems->push_back({place, place_name(place, part_b) + ": " + foreign_advice(utf8)});
            return;
        }
        bytes = encode_with_stand_ins(utf8);
    }
    if (bytes->size() > static_cast<std::size_t>(width)) {
        if (problems) {
            problems->push_back(
                {place, place_name(place, part_b) +
                            " длиннее своего поля: " + std::to_string(bytes->size()) +
                            " знаков, а помещается " + std::to_string(width) +
                            "; сократите его на " + std::to_string(bytes->size() - width)});
            return;
        }
        bytes->resize(static_cast<std::size_t>(width) - 1);
    }
    line += *bytes;
    if (pad) line.append(static_cast<std::size_t>(width) - bytes->size(), ' ');
}

std::string compose(const Question& q, std::vector<FieldProblem>* problems) {
    const bool b = q.part_b();
    std::string line = " ";
    line += caption_bytes(q.slot);
    line += ' ';
    put(line, q.text, kTextWidth, true, {Part::Text, 0}, b, problems);
    for (int n = 0; n < kOptionCount; ++n)
        put(line, q.options[n], kFieldWidth, true, {Part::Option, n}, b, problems);
    put(line, q.key, kFieldWidth, true, {Part::Key, 0}, b, problems);
    if (!q.picture.empty()) {
        put(line, q.picture, kFieldWidth, false, {Part::Picture, 0}, b, problems);
    } else if (problems) {
        problems->push_back(
            {{Part::Picture, 0}, "поле рисунка пусто: напишите «нет» или имя файла"});
    } else {
        line += kNoPicture;
    }
    return line;
}

}  // namespace

std::string span_text(int first, int last) {
    return std::to_string(first) + "–" + std::to_string(last);
}

std::string slots_text() {
    return "в части А ячейки " + slot_name(0) + "–" + slot_name(kFirstPartB - 1) +
           ", в части В — " + slot_name(kFirstPartB) + "–" + slot_name(kSlotCount - 1);
}

Place place_of_column(int column) {
    if (column < kTextColumn) return {Part::Label, 0};
    if (column < kOptionColumn) return {Part::Text, 0};
    if (column < kKeyColumn) return {Part::Option, (column - kOptionColumn) / kFieldWidth};
    if (column < kPictureColumn) return {Part::Key, 0};
    return {Part::Picture, 0};
}

std::string place_name(const Place& place, bool part_b) {
    auto columns = [](int first, int last) {
        return " (столбцы " + std::to_string(first) + "–" + std::to_string(last) + ")";
    };
    switch (place.part) {
        case Part::Label:
            return "подпись ячейки" + columns(kLabelColumn, kLabelColumn + kLabelWidth - 1);
        case Part::Text:
            return "текст вопроса" + columns(kTextColumn, kTextLastColumn);
        case Part::Option: {
            const int first = kOptionColumn + kFieldWidth * place.option;
            const std::string n = std::to_string(place.option + 1);
            return (part_b ? "ответ в поле варианта " : "вариант ") + n +
                   columns(first, first + kFieldWidth - 1);
        }
        case Part::Key:
            return (part_b ? "основной ответ" : "ключ") +
                   columns(kKeyColumn, kKeyColumn + kFieldWidth - 1);
        case Part::Picture:
            return "поле рисунка" + columns(kPictureColumn, kPictureColumn + kFieldWidth - 1);
    }
    return {};
}

std::optional<std::string> compose_line(const Question& q, std::vector<FieldProblem>& problems) {
    const std::size_t before = problems.size();
    std::string line = compose(q, &problems);
    if (problems.size() != before) return std::nullopt;
    return line;
}

std::string stand_in_line(const Question& q) { return compose(q, nullptr); }

Question parse_line(std::string_view line, int slot) {
    Question q;
    q.slot = slot;
    q.text = field_text(line, kTextColumn, kTextWidth);
    for (int n = 0; n < kOptionCount; ++n)
        q.options[n] = decode_cp1251(trim_right(option_field(line, n)));
    q.key = decode_cp1251(trim_right(key_field(line)));
    q.picture = decode_cp1251(picture_field(line));
    return q;
}

}  // namespace ct::tool
