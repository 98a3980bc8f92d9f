#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QtTest>

#include <optional>

#include "core/settings.h"
#include "tests/support/full_disk.h"
#include "tests/support/temp_folder.h"
#include "ui/frmopttest.h"
#include "ui/pixel_rect.h"

using namespace ct::test;
using namespace ct::ui;

namespace {

const QByteArray kEarlierIni("kletka.jpg\r\n");

QByteArray bytes_of(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

bool deleted(const QPointer<frmopttest>& dialog) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return dialog.isNull();
}

}  // namespace

// The dialog stands in front of a main window that runs the core's minutes rule on its own state.
class TestFrmopttest : public QObject, public SettingsTarget {
    Q_OBJECT

    ct::test::TempFolder m_root;
    QString m_testback;
    ct::RunState m_state;
    QStringList m_typed;    // what the main window was asked to take as minutes
    QStringList m_applied;  // what the main window was asked to show as background
    bool m_picture_loads = true;
    QStringList m_warnings;

    bool apply_minutes(const QString& typed) override {
        m_typed << typed;
        return ct::set_minutes(m_state, typed.toStdString());
    }
    bool set_background(const QString& path) override {
        m_applied << path;
        return m_picture_loads;
    }

    QPointer<frmopttest> open_dialog() {
        Platform platform;  // the dialog neither pauses nor shows plain messages
        platform.warn = [this](QWidget*, const QString& text) { m_warnings << text; };
        auto* d = new frmopttest(*this, ct::Workplace{m_root.path()}, platform);
        d->show();
        return d;
    }

    template <typename T = QWidget>
    static T* child(QWidget* d, const char* name) {
        auto* w = d->findChild<T*>(QLatin1String(name));
        if (!w) qFatal("no control %s", name);
        return w;
    }

    static void type_minutes(QWidget* d, const QString& text) {
        auto* edit = child<QLineEdit>(d, "Text1");
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        for (const QChar c : text)  // keyClicks takes Latin-1 only
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
        QCOMPARE(edit->text(), text);
    }

    static void pick(QWidget* d, const QString& name) {
        auto* list = child<QListWidget>(d, "File1");
        const auto items = list->findItems(name, Qt::MatchExactly);
        QCOMPARE(items.size(), 1);
        list->scrollToItem(items.first());
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(items.first()).center());
        QCOMPARE(items.first()->isSelected(), true);
    }

    static void click(QWidget* d, const char* button) {
        QTest::mouseClick(child<QPushButton>(d, button), Qt::LeftButton);
    }

    QByteArray ini() const { return bytes_of(m_testback + QStringLiteral("/Tfon.ini")); }

  private Q_SLOTS:
    void init() {
        m_testback = QString::fromStdString(ct::utf8_from_path(m_root.path() / "testback"));
        QDir(m_testback).removeRecursively();
        QVERIFY(QDir().mkpath(m_testback));
        for (const QString& name :
             {u"kletka.jpg"_qs, u"nebo.jpg"_qs, u"небо.jpg"_qs, u"sky\u2600.jpg"_qs,
              u"old.jpg.bak"_qs, u"notes.txt"_qs, u"fon.png"_qs}) {
            QFile f(m_testback + '/' + name);
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        QFile f(m_testback + QStringLiteral("/Tfon.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(kEarlierIni);
        m_state = ct::RunState{};
        m_applied.clear();
        m_picture_loads = true;
        m_typed.clear();
        m_warnings.clear();
    }

    void controls_in_place_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("where");
        QTest::addColumn<QString>("text");
        auto row = [](const char* name, QRect where, const QString& text = QString()) {
            QTest::newRow(name) << QString::fromLatin1(name) << where << text;
        };
        row("Label1", pixel_rect(105, 105, 2430, 435), u"Время тестирования "_qs);
        row("Text1", pixel_rect(2520, 105, 1065, 435), u"120"_qs);
        row("Label2", pixel_rect(3570, 105, 960, 435), u"минут"_qs);
        row("Label3", pixel_rect(105, 525, 4425, 435), u""_qs);
        row("Label4", pixel_rect(105, 945, 2430, 615), u"Внешний вид"_qs);
        row("File1", pixel_rect(2520, 945, 2010, 615));
        row("Command2", pixel_rect(1575, 2730, 1485, 330), u"Отмена"_qs);
        row("Command1", pixel_rect(3045, 2730, 1485, 330), u"OK"_qs);
        row("Line1", QRect(pixel_point(105, 105), pixel_point(105, 3045)));
        row("Line2", QRect(pixel_point(4515, 105), pixel_point(4515, 3045)));
        row("Line3", QRect(pixel_point(105, 105), pixel_point(4515, 105)));
        row("Line4", QRect(pixel_point(105, 3045), pixel_point(4515, 3045)));
    }
    // Also after the user resized the dialog: nothing moves or stretches.
    void controls_in_place() {
        QFETCH(QString, name);
        QFETCH(QRect, where);
        QFETCH(QString, text);
        const QPointer<frmopttest> d = open_dialog();
        auto* w = child(d, name.toLatin1().constData());
        QCOMPARE(w->geometry(), where);
        if (!text.isNull()) QCOMPARE(w->property("text").toString(), text);
        d->resize(d->width() * 2, d->height() + 100);
        QCOMPARE(w->geometry(), where);
        delete d;
    }

    void window_and_list() {
        const QPointer<frmopttest> d = open_dialog();
        QCOMPARE(d->windowTitle(), u"Настройки Тестирования"_qs);
        QVERIFY(d->windowFlags().testFlag(Qt::Tool));
        QVERIFY(d->testAttribute(Qt::WA_DeleteOnClose));
        QCOMPARE(d->size(), QSize(ct::layout::px(4635), ct::layout::px(3150)));
        QVERIFY(d->minimumSize() != d->maximumSize());
        QCOMPARE(d->palette().color(QPalette::Window), QColor(224, 224, 224));
        auto* message = child<QLabel>(d, "Label3");
        QCOMPARE(message->palette().color(QPalette::WindowText), QColor(255, 0, 0));
        QVERIFY(message->autoFillBackground());
        QCOMPARE(child<QLineEdit>(d, "Text1")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);

        auto* list = child<QListWidget>(d, "File1");
        QStringList shown;
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text();
        shown.sort();
        QStringList expected{u"kletka.jpg"_qs, u"nebo.jpg"_qs, u"old.jpg.bak"_qs,
                             u"sky\u2600.jpg"_qs, u"небо.jpg"_qs};
        expected.sort();
        QCOMPARE(shown, expected);
        QVERIFY(list->selectedItems().isEmpty());
        delete d;
    }

    void ok_sets_minutes_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("minutes");
        QTest::newRow("unchanged text") << QString() << u"120"_qs;
        QTest::newRow("letters") << u"мин"_qs << u"0"_qs;
        QTest::newRow("number then text") << u"45abc"_qs << u"45"_qs;
        QTest::newRow("fraction") << u" 7.5 мин"_qs << u"7.5"_qs;
    }
    // No picture is selected in these rows: the background and Tfon.ini stay as they were.
    void ok_sets_minutes() {
        QFETCH(QString, typed);
        QFETCH(QString, minutes);
        const QPointer<frmopttest> d = open_dialog();
        if (!typed.isNull()) type_minutes(d, typed);
        click(d, "Command1");
        QCOMPARE(m_typed, QStringList{typed.isNull() ? u"120"_qs : typed});
        QCOMPARE(QString::fromStdString(m_state.minutes), minutes);
        QVERIFY(deleted(d));
        QVERIFY(m_applied.isEmpty());
        QCOMPARE(ini(), kEarlierIni);
        QVERIFY(m_warnings.isEmpty());
    }

    // The test is loaded while the dialog is already open: "OK" finds the countdown running.
    void ok_while_countdown_runs() {
        m_state.minutes = "37";
        const QPointer<frmopttest> d = open_dialog();
        m_state.timer_on = true;
        type_minutes(d, u"50"_qs);
        pick(d, u"nebo.jpg"_qs);
        click(d, "Command1");

        QCOMPARE(m_state.minutes, std::string("37"));
        QCOMPARE(m_typed, QStringList{u"50"_qs});
        QVERIFY(!deleted(d));
        QVERIFY(d->isVisible());
        auto* message = child<QLabel>(d, "Label3");
        QCOMPARE(message->text(), QString::fromUtf8(ct::kNoTimeChangeWhileRunning));
        QVERIFY(message->isVisible());
        QCOMPARE(m_applied, QStringList{QDir::fromNativeSeparators(m_testback) + u"/nebo.jpg"_qs});
        QCOMPARE(ini(), QByteArray("nebo.jpg\r\n"));

        m_state.timer_on = false;  // the test has ended; the same dialog now sets the time
        click(d, "Command1");
        QCOMPARE(m_state.minutes, std::string("50"));
        QCOMPARE(m_typed, (QStringList{u"50"_qs, u"50"_qs}));
        QVERIFY(deleted(d));
    }

    void ok_with_picture_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("loads");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<bool>("warned");
        QTest::newRow("applied and saved") << u"небо.jpg"_qs << true << "writable"
                                           << QByteArray("\xED\xE5\xE1\xEE.jpg\r\n") << false;
        QTest::newRow("picture cannot be loaded")
            << u"nebo.jpg"_qs << false << "writable" << kEarlierIni << true;
        QTest::newRow("name not in windows-1251")
            << u"sky\u2600.jpg"_qs << true << "writable" << kEarlierIni << true;
        QTest::newRow("read-only folder")
            << u"nebo.jpg"_qs << true << "read-only" << kEarlierIni << true;
        QTest::newRow("full disk") << u"nebo.jpg"_qs << true << "full" << kEarlierIni << true;
        QTest::newRow("folder gone after listing")
            << u"nebo.jpg"_qs << true << "removed" << QByteArray("<missing>") << true;
    }
    void ok_with_picture() {
        QFETCH(QString, name);
        QFETCH(bool, loads);
        QFETCH(QString, folder);
        QFETCH(QByteArray, ini);
        QFETCH(bool, warned);
        m_picture_loads = loads;
        const QPointer<frmopttest> d = open_dialog();
        pick(d, name);
        const auto writable = QFile::permissions(m_testback);
        auto restore = qScopeGuard([&] { QFile::setPermissions(m_testback, writable); });
        if (folder == "read-only") {
            QVERIFY(QFile::setPermissions(m_testback, QFile::ReadOwner | QFile::ExeOwner));
            QFile probe(m_testback + u"/probe"_qs);
            if (probe.open(QIODevice::WriteOnly)) {
                probe.remove();
                delete d;
                QSKIP("this user writes into read-only folders (root)");
            }
        } else if (folder == "removed") {
            QVERIFY(QDir(m_testback).removeRecursively());
        }
        std::optional<ct::test::FullDisk> full;
        if (folder == "full")
            full.emplace(m_root.path() / "testback", "Tfon.ini", kEarlierIni.toStdString());

        click(d, "Command1");

        QCOMPARE(m_applied, QStringList{QDir::fromNativeSeparators(m_testback) + '/' + name});
        QCOMPARE(this->ini(), ini);
        QCOMPARE(m_warnings.size(), warned ? 1 : 0);
        if (warned) QVERIFY2(m_warnings.first().contains(name), qPrintable(m_warnings.first()));
        QCOMPARE(m_state.minutes, std::string("120"));
        QVERIFY(deleted(d));
        if (folder == "removed") QVERIFY(!QFileInfo::exists(m_testback));
    }

    void closing_without_ok_changes_nothing_data() {
        QTest::addColumn<bool>("by_button");
        QTest::newRow("Отмена") << true;
        QTest::newRow("frame close button") << false;
    }
    void closing_without_ok_changes_nothing() {
        QFETCH(bool, by_button);
        const QPointer<frmopttest> d = open_dialog();
        type_minutes(d, u"15"_qs);
        pick(d, u"nebo.jpg"_qs);
        if (by_button) {
            click(d, "Command2");
        } else {
            d->close();
        }
        QVERIFY(deleted(d));
        QCOMPARE(m_state.minutes, std::string("0"));
        QVERIFY(m_typed.isEmpty());
        QVERIFY(m_applied.isEmpty());
        QCOMPARE(ini(), kEarlierIni);
    }

    void enter_and_escape_press_no_button() {
        const QPointer<frmopttest> d = open_dialog();
        for (auto* b : d->findChildren<QPushButton*>()) {
            QVERIFY(!b->isDefault());
            QVERIFY(!b->autoDefault());
        }
        type_minutes(d, u"15"_qs);
        QTest::keyClick(child(d, "Text1"), Qt::Key_Return);
        QTest::keyClick(child(d, "Text1"), Qt::Key_Escape);
        QTest::keyClick(d, Qt::Key_Escape);
        QVERIFY(!deleted(d));
        QVERIFY(d->isVisible());
        QCOMPARE(m_state.minutes, std::string("0"));
        delete d;
    }
};

QTEST_MAIN(TestFrmopttest)
#include "frmopttest_test.moc"
