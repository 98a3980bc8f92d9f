// The floor of the bank import: the same Moodle XML file read by pugixml alone, as a process of
// its own, each question's text and answers visited once.
#include <pugixml.hpp>

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    pugi::xml_document doc;
    if (!doc.load_file(argv[1])) return 1;
    std::size_t characters = 0, questions = 0;
    for (const auto& q : doc.child("quiz").children("question")) {
        ++questions;
        characters += std::char_traits<char>::length(q.child("questiontext").child_value("text"));
        for (const auto& a : q.children("answer"))
            characters += std::char_traits<char>::length(a.child_value("text"));
    }
    std::printf("%zu questions, %zu bytes of text\n", questions, characters);
    return 0;
}
