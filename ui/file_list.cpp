#include "ui/file_list.h"

#include "core/workplace.h"

namespace ct::ui {

FileList::FileList(const QString& pattern, QWidget* parent)
    : QListWidget(parent), m_pattern(pattern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // keeps a folder of thousands of tests quick to list
}

void FileList::set_folder(const QString& folder) {
    clear();
    m_files = ct::list_files(ct::path_from_utf8(folder.toStdString()), m_pattern.toStdString());
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_files.size()));
    for (const auto& name : m_files) items << QString::fromStdString(ct::readable_name(name));
    addItems(items);
    setCurrentRow(-1);
    clearSelection();
}

QString FileList::selected_name() const {
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

std::string FileList::selected_file() const {
    const auto items = selectedItems();
    const int r = items.isEmpty() ? -1 : row(items.first());
    return r >= 0 && r < static_cast<int>(m_files.size()) ? m_files[static_cast<std::size_t>(r)]
                                                          : std::string();
}

}  // namespace ct::ui
