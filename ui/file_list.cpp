#include "file_list.h"

#include "workplace.h"

FileList::FileList(const QString& pattern, QWidget* parent)
    : QListWidget(parent), m_pattern(pattern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // keeps a folder of thousands of tests quick to list
}

void FileList::set_folder(const QString& folder) {
    clear();
    const auto names =
        ct::list_files(ct::path_from_utf8(folder.toStdString()), m_pattern.toStdString());
    QStringList items;
    items.reserve(static_cast<qsizetype>(names.size()));
    for (const auto& name : names) items << QString::fromStdString(name);
    addItems(items);
    setCurrentRow(-1);
    clearSelection();
}

QString FileList::selected_name() const {
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}
