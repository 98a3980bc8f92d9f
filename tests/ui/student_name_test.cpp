// The dialog that asks the student's name: refuses an empty one, and works from the keyboard.

#include <QAccessible>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "tests/support/windows_fixture.h"
#include "ui/student_name.h"

using namespace ct::test;
using namespace ct::ui;

class TestStudentName : public QObject {
    Q_OBJECT

    QStringList m_events;
    Platform recording() {
        return {[](int) {}, [this](QWidget*, const QString& t) { m_events << "message " + t; },
                [this](QWidget*, const QString& t) { m_events << "warn " + t; }};
    }

  private Q_SLOTS:
    void init() { m_events.clear(); }

    void refuses_an_empty_name_then_takes_a_typed_one() {
        StudentNameDialog dialog(recording());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        auto* entry = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
        QCOMPARE(QApplication::focusWidget(), entry);
        QCOMPARE(entry->accessibleName(), QStringLiteral("Фамилия и имя"));
        // The prompt is the entry's label, read with it; a description would read it twice.
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(entry);
        QCOMPARE(reader->text(QAccessible::Description), QString());
        const auto labels = reader->relations(QAccessible::Label);
        QCOMPARE(labels.size(), 1);
        QVERIFY(
            labels.first()
                .first->text(QAccessible::Name)
                .startsWith(QStringLiteral("Результаты тестирования записываются для учителя.")));

        type_text(entry, QStringLiteral("   "));
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(m_events, QStringList{QStringLiteral(
                               "warn Введите фамилию и имя: без них результаты не записываются.")});
        QVERIFY(dialog.isVisible());
        QCOMPARE(QApplication::focusWidget(), entry);

        type_text(entry, QStringLiteral("Иванова  Анна "));
        QTest::keyClick(entry, Qt::Key_Return);
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(dialog.name(), QStringLiteral("Иванова Анна"));
    }

    // Pasted with a direction override, joiners or a byte order mark, a name keeps only what the
    // student sees; one of nothing else is as empty as no name.
    void drops_the_controls_that_draw_nothing_data() {
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("name");
        QTest::newRow("override") << QStringLiteral("\u202Eанна Иванова") << "анна Иванова";
        QTest::newRow("joiners and marks")
            << QStringLiteral("\uFEFFИва\u200Dнова\u200B Анна\u2066\u2069") << "Иванова Анна";
        QTest::newRow("only controls") << QStringLiteral("\u202E\u200D\uFEFF") << "";
    }
    void drops_the_controls_that_draw_nothing() {
        QFETCH(QString, pasted);
        QFETCH(QString, name);
        StudentNameDialog dialog(recording());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        dialog.findChild<QLineEdit*>(QStringLiteral("Text1"))->setText(pasted);
        dialog.findChild<QPushButton*>(QStringLiteral("Command1"))->click();
        QCOMPARE(dialog.name(), name);
        QCOMPARE(dialog.result(), int(name.isEmpty() ? QDialog::Rejected : QDialog::Accepted));
        QCOMPARE(m_events.size(), name.isEmpty() ? 1 : 0);
    }

    void tab_reaches_both_buttons_and_escape_leaves() {
        StudentNameDialog dialog(recording());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        QStringList order;
        for (int i = 0; i < 3; ++i) {
            order << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QCOMPARE(order, (QStringList{"Text1", "Command1", "Command2"}));
        for (const char* name : {"Command1", "Command2"})
            QVERIFY(!dialog.findChild<QPushButton*>(name)->text().isEmpty());
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QVERIFY(m_events.isEmpty());
    }
};

QTEST_MAIN(TestStudentName)
#include "student_name_test.moc"
