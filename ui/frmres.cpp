#include "ui/frmres.h"

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QStringList>

#include <limits>
#include <optional>

#include "core/leading_number.h"
#include "layout/frmres.h"
#include "ui/colours.h"
#include "ui/fonts.h"
#include "ui/icons.h"
#include "ui/pixel_rect.h"
#include "ui/plot_surface.h"
#include "ui/spoken_count.h"
#include "ui/window_accessible.h"

namespace ct::ui {

using namespace ct::layout::frmres;

namespace {

const char* const kExplanationText =
    "График, показывает зависимость разницы правильных и неправильных ответов от вопросов. Так "
    "как в тестах вопросы группируются по темам, то по графику можно оценить уровень знаний по "
    "конкретной теме.";

// The Y at which a value is drawn; nothing when it lies beyond any coordinate, so that the step
// setting it is skipped rather than overflowing.
std::optional<int> level(double value) {
    const double y = kZeroLevel - kUnit * value;
    if (!(y >= std::numeric_limits<int>::min() && y <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return static_cast<int>(y);
}

// The marks and axis titles are an 8-point narrow sans serif, the size their boxes hold; the
// wider faces and larger sizes of today's desktop defaults would be cut off. Arial is that face,
// and desktops without it put in its metric twin, Liberation Sans.
QFont axis_font() {
    QFont small(QStringLiteral("Arial"));
    small.setStyleHint(QFont::SansSerif);
    small.setPointSizeF(8);
    return small;
}

QFont top_line_font() { return times_font(15.75, true, true); }

QColor window_text() { return QApplication::palette().color(QPalette::Text); }

QLabel* make_label(QWidget* parent, const QString& name, const QString& text, const QRect& rect) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(rect);
    // Captions start at the top left of their boxes.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Label4, the explanation of the graph: the desktop's text on its background, in a border.
void explanation_label(QWidget* parent) {
    QLabel* explanation = make_label(parent, QStringLiteral("Label4"),
                                     QString::fromUtf8(kExplanationText), pixel_rect(kExplanation));
    explanation->setFont(times_font(11.25, true));
    explanation->setFrameStyle(QFrame::Box | QFrame::Plain);
    explanation->setLineWidth(1);
    // The text starts just inside the border: QLabel's default indent beside a frame would push
    // the third line's descenders out of the box.
    explanation->setIndent(0);
    explanation->setWordWrap(true);
    QPalette sys = explanation->palette();
    sys.setColor(QPalette::Window, colour(ct::kSystemWindowBackground));
    sys.setColor(QPalette::WindowText, window_text());
    explanation->setPalette(sys);
    explanation->setAutoFillBackground(true);
}

}  // namespace

void frmres::warm_up() {
    QImage scratch(64, 32, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&scratch);
    for (const QFont& f : {top_line_font(), axis_font()}) {
        p.setFont(f);
        p.drawText(
            0, 20,
            QStringLiteral("Набрано баллов +-0123456789 Вопрос Разница верных и неверных ответов"));
    }
}

frmres::frmres(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("frmres"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Результаты тестирования"));
    install_window_accessibility();
    close_on_escape(this);
    setWindowIcon(window_icon(WindowIcon::Results));
    setFixedSize(ct::layout::px(kWidth), ct::layout::px(kHeight));
    paint_window_grey(this);

    build_plot();
    build_header();
    build_axis_marks();
    reset();
}

void frmres::build_header() {
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, colour(kBlue));
    auto top_label = [&](const Caption& c) {
        QLabel* label = make_label(this, QString::fromLatin1(c.name), QString::fromUtf8(c.text),
                                   pixel_rect(c.box));
        label->setFont(top_line_font());
        label->setPalette(blue);
        return label;
    };
    top_label(kScoredCaption);
    m_points = top_label(kPoints);
    top_label(kPointsCaption);
    m_points->setAccessibleDescription(QStringLiteral("Набрано баллов"));

    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setGeometry(pixel_rect(kClose));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_close->setFocus();

    explanation_label(this);

    for (int j = 0; j < ct::kMaxGroups; ++j) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(j));
        box->setGeometry(pixel_rect(kFirstValue.left + kGroupWidth * j, kFirstValue.top,
                                    kFirstValue.width, kFirstValue.height));
        box->setFocusPolicy(Qt::NoFocus);
        box->hide();
        m_boxes[j] = box;
    }
}

void frmres::build_axis_marks() {
    const QFont small = axis_font();
    auto mark = [&](const QString& name, const QString& text, const QRect& rect) {
        QLabel* label = make_label(this, name, text, rect);
        label->setFont(small);
        return label;
    };
    for (int j = 0; j < ct::kMaxGroups; ++j) {
        const int left =
            j == 0 ? kFirstGroupMark.left : kSecondGroupMarkLeft + kGroupWidth * (j - 1);
        mark(QStringLiteral("Label3_%1").arg(j), QString::number(5 * (j + 1)),
             pixel_rect(left, kFirstGroupMark.top, kFirstGroupMark.width, kFirstGroupMark.height));
    }
    // These marks share their left edge with the plot frame; they start after its border so
    // that the signs stay legible.
    for (const Mark& m : kValueMarks)
        mark(QStringLiteral("Label3_%1").arg(m.index), QString::fromLatin1(m.caption),
             pixel_rect(kValueMarkLeft, m.top, kValueMarkSize, kValueMarkSize))
            ->setIndent(kFrameWidth);

    mark(QStringLiteral("Label1"), QStringLiteral("Вопрос"), pixel_rect(kQuestionTitle));
    mark(QStringLiteral("Label2"), QStringLiteral("Разница верных и неверных ответов"),
         pixel_rect(kDifferenceTitle));
}

void frmres::build_plot() {
    m_plot = new PlotSurface(QRect(kPlot.left, kPlot.top, kPlot.width, kPlot.height),
                             colour(ct::kSystemWindowBackground), colour(kNavy), kFrameWidth, this);
    m_plot->setObjectName(QStringLiteral("Shape1"));
    m_plot->setAccessibleName(QStringLiteral("График"));
    // Tab leads from "Закрыть" to the graph's summary in words; a click never focuses it.
    m_plot->setFocusPolicy(Qt::TabFocus);
    m_plot->add_line(QLine(kPlot.left, kZeroLevel, kAxisRight, kZeroLevel), window_text(),
                     2);  // Line7
    m_plot->add_line(QLine(kGraphStart, kPlot.top, kGraphStart, kAxisBottom), window_text(),
                     2);  // Line8
    for (int j = 0; j < ct::kMaxGroups; ++j) {
        const int x1 = kGraphStart + kGroupWidth * j;
        const int index = m_plot->add_line(QLine(x1, kZeroLevel, x1 + kGroupWidth, kZeroLevel),
                                           colour(kDarkBlue), 1);
        if (j == 0) m_first_segment = index;
    }
}

// Drawing reads the boxes from box 0 and never shows a segment again, so every showing starts
// from the state of a new window.
void frmres::reset() {
    for (int j = 0; j < ct::kMaxGroups; ++j) {
        m_boxes[j]->clear();
        const int x1 = kGraphStart + kGroupWidth * j;
        m_plot->set_line(m_first_segment + j, QLine(x1, kZeroLevel, x1 + kGroupWidth, kZeroLevel));
        m_plot->set_line_visible(m_first_segment + j, true);
    }
    m_points->clear();
}

void frmres::show_results(const std::vector<int>& series, const QString& points) {
    reset();
    // A value beyond the fourteenth finds no box and is left out, as a failing step is.
    for (std::size_t g = 0; g < series.size() && g < m_boxes.size(); ++g)
        m_boxes[g]->setText(QString::number(series[g]));
    draw();
    m_points->setText(points);
    // The window opens with the focus on "Закрыть", so a screen reader reads the points there.
    m_close->setAccessibleDescription(
        QStringLiteral("Набрано %1").arg(counted(points, kPointsNoun)));
    describe_plot();
    show();
    raise();
    activateWindow();
}

void frmres::draw() {
    auto value = [this](int j) { return ct::leading_number(m_boxes[j]->text().toStdString()); };
    auto set_ends = [this](int j, std::optional<int> y1, std::optional<int> y2) {
        QLine l = segment(j);
        if (y1) l.setP1(QPoint(l.x1(), *y1));
        if (y2) l.setP2(QPoint(l.x2(), *y2));
        m_plot->set_line(m_first_segment + j, l);
    };
    set_ends(0, kZeroLevel, level(value(0)));
    for (int j = 1; j < ct::kMaxGroups; ++j) {
        if (m_boxes[j]->text().isEmpty()) m_plot->set_line_visible(m_first_segment + j, false);
        set_ends(j, level(value(j - 1)), level(value(j)));
    }
}

void frmres::describe_plot() {
    QStringList values;
    for (const QLineEdit* box : m_boxes)
        if (!box->text().isEmpty()) values << box->text();
    QString text = QStringLiteral("Разница верных и неверных ответов после каждых пяти вопросов");
    if (!values.isEmpty()) text += QStringLiteral(": ") + values.join(QStringLiteral(", "));
    m_plot->setAccessibleDescription(text);
}

QLine frmres::segment(int j) const {
    if (j < 0 || j >= ct::kMaxGroups) return {};
    return m_plot->line(m_first_segment + j);
}

bool frmres::segment_visible(int j) const {
    return j >= 0 && j < ct::kMaxGroups && m_plot->line_visible(m_first_segment + j);
}

}  // namespace ct::ui
