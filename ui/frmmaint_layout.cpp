// The controls of the main window, where they lie and how they look; frmmaint.cpp holds what
// they do.
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "core/countdown.h"
#include "core/question_line.h"
#include "textfit/faces.h"
#include "ui/click_label.h"
#include "ui/colours.h"
#include "ui/file_list.h"
#include "ui/fonts.h"
#include "ui/frmmaint.h"
#include "ui/frmmaint_layout.h"
#include "ui/pixel_rect.h"
#include "ui/qstr.h"

namespace ct::ui {

namespace {

QColor system_text() { return QApplication::palette().color(QPalette::Text); }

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

// Label5(i), the slot of question i: part A in two rows of 30, part B in a row of its own.
ClickLabel* slot_label(QWidget* parent, int i, const QFont& font) {
    using namespace ct::layout::frmmaint;
    const bool part_b = i >= ct::kFirstPartB;
    const int row = part_b ? 2 : i / kSlotsPerRow;
    const int column = part_b ? i - ct::kFirstPartB : i % kSlotsPerRow;
    auto* slot = make_label<ClickLabel>(
        parent, indexed("Label5", i),
        pixel_rect(kSlotLeft + kSlotStep * column, kSlotRowTops[row], kSlotSize, kSlotSize),
        qstr(ct::caption_text(i)), colour(kDarkBlue), font);
    slot->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    slot->setWordWrap(false);
    slot->set_border(true);
    slot->setVisible(false);
    return slot;
}

// otv(n), option n of part A.
ClickLabel* option_label(QWidget* parent, int n, const QFont& font) {
    auto* option = make_label<ClickLabel>(parent, indexed("otv", n),
                                          pixel_rect(ct::layout::frmmaint::kOptions[n]), "",
                                          system_text(), font, true);
    option->set_border(true);
    // Option texts start a pixel clear of the border, so that the keyboard's focus mark
    // inside it never runs through their first letter.
    const ct::layout::frmmaint::Margins& m = ct::layout::frmmaint::kOptionMargins;
    option->setContentsMargins(m.left, m.top, m.right, m.bottom);
    option->setCursor(Qt::CrossCursor);
    option->setVisible(false);
    return option;
}

// Text1(1), the hint of part B.
QPlainTextEdit* hint_box(QWidget* parent, const QFont& font) {
    auto* hint = new QPlainTextEdit(parent);
    hint->setObjectName(QStringLiteral("Text1_1"));
    hint->setGeometry(pixel_rect(ct::layout::frmmaint::kHint));
    hint->setFont(font);
    hint->setReadOnly(true);
    // The box holds its two lines of F1 only with a narrow margin and no scroll bar; a line end
    // after the second line would open an empty third one that the wheel scrolls to.
    hint->document()->setDocumentMargin(2);
    hint->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hint->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    hint->setPlainText(
        QStringLiteral("Введите ваш вариант ответа в желтое поле \n"
                       "маленькими буквами и нажмите кнопку Проверить"));
    hint->setVisible(false);
    return hint;
}

}  // namespace

Faces::Faces()
    : caption(textfit::qfont(ct::layout::frmmaint::kF1)),
      button(textfit::qfont(ct::layout::frmmaint::kF2)),
      list(textfit::qfont(ct::layout::frmmaint::kF3)),
      counter(textfit::qfont(ct::layout::frmmaint::kF4)) {}

const QFont& Faces::operator[](layout::frmmaint::Face f) const {
    using layout::frmmaint::Face;
    switch (f) {
        case Face::Button:
            return button;
        case Face::List:
            return list;
        case Face::Counter:
            return counter;
        case Face::Caption:
            break;
    }
    return caption;
}

QColor ink(layout::frmmaint::Ink i) {
    using layout::frmmaint::Ink;
    switch (i) {
        case Ink::Blue:
            return colour(kBlue);
        case Ink::DarkBlue:
            return colour(kDarkBlue);
        case Ink::DarkGrey:
            return colour(kDarkGrey);
        case Ink::White:
            return colour(ct::kWhite);
        case Ink::Red:
            return colour(kRed);
        case Ink::SystemBackground:
            return QApplication::palette().color(QPalette::Base);
        case Ink::SystemText:
            break;
    }
    return system_text();
}

// A disabled control keeps the desktop's disabled text colour, so that a judged slot looks
// answered whatever its fill.
void set_text_colour(QWidget* w, const QColor& c) {
    QPalette p = w->palette();
    if (p.color(QPalette::Active, QPalette::WindowText) == c) return;
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        p.setColor(group, QPalette::WindowText, c);
        p.setColor(group, QPalette::Text, c);
    }
    w->setPalette(p);
}

void frmmaint::build() {
    using namespace ct::layout::frmmaint;
    m_image = new QLabel(this);
    m_image->setObjectName(QStringLiteral("Image1"));
    m_image->setGeometry(pixel_rect(kImage));
    m_image->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_tests = new FileList(qstr(ct::kTestPattern), kTestListRows, this);
    m_tests->setObjectName(QStringLiteral("File1"));
    m_tests->setGeometry(pixel_rect(kTestList));
    m_tests->setFont(m_faces[kTestListFace]);
    set_text_colour(m_tests, ink(kTestListInk));

    for (const ButtonPlace& b : kButtons) {
        ClickLabel*& label = button(b.which);
        label =
            make_label<ClickLabel>(this, b.name, pixel_rect(b.box), qstr(m_state.caption(b.which)),
                                   ink(kButtonInk), m_faces[kButtonFace]);
        label->set_border(true);
        // A caption is one line, the spaced ones too: they are nearly as wide as the box.
        label->setWordWrap(false);
    }
    for (const Caption& c : kCaptions)
        make_label<QLabel>(this, c.name, pixel_rect(c.box), c.text, ink(c.ink), m_faces[c.face],
                           c.left);
    const auto caption = [this](const char* name) {
        return findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    };
    m_minutes = caption("Label10");
    m_seconds = caption("Label11");
    m_text_title = caption("Label3");
    m_correct = caption("Label1_2");
    m_wrong = caption("Label1_3");
    m_question = make_label<ReadingLabel>(this, "vopros", pixel_rect(kQuestion), "", Qt::black,
                                          m_faces.caption, true);

    m_timer = new QTimer(this);
    m_timer->setObjectName(QStringLiteral("Timer1"));
    m_timer->setInterval(ct::kTickMs);
    m_image->lower();
    // Qt drops moves over a widget that does not track the mouse; Label3 passes its on.
    m_text_title->setMouseTracking(true);
}

void frmmaint::build_hidden() {
    // Made on a window already on show, they stay hidden until render() shows them; each is
    // polished now, so that showing it later costs only its paint. Created after Label3 and the
    // counters, they lie on top of them where they overlap, as Label13 and Command1 must.
    using namespace ct::layout::frmmaint;
    for (int i = 0; i < ct::kSlotCount; ++i) m_slots[i] = slot_label(this, i, font());

    // On top of Label3 where the two overlap, so that it receives the mouse there.
    m_finish = make_label<ClickLabel>(this, "Label13", pixel_rect(kFinish),
                                      "Закончить тестирование", Qt::black, m_faces.caption);
    m_finish->setVisible(false);
    m_finish->setMouseTracking(true);
    m_instruction =
        make_label<QLabel>(this, "Label4", pixel_rect(kInstruction),
                           "Выберите вариант (варианты) ответа и нажмите кнопку Проверить",
                           colour(kDarkBlue), m_faces.caption);
    m_instruction->setVisible(false);

    for (int n = 0; n < ct::kOptionCount; ++n) m_options[n] = option_label(this, n, font());

    m_hint = hint_box(this, m_faces.caption);

    m_entry = new QLineEdit(this);
    m_entry->setObjectName(QStringLiteral("Text1_0"));
    m_entry->setGeometry(pixel_rect(kEntry));
    m_entry->setFont(m_faces.caption);
    set_colour(m_entry, QPalette::Base, colour(kLightYellow));
    m_entry->setVisible(false);

    m_check = new QPushButton(QStringLiteral("Проверить ответ"), this);
    m_check->setObjectName(QStringLiteral("Command1"));
    m_check->setGeometry(pixel_rect(kCheck));
    m_check->setFont(m_faces.caption);
    m_check->setVisible(false);

    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) w->ensurePolished();
}

void frmmaint::describe_for_screen_readers() {
    // Where a label's text is the information (counters, time, question) it stays the name, and
    // the context goes into the description.
    m_tests->setAccessibleName(QStringLiteral("Список тестов"));
    m_tests->set_unchosen_description(QStringLiteral("Тест не выбран"));
    m_correct->setAccessibleDescription(QStringLiteral("Верных ответов"));
    m_wrong->setAccessibleDescription(QStringLiteral("Неверных ответов"));
    m_minutes->setAccessibleDescription(QStringLiteral("Осталось минут"));
    m_seconds->setAccessibleDescription(QStringLiteral("Осталось секунд"));
    m_question->setAccessibleDescription(QStringLiteral("Текст вопроса"));
    m_image->setAccessibleName(QStringLiteral("Иллюстрация"));
}

void frmmaint::describe_hidden_for_screen_readers() {
    for (int i = 0; i < ct::kSlotCount; ++i)
        m_slots[i]->setAccessibleName(QStringLiteral("Вопрос ") + qstr(ct::slot_name(i)));
    m_entry->setAccessibleName(QStringLiteral("Ваш ответ"));
    m_hint->setAccessibleName(QStringLiteral("Подсказка"));
}

}  // namespace ct::ui
