#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

#include <cmath>
#include <memory>
#include <vector>

#include "core/finishing.h"
#include "tests/support/pixels.h"
#include "ui/frmres.h"

using namespace ct::test;
using namespace ct::ui;

using Series = std::vector<int>;
Q_DECLARE_METATYPE(Series)

namespace {

QRect px(int left, int top, int width, int height) {
    return QRect(left / 15, top / 15, width / 15, height / 15);
}

Series all_of(int step) {
    Series s;
    for (int g = 1; g <= 14; ++g) s.push_back(step * g);
    return s;
}

}  // namespace

class TestFrmres : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void init() { m_window = std::make_unique<frmres>(); }
    void cleanup() { m_window.reset(); }

    void window_frame();
    void geometry_data();
    void geometry();
    void captions_data();
    void captions();
    void fonts_and_focus();
    void explanation_shows_whole();
    void segments_data();
    void segments();
    void second_showing_data();
    void second_showing();
    void accessibility();
    void closing_destroys_data();
    void closing_destroys();

  private:
    template <typename T = QWidget>
    T* child(const char* name) {
        auto* w = m_window->findChild<T*>(QString::fromLatin1(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }

    std::unique_ptr<frmres> m_window;
};

void TestFrmres::window_frame() {
    frmres& w = *m_window;
    QCOMPARE(w.windowTitle(), QStringLiteral("Результаты тестирования"));
    QVERIFY(w.windowFlags().testFlag(Qt::Tool));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!w.windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(w.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QCOMPARE(w.minimumSize(), QSize(585, 423));
    QCOMPARE(w.maximumSize(), QSize(585, 423));
    QVERIFY(w.autoFillBackground());
    QCOMPARE(w.palette().color(QPalette::Window), QColor(0xE0, 0xE0, 0xE0));
    QVERIFY(w.testAttribute(Qt::WA_DeleteOnClose));
}

void TestFrmres::geometry_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
    QTest::newRow("Label5") << "Label5" << px(315, 105, 1275, 330);
    QTest::newRow("Label7") << "Label7" << px(1575, 105, 1380, 330);
    QTest::newRow("Label6") << "Label6" << px(2625, 105, 1380, 330);
    QTest::newRow("Command1") << "Command1" << px(6405, 105, 2115, 330);
    QTest::newRow("Label4") << "Label4" << px(315, 525, 8205, 855);
    QTest::newRow("Text1_0") << "Text1_0" << px(315, 1050, 435, 330);
    QTest::newRow("Text1_13") << "Text1_13" << px(5775, 1050, 435, 330);
    QTest::newRow("Shape1") << "Shape1" << px(315, 1470, 8205, 4530);
    QTest::newRow("Label3_0 5") << "Label3_0" << px(1050, 3780, 225, 330);
    QTest::newRow("Label3_1 10") << "Label3_1" << px(1365, 3780, 225, 330);
    QTest::newRow("Label3_13 70") << "Label3_13" << px(6405, 3780, 225, 330);
    QTest::newRow("Label3_21 +70") << "Label3_21" << px(315, 1470, 330, 330);
    QTest::newRow("Label3_14 +10") << "Label3_14" << px(315, 3360, 330, 330);
    QTest::newRow("Label3_15 -10") << "Label3_15" << px(315, 3780, 330, 330);
    QTest::newRow("Label3_27 -70") << "Label3_27" << px(315, 5670, 330, 330);
    QTest::newRow("Label1") << "Label1" << px(7770, 3780, 645, 225);
    QTest::newRow("Label2") << "Label2" << px(840, 5670, 2955, 225);
}

void TestFrmres::geometry() {
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QCOMPARE(child(name.toLatin1().constData())->geometry(), rect);
}

void TestFrmres::captions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label5") << "Label5"
                            << "Набрано";
    QTest::newRow("Label7 empty") << "Label7"
                                  << "";
    QTest::newRow("Label6") << "Label6"
                            << "баллов";
    QTest::newRow("Label4") << "Label4"
                            << "График, показывает зависимость разницы правильных и неправильных "
                               "ответов от вопросов. Так как в тестах вопросы группируются по "
                               "темам, то по графику можно оценить уровень знаний по конкретной "
                               "теме.";
    QTest::newRow("Label3_0") << "Label3_0"
                              << "5";
    QTest::newRow("Label3_1") << "Label3_1"
                              << "10";
    QTest::newRow("Label3_13") << "Label3_13"
                               << "70";
    QTest::newRow("Label3_21") << "Label3_21"
                               << "+70";
    QTest::newRow("Label3_16") << "Label3_16"
                               << "+20";
    QTest::newRow("Label3_14") << "Label3_14"
                               << "+10";
    QTest::newRow("Label3_15") << "Label3_15"
                               << "- 10";
    QTest::newRow("Label3_22") << "Label3_22"
                               << "- 20";
    QTest::newRow("Label3_27") << "Label3_27"
                               << "- 70";
    QTest::newRow("Label1") << "Label1"
                            << "Вопрос";
    QTest::newRow("Label2") << "Label2"
                            << "Разница верных и неверных ответов";
}

void TestFrmres::captions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QCOMPARE(child<QLabel>(name.toLatin1().constData())->text(), caption);
}

void TestFrmres::fonts_and_focus() {
    for (const char* name : {"Label5", "Label7", "Label6"}) {
        const auto* label = child<QLabel>(name);
        QCOMPARE(label->font().family(), QStringLiteral("Times New Roman"));
        QCOMPARE(label->font().pointSizeF(), 15.75);
        QVERIFY(label->font().bold() && label->font().italic());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(0, 0, 0xFF));
        QVERIFY(!label->autoFillBackground());
    }
    const auto* explanation = child<QLabel>("Label4");
    QCOMPARE(explanation->font().pointSizeF(), 11.25);
    QVERIFY(explanation->font().bold() && !explanation->font().italic());
    QVERIFY(explanation->wordWrap());
    QVERIFY(explanation->autoFillBackground());
    QCOMPARE(explanation->frameShape(), QFrame::Box);

    for (int j = 0; j < ct::kMaxGroups; ++j)
        QVERIFY(child(QStringLiteral("Text1_%1").arg(j).toLatin1().constData())->isHidden());
    QCOMPARE(child<QPushButton>("Command1")->text(), QStringLiteral("Закрыть"));
    // Tab leads from "Закрыть" to the graph, whose summary a screen reader reads; a click
    // focuses nothing else.
    QCOMPARE(child("Shape1")->focusPolicy(), Qt::TabFocus);
    for (const QWidget* w : m_window->findChildren<QWidget*>())
        if (w->objectName() != QLatin1String("Command1") &&
            w->objectName() != QLatin1String("Shape1"))
            QVERIFY2(w->focusPolicy() == Qt::NoFocus || w->isHidden(), qPrintable(w->objectName()));
}

// The explanation's three lines stand whole inside the frame: its text starts just inside the
// border, so the descenders of the last line ("графику", "уровень") end above the lower edge.
void TestFrmres::explanation_shows_whole() {
    m_window->show_results({1}, QStringLiteral("1"));
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    auto* explanation = child<QLabel>("Label4");
    const QImage shot = shot_of(m_window.get());
    const QRect inside = explanation->geometry().adjusted(1, 1, -1, -1);
    const QColor background = explanation->palette().color(QPalette::Window);
    const auto rows = ink_rows(shot, inside, background);
    QCOMPARE(int(rows.size()), 3);
    // The first line's capitals begin where the face puts them below the top of the box.
    const QFontMetricsF metrics(explanation->font());
    QVERIFY(rows.front().first <= inside.top() + std::ceil(metrics.ascent() - metrics.capHeight()));
    QVERIFY(rows.back().second < inside.bottom());
}

void TestFrmres::segments_data() {
    QTest::addColumn<Series>("series");
    QTest::addColumn<QList<QLine>>("first");  // the first segments, checked end to end
    QTest::addColumn<QPoint>("end");          // where the line ends
    QTest::newRow("8 of 20: 5 6 1 -4") << Series{5, 6, 1, -4}
                                       << QList<QLine>{{630, 3675, 1050, 3525},
                                                       {1050, 3525, 1470, 3495},
                                                       {1470, 3495, 1890, 3645},
                                                       {1890, 3645, 2310, 3795}}
                                       << QPoint(2310, 3795);
    QTest::newRow("one value") << Series{-1} << QList<QLine>{{630, 3675, 1050, 3705}}
                               << QPoint(1050, 3705);
    QTest::newRow("all right") << all_of(5)
                               << QList<QLine>{{630, 3675, 1050, 3525}, {1050, 3525, 1470, 3375}}
                               << QPoint(6510, 1575);
    QTest::newRow("all wrong") << all_of(-5)
                               << QList<QLine>{{630, 3675, 1050, 3825}, {1050, 3825, 1470, 3975}}
                               << QPoint(6510, 5775);
    QTest::newRow("full mixed") << Series{1, -2, 3, 4, 5, 6, 7, 2, -3, -8, -13, -8, -3, 2}
                                << QList<QLine>{{630, 3675, 1050, 3645}, {1050, 3645, 1470, 3735}}
                                << QPoint(6510, 3615);
    QTest::newRow("empty") << Series{} << QList<QLine>{{630, 3675, 1050, 3675}}
                           << QPoint(1050, 3675);
}

void TestFrmres::segments() {
    QFETCH(Series, series);
    QFETCH(QList<QLine>, first);
    QFETCH(QPoint, end);
    m_window->show_results(series, QStringLiteral("8"));

    const int shown = std::max<int>(1, static_cast<int>(series.size()));
    for (int j = 0; j < ct::kMaxGroups; ++j) {
        QCOMPARE(m_window->segment_visible(j), j < shown);
        QCOMPARE(m_window->segment(j).x1(), 630 + 420 * j);
        QCOMPARE(m_window->segment(j).x2(), 1050 + 420 * j);
        if (j > 0 && j < shown) QCOMPARE(m_window->segment(j).p1(), m_window->segment(j - 1).p2());
        const QString box = child<QLineEdit>(QStringLiteral("Text1_%1").arg(j).toLatin1())->text();
        QCOMPARE(box, j < int(series.size()) ? QString::number(series[j]) : QString());
    }
    for (int j = 0; j < first.size(); ++j) QCOMPARE(m_window->segment(j), first[j]);
    QCOMPARE(m_window->segment(shown - 1).p2(), end);

    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("8"));
    QVERIFY(m_window->isVisible());
}

void TestFrmres::second_showing_data() {
    QTest::addColumn<Series>("earlier");
    QTest::addColumn<Series>("later");
    QTest::newRow("shorter after longer") << Series{5, 6, 1, -4} << Series{-5};
    QTest::newRow("longer after shorter") << Series{-5} << Series{5, 6, 1, -4};
    QTest::newRow("after a full series") << all_of(5) << Series{3, 4};
    QTest::newRow("empty after some") << Series{5, 10} << Series{};
}

// A window left open from an earlier finish must show exactly what a new window would.
void TestFrmres::second_showing() {
    QFETCH(Series, earlier);
    QFETCH(Series, later);
    m_window->show_results(earlier, QStringLiteral("12"));
    m_window->show_results(later, QStringLiteral("3"));
    frmres fresh;
    fresh.show_results(later, QStringLiteral("3"));

    for (int j = 0; j < ct::kMaxGroups; ++j) {
        QCOMPARE(m_window->segment(j), fresh.segment(j));
        QCOMPARE(m_window->segment_visible(j), fresh.segment_visible(j));
        const QString box = QStringLiteral("Text1_%1").arg(j);
        QCOMPARE(child<QLineEdit>(box.toLatin1())->text(),
                 fresh.findChild<QLineEdit*>(box)->text());
    }
    QCOMPARE(child<QLabel>("Label7")->text(), QStringLiteral("3"));
    QVERIFY(m_window->isVisible());
}

void TestFrmres::accessibility() {
    m_window->show_results({5, 6}, QStringLiteral("7"));
    QAccessibleInterface* points = QAccessible::queryAccessibleInterface(child("Label7"));
    QVERIFY(points);
    QCOMPARE(points->text(QAccessible::Name), QStringLiteral("7"));
    QCOMPARE(points->text(QAccessible::Description), QStringLiteral("Набрано баллов"));
    QAccessibleInterface* plot = QAccessible::queryAccessibleInterface(child("Shape1"));
    QVERIFY(plot);
    QVERIFY(!plot->text(QAccessible::Name).isEmpty());
    QVERIFY(plot->text(QAccessible::Description).endsWith(QStringLiteral(": 5, 6")));
}

void TestFrmres::closing_destroys_data() {
    QTest::addColumn<bool>("by_button");
    QTest::newRow("Закрыть") << true;
    QTest::newRow("frame close") << false;
}

void TestFrmres::closing_destroys() {
    QFETCH(bool, by_button);
    QPointer<frmres> window = m_window.release();
    window->show_results({5, 6}, QStringLiteral("7"));
    QVERIFY(QTest::qWaitForWindowExposed(window));

    if (by_button)
        QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("Command1")),
                          Qt::LeftButton);
    else
        window->close();
    QVERIFY(window.isNull() || !window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

QTEST_MAIN(TestFrmres)
#include "frmres_test.moc"
