#include "ui/file_list.h"

#include <QApplication>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QStyledItemDelegate>

#include "core/workplace.h"
#include "ui/colours.h"

namespace ct::ui {

namespace {

// Fusion, the style of Qt on Linux; one for every list of the program.
QStyle* list_style() {
    static QPointer<QStyle> style;
    if (!style) {
        style = QStyleFactory::create(QStringLiteral("Fusion"));
        style->setParent(qApp);
    }
    return style;
}

// The rows share the box evenly, whatever height the system's fonts would give them.
class RowDelegate : public QStyledItemDelegate {
  public:
    RowDelegate(QAbstractItemView* view, int rows)
        : QStyledItemDelegate(view), m_view(view), m_rows(rows) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(std::max(1, m_view->viewport()->height() / m_rows));
        return size;
    }

  private:
    QAbstractItemView* m_view;
    int m_rows;
};

}  // namespace

FileList::FileList(const QString& pattern, int rows, QWidget* parent)
    : QListWidget(parent), m_pattern(pattern) {
    // A style reaches no child by itself: the scroll bars get it too.
    for (QWidget* w : {static_cast<QWidget*>(this), static_cast<QWidget*>(verticalScrollBar()),
                       static_cast<QWidget*>(horizontalScrollBar())})
        w->setStyle(list_style());
    QPalette p = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::Highlight, colour(kChosenRow));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    setPalette(p);
    setItemDelegate(new RowDelegate(this, rows));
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

void FileList::resizeEvent(QResizeEvent* event) {
    QListWidget::resizeEvent(event);
    scheduleDelayedItemsLayout();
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
