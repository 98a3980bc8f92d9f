#include "ui/file_list.h"

#include "core/workplace.h"

namespace ct::ui {

FileList::FileList(const QString& pattern, QWidget* parent)
    : QListWidget(parent), m_pattern(pattern) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);  // keeps a folder of thousands of tests quick to list
    // Entering the list, a screen reader reads its name and description and not the chosen
    // item, so the description names it.
    connect(this, &QListWidget::itemSelectionChanged, this, &FileList::describe_choice);
}

QString FileList::spoken_name(const QString& shown) {
    const qsizetype dot = shown.lastIndexOf(QLatin1Char('.'));
    return dot > 0 ? shown.left(dot) : shown;
}

void FileList::set_unchosen_description(const QString& description) {
    m_unchosen = description;
    describe_choice();
}

void FileList::describe_choice() {
    const QString chosen = selected_name();
    const QString description =
        chosen.isEmpty() ? m_unchosen : QStringLiteral("Выбран: ") + spoken_name(chosen);
    if (accessibleDescription() != description) setAccessibleDescription(description);
}

void FileList::set_folder(const QString& folder) {
    clear();
    m_files = ct::list_files(ct::path_from_utf8(folder.toStdString()), m_pattern.toStdString());
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_files.size()));
    for (const auto& name : m_files) items << QString::fromStdString(ct::readable_name(name));
    addItems(items);
    for (int r = 0; r < count(); ++r)
        item(r)->setData(Qt::AccessibleTextRole, spoken_name(item(r)->text()));
    setCurrentRow(-1);
    clearSelection();
    describe_choice();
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
