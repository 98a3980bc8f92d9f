#include "tools/formats/format_table.h"

#include "tools/banks/aiken_reader.h"
#include "tools/banks/gift_reader.h"
#include "tools/banks/gift_writer.h"
#include "tools/banks/moodle_xml_reader.h"
#include "tools/banks/moodle_xml_writer.h"

namespace ct::tool {
namespace {

std::string names(bool writes) {
    std::vector<std::string_view> list;
    for (const auto& f : formats()) {
        if (writes ? f.write != nullptr : f.read != nullptr) list.push_back(f.name);
    }
    std::string out;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (i > 0) out += i + 1 == list.size() ? " или " : ", ";
        out += list[i];
    }
    return out;
}

}  // namespace

const std::vector<Format>& formats() {
    static const std::vector<Format> table = {
        {"moodle-xml", ".xml", read_moodle_xml, write_moodle_xml, true, true},
        {"gift", ".gift", read_gift, write_gift, false, false},
        {"aiken", ".aiken", read_aiken, nullptr, false, false},
    };
    return table;
}

const Format* format_named(std::string_view name) {
    for (const auto& f : formats()) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

std::string read_names() { return names(false); }
std::string written_names() { return names(true); }

}  // namespace ct::tool
