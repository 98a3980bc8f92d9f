#include "file_list.h"

#include <QDir>

FileList::FileList(const QString& pattern, QWidget* parent)
    : QListWidget(parent), m_pattern(pattern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // keeps a folder of thousands of tests quick to list
}

void FileList::set_folder(const QString& folder) {
    clear();
    const QDir dir(folder, m_pattern, QDir::Name | QDir::IgnoreCase, QDir::Files | QDir::Hidden);
    addItems(dir.entryList());
    setCurrentRow(-1);
    clearSelection();
}

QString FileList::selected_name() const {
    const auto items = selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}
