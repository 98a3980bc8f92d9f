#include "frmres.h"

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

#include "colours.h"
#include "fonts.h"
#include "icons.h"
#include "leading_number.h"
#include "plot_surface.h"
#include "twips.h"

namespace {

constexpr ct::Colour kTopLineBlue = 0xFF0000;
constexpr ct::Colour kFrameBlue = 0x800000;
constexpr ct::Colour kSegmentBlue = 0xC00000;

constexpr int kZeroLevel = 3675;  // Y of the horizontal axis
constexpr int kUnit = 30;         // twips per unit of the series
constexpr int kGraphStart = 630;  // X of the vertical axis, where segment 0 starts
constexpr int kGroupWidth = 420;  // X span of one group of five positions
constexpr int kFrameWidth = 2;    // pixels of the plot frame's border

const char* const kExplanation =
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
    setWindowIcon(window_icon(WindowIcon::Results));
    setFixedSize(twips::px(8775), twips::px(6345));
    paint_window_grey(this);

    build_plot();
    build_header();
    build_axis_marks();
    reset();
}

void frmres::build_header() {
    QPalette blue = palette();
    blue.setColor(QPalette::WindowText, colour(kTopLineBlue));
    auto top_label = [&](const char* name, const char* text, int left, int width) {
        QLabel* label = make_label(this, QString::fromLatin1(name), QString::fromUtf8(text),
                                   twips::rect(left, 105, width, 330));
        label->setFont(top_line_font());
        label->setPalette(blue);
        return label;
    };
    top_label("Label5", "Набрано", 315, 1275);
    m_points = top_label("Label7", "", 1575, 1380);
    top_label("Label6", "баллов", 2625, 1380);
    m_points->setAccessibleDescription(QStringLiteral("Набрано баллов"));

    m_close = new QPushButton(QStringLiteral("Закрыть"), this);
    m_close->setObjectName(QStringLiteral("Command1"));
    m_close->setGeometry(twips::rect(6405, 105, 2115, 330));
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    m_close->setFocus();

    QLabel* explanation =
        make_label(this, QStringLiteral("Label4"), QString::fromUtf8(kExplanation),
                   twips::rect(315, 525, 8205, 855));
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

    for (int j = 0; j < ct::kMaxGroups; ++j) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(j));
        box->setGeometry(twips::rect(315 + kGroupWidth * j, 1050, 435, 330));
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
        const int left = j == 0 ? 1050 : 1365 + kGroupWidth * (j - 1);
        mark(QStringLiteral("Label3_%1").arg(j), QString::number(5 * (j + 1)),
             twips::rect(left, 3780, 225, 330));
    }
    struct Mark {
        int index;
        const char* caption;
        int top;
    };
    // Top to bottom.
    static constexpr Mark kMarks[] = {
        {21, "+70", 1470},  {20, "+60", 1785},  {19, "+50", 2100},  {18, "+40", 2415},
        {17, "+30", 2730},  {16, "+20", 3045},  {14, "+10", 3360},  {15, "- 10", 3780},
        {22, "- 20", 4095}, {23, "- 30", 4410}, {24, "- 40", 4725}, {25, "- 50", 5040},
        {26, "- 60", 5355}, {27, "- 70", 5670},
    };
    // These marks share their left edge with the plot frame; they start after its border so
    // that the signs stay legible.
    for (const Mark& m : kMarks)
        mark(QStringLiteral("Label3_%1").arg(m.index), QString::fromLatin1(m.caption),
             twips::rect(315, m.top, 330, 330))
            ->setIndent(kFrameWidth);

    mark(QStringLiteral("Label1"), QStringLiteral("Вопрос"), twips::rect(7770, 3780, 645, 225));
    mark(QStringLiteral("Label2"), QStringLiteral("Разница верных и неверных ответов"),
         twips::rect(840, 5670, 2955, 225));
}

void frmres::build_plot() {
    m_plot = new PlotSurface(QRect(315, 1470, 8205, 4530), colour(ct::kSystemWindowBackground),
                             colour(kFrameBlue), kFrameWidth, this);
    m_plot->setObjectName(QStringLiteral("Shape1"));
    m_plot->setAccessibleName(QStringLiteral("График"));
    // Tab leads from "Закрыть" to the graph's summary in words; a click never focuses it.
    m_plot->setFocusPolicy(Qt::TabFocus);
    m_plot->add_line(QLine(315, kZeroLevel, 8505, kZeroLevel), window_text(), 2);     // Line7
    m_plot->add_line(QLine(kGraphStart, 1470, kGraphStart, 5985), window_text(), 2);  // Line8
    for (int j = 0; j < ct::kMaxGroups; ++j) {
        const int x1 = kGraphStart + kGroupWidth * j;
        const int index = m_plot->add_line(QLine(x1, kZeroLevel, x1 + kGroupWidth, kZeroLevel),
                                           colour(kSegmentBlue), 1);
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
    m_close->setAccessibleDescription(QStringLiteral("Набрано %1 баллов").arg(points));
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
