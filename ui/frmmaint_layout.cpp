// The controls of the main window, where they lie and how they look; frmmaint.cpp holds what
// they do.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "click_label.h"
#include "colours.h"
#include "countdown.h"
#include "file_list.h"
#include "fonts.h"
#include "frmmaint.h"
#include "frmmaint_layout.h"
#include "qstr.h"
#include "question_line.h"
#include "twips.h"

using frmmaint_layout::kRed;
using frmmaint_layout::set_text_colour;

namespace {

const QColor kBlue(0, 0, 255);
const QColor kDarkBlue(0, 0, 192);
const QColor kDarkGrey(64, 64, 64);
const QColor kLightYellow(255, 255, 192);

QFont f1() { return times_font(11.25, true); }
QFont f2() { return times_font(12, true); }
QFont f3() { return times_font(9.75, true); }
QFont f4() { return times_font(20.25, false); }

QColor system_text() { return QApplication::palette().color(QPalette::Text); }
QColor system_background() { return QApplication::palette().color(QPalette::Base); }

template <typename Label>
Label* make_label(QWidget* parent, const QString& name, QRect r, const QString& text,
                  const QColor& fg, const QFont& font, bool left = false) {
    auto* l = new Label(text, parent);
    l->setObjectName(name);
    l->setGeometry(r);
    l->setFont(font);
    l->setWordWrap(true);
    l->setAlignment((left ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop);
    l->setTextFormat(Qt::PlainText);
    set_text_colour(l, fg);
    return l;
}

QString indexed(const char* name, int i) { return QStringLiteral("%1_%2").arg(name).arg(i); }

}  // namespace

// A disabled control keeps the desktop's disabled text colour, so that a judged slot looks
// answered whatever its fill.
void frmmaint_layout::set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (p.color(QPalette::Active, QPalette::WindowText) == c) return;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, c);
        p.setColor(group, QPalette::Text, c);
    }
    w->setPalette(p);
}

void frmmaint::build() {
    using frmmaint_layout::kPictureHeight;
    using frmmaint_layout::kPictureWidth;
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(twips::rect(105, 2205, kPictureWidth, kPictureHeight));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_tests = new FileList(qstr(ct::kTestPattern), this);
    m_tests->setObjectName(QStringLiteral("File1"));
    m_tests->setGeometry(twips::rect(105, 105, 2535, 480));
    m_tests->setFont(f3());
    set_text_colour(m_tests, kDarkGrey);

    struct ButtonPlace {
        ct::Button which;
        const char* name;
        int left;
        int width;
    };
    const ButtonPlace buttons[] = {{ct::Button::Load, "Label6", 2625, 1590},
                                   {ct::Button::Instructions, "Label7", 4200, 1905},
                                   {ct::Button::Settings, "Label12", 6090, 1800},
                                   {ct::Button::Exit, "Label8", 7875, 1695}};
    for (const ButtonPlace& b : buttons) {
        ClickLabel*& label = button(b.which);
        label = make_label<ClickLabel>(this, b.name, twips::rect(b.left, 105, b.width, 480),
                                       qstr(m_state.caption(b.which)), kBlue, f2());
        label->set_border(true);
        // A caption is one line, the spaced ones too: they are nearly as wide as the box.
        label->setWordWrap(false);
    }

    for (int i = 0; i < ct::kSlotCount; ++i) {
        // Part A in two rows of 30, part B in a row of its own below them.
        constexpr int kPerRow = 30;
        const bool part_b = i >= ct::kFirstPartB;
        const int row_top = part_b ? 1365 : i < kPerRow ? 630 : 945;
        const int column = part_b ? i - ct::kFirstPartB : i % kPerRow;
        auto* slot = make_label<ClickLabel>(this, indexed("Label5", i),
                                            twips::rect(105 + 315 * column, row_top, 330, 330),
                                            qstr(ct::caption_text(i)), kDarkBlue, font());
        slot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        slot->setWordWrap(false);
        slot->set_border(true);
        slot->setVisible(false);
        m_slots[i] = slot;
    }

    make_label<QLabel>(this, "Label9_0", twips::rect(3570, 1365, 2640, 225), "Осталось времени",
                       kDarkBlue, f1());
    m_minutes = make_label<QLabel>(this, "Label10", twips::rect(3780, 1575, 540, 330), "0",
                                   Qt::white, f1());
    make_label<QLabel>(this, "Label9_1", twips::rect(4200, 1575, 960, 330), "минут",
                       system_background(), f1());
    m_seconds = make_label<QLabel>(this, "Label11", twips::rect(5040, 1575, 540, 330), "0",
                                   Qt::white, f1());
    make_label<QLabel>(this, "Label9_2", twips::rect(5460, 1575, 855, 330), "секунд",
                       system_background(), f1());
    make_label<QLabel>(this, "Label2", twips::rect(945, 1890, 1590, 330), "Иллюстрация", kDarkBlue,
                       f1());
    m_text_title = make_label<QLabel>(this, "Label3", twips::rect(4095, 1890, 4845, 330),
                                      "Текст Вопроса", kDarkBlue, f1());
    // Created after Label3, so it lies on top where the two overlap and receives the mouse.
    m_finish = make_label<ClickLabel>(this, "Label13", twips::rect(6405, 1470, 2850, 540),
                                      "Закончить тестирование", Qt::black, f1());
    m_question = make_label<QLabel>(this, "vopros", twips::rect(3780, 2310, 5580, 4110), "",
                                    Qt::black, f1(), true);
    m_instruction = make_label<QLabel>(
        this, "Label4", twips::rect(105, 6570, 9255, 330),
        "Выберите вариант (варианты) ответа и нажмите кнопку Проверить", kDarkBlue, f1());

    const QRect options[] = {
        twips::rect(105, 6825, 3135, 435),  twips::rect(3360, 6825, 3135, 435),
        twips::rect(6615, 6825, 2925, 435), twips::rect(105, 7245, 3135, 435),
        twips::rect(3360, 7245, 3135, 435), twips::rect(6615, 7245, 2925, 435)};
    for (int n = 0; n < ct::kOptionCount; ++n) {
        auto* option = make_label<ClickLabel>(this, indexed("otv", n), options[n], "",
                                              system_text(), font(), true);
        option->set_border(true);
        // Option texts start a pixel clear of the border, so that the keyboard's focus mark
        // inside it never runs through their first letter.
        option->setContentsMargins(2, 1, 2, 1);
        option->setCursor(Qt::CrossCursor);
        m_options[n] = option;
    }

    m_hint = new QPlainTextEdit(this);
    m_hint->setObjectName(QStringLiteral("Text1_1"));
    m_hint->setGeometry(twips::rect(105, 6930, 5580, 645));
    m_hint->setFont(f1());
    m_hint->setReadOnly(true);
    // The box holds its two lines of F1 only with a narrow margin and no scroll bar; a line end
    // after the second line would open an empty third one that the wheel scrolls to.
    m_hint->document()->setDocumentMargin(2);
    m_hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_hint->setPlainText(
        QStringLiteral("Введите ваш вариант ответа в желтое поле \n"
                       "маленькими буквами и нажмите кнопку Проверить"));

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("Text1_0"));
    m_entry->setGeometry(twips::rect(5670, 6930, 3900, 645));
    m_entry->setFont(f1());
    set_colour(m_entry, QPalette::Base, kLightYellow);

    make_label<QLabel>(this, "Label1_0", twips::rect(525, 7875, 1905, 435), "Верных ответов",
                       system_text(), f1(), true);
    m_correct = make_label<QLabel>(this, "Label1_2", twips::rect(1995, 7770, 1380, 540), "0",
                                   kDarkBlue, f4());
    make_label<QLabel>(this, "Label1_1", twips::rect(3360, 7875, 2010, 540), "Неверных ответов",
                       system_text(), f1(), true);
    m_wrong =
        make_label<QLabel>(this, "Label1_3", twips::rect(5040, 7770, 1380, 540), "0", kRed, f4());

    m_check = new QPushButton(QStringLiteral("Проверить ответ"), this);
    m_check->setObjectName(QStringLiteral("Command1"));
    m_check->setGeometry(twips::rect(6195, 7770, 3375, 435));
    m_check->setFont(f1());

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(ct::kTickMs);
    m_image->lower();
    // Qt drops moves over a widget that does not track the mouse; these two pass theirs on.
    m_finish->setMouseTracking(true);
    m_text_title->setMouseTracking(true);
}

void frmmaint::describe_for_screen_readers() {
    // Where a label's text is the information (counters, time, question) it stays the name, and
    // the context goes into the description.
    for (int i = 0; i < ct::kSlotCount; ++i)
        m_slots[i]->setAccessibleName(QStringLiteral("Вопрос ") + m_slots[i]->text().trimmed());
    m_tests->setAccessibleName(QStringLiteral("Список тестов"));
    m_correct->setAccessibleDescription(QStringLiteral("Верных ответов"));
    m_wrong->setAccessibleDescription(QStringLiteral("Неверных ответов"));
    m_minutes->setAccessibleDescription(QStringLiteral("Осталось минут"));
    m_seconds->setAccessibleDescription(QStringLiteral("Осталось секунд"));
    m_question->setAccessibleDescription(QStringLiteral("Текст вопроса"));
    m_image->setAccessibleName(QStringLiteral("Иллюстрация"));
    m_entry->setAccessibleName(QStringLiteral("Ваш ответ"));
    m_hint->setAccessibleName(QStringLiteral("Подсказка"));
}
