#include "ui/frminc.h"

#include <QPlainTextEdit>

#include "layout/frminc.h"
#include "ui/colours.h"
#include "ui/icons.h"
#include "ui/pixel_rect.h"
#include "ui/window_accessible.h"

namespace ct::ui {

namespace {

// There is no web site; the note says so and names the folders the program reads instead.
const QString kNoteText = QStringLiteral(
    "Все задания созданы на основе тестов централизованного тестирования. "
    "Новые тесты и skin'ы будут появляться на сайте "
    "\u2014 его пока нет.\n");

const QString kCreditsText = QStringLiteral(
    "Идея, разработка и оформление: проект ctprep\n"
    "2026\n"
    "Тесты \u2014 в папке tests рабочей папки");

QPlainTextEdit* text_box(QWidget* parent, const char* name, QRect where, ct::Colour background,
                         Qt::Alignment alignment, const QString& text) {
    auto* box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setGeometry(where);
    box->setReadOnly(true);
    box->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    box->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QTextOption option = box->document()->defaultTextOption();
    option.setAlignment(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    box->document()->setDefaultTextOption(option);
    set_colour(box, QPalette::Base, colour(background));
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The grey boxes hold their few lines only when the margin is narrow.
    box->document()->setDocumentMargin(2);
    box->setPlainText(text);
    return box;
}

}  // namespace

frminc::frminc(QWidget* parent) : QWidget(parent, Qt::Tool) {
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frminc"));
    setWindowTitle(QStringLiteral("Инструкция"));
    install_window_accessibility();
    // Nothing in the window takes a click to close it; a keyboard user has Esc.
    close_on_escape(this);
    setWindowIcon(window_icon(WindowIcon::Instructions));
    paint_window_grey(this);
    using namespace ct::layout::frminc;
    setFixedSize(ct::layout::px(kWidth), ct::layout::px(kHeight));

    m_instructions =
        text_box(this, "Text1", pixel_rect(kInstructions), ct::kWhite, Qt::AlignLeft, QString());
    m_instructions->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_instructions->setAccessibleName(QStringLiteral("Инструкция"));
    text_box(this, "Text3", pixel_rect(kNote), kLightGrey, Qt::AlignHCenter, kNoteText)
        ->setAccessibleName(QStringLiteral("Примечание"));
    text_box(this, "Text2", pixel_rect(kCredits), kLightGrey, Qt::AlignHCenter, kCreditsText)
        ->setAccessibleName(QStringLiteral("Авторы"));
}

void frminc::set_text(const QString& instructions) { m_instructions->setPlainText(instructions); }

}  // namespace ct::ui
