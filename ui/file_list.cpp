#include "file_list.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <utility>
#include <vector>

#include "workplace.h"

namespace {

// The names of the files (not folders, not hidden ones) in `folder` that match `pattern`, in
// alphabetical order regardless of letter case. Listed straight from the directory: a folder
// of thousands of tests must fill the list at once.
QStringList matching_files(const QString& folder, const std::string& pattern) {
    std::vector<std::pair<std::string, std::string>> names;  // folded, as on disk
    const std::string folded_pattern = ct::folded(pattern);
    std::error_code ec;
    for (std::filesystem::directory_iterator it(ct::path_from_utf8(folder.toStdString()), ec), end;
         !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        if (!it->is_regular_file(type_ec)) continue;
        std::string name = ct::utf8_from_path(it->path().filename());
        if (name.empty() || name.front() == '.') continue;
        std::string key = ct::folded(name);
        if (!ct::wildcard_match(folded_pattern, key)) continue;
        names.emplace_back(std::move(key), std::move(name));
    }
    std::sort(names.begin(), names.end());
    QStringList list;
    list.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& [key, name] : names) list << QString::fromStdString(name);
    return list;
}

}  // namespace

FileList::FileList(const QString& pattern, QWidget* parent)
    : QListWidget(parent), m_pattern(pattern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // keeps a folder of thousands of tests quick to list
}

void FileList::set_folder(const QString& folder) {
    clear();
    addItems(matching_files(folder, m_pattern.toStdString()));
    setCurrentRow(-1);
    clearSelection();
}

QString FileList::selected_name() const {
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}
