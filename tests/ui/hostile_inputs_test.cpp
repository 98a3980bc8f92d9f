// Broken and hostile files met through the real windows: the program goes on with what it has and
// says nothing unless the user acted, and the one file it ever writes is testback/Tfon.ini.

#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <filesystem>
#include <fstream>

#include "core/line_reader.h"
#include "core/loading.h"
#include "picture/picture_reader.h"
#include "tests/support/fixtures.h"
#include "tests/support/hostile_pictures.h"
#include "tests/support/platform_fixtures.h"
#include "tests/support/windows_fixture.h"
#include "ui/frmopttest.h"

using namespace ct::test;
using namespace ct::ui;

enum class Picture { TruncatedPng, TruncatedJpeg, NotAPicture, HugePng, HugeSvg, NamedPipe };
enum class Place { Illustration, StartUp, Settings };
Q_DECLARE_METATYPE(Picture)
Q_DECLARE_METATYPE(Place)

namespace {

namespace fs = std::filesystem;
using ct::test::question_line;
using ct::test::test_lines;

const QColor kGreen(10, 200, 30);
const QColor kRed(200, 30, 30);
const QColor kBlue(30, 60, 200);
const QColor kSvgRed(255, 0, 0);  // the fill of svg_claiming
const QColor kWindowGrey(224, 224, 224);
const QString kLoading = QStringLiteral("[З а г р у ж а ю|Инструкция|Настройки|Выход]");

void put(WindowsFixture& f, const std::string& relative, const QByteArray& bytes) {
    f.folder.write(relative, std::string_view(bytes.constData(), bytes.size()));
}

void make_picture(WindowsFixture& f, const std::string& relative, Picture kind) {
    switch (kind) {
        case Picture::TruncatedPng:
            return put(f, relative, truncated_png());
        case Picture::TruncatedJpeg:
            return put(f, relative, truncated_jpeg(kBlue));
        case Picture::NotAPicture:
            return put(f, relative, "Это не рисунок, а текст.\r\n");
        case Picture::HugePng:
            return put(f, relative, png_claiming(30000, 30000));
        case Picture::HugeSvg:
            return put(f, relative, svg_claiming(30000, 30000));
        case Picture::NamedPipe:
            ct::test::make_named_pipe(f.folder.root() / relative);
            return;
    }
}

QColor corner(frmmaint& main) { return main.grab().toImage().pixelColor(2, 2); }

QByteArray bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return "<unreadable>";
    return QByteArray::fromStdString(std::string(std::istreambuf_iterator<char>(in), {}));
}

void pick(QWidget* window, const QString& name) {
    auto* list = window->findChild<QListWidget*>(QStringLiteral("File1"));
    QVERIFY(list);
    const auto items = list->findItems(name, Qt::MatchExactly);
    QCOMPARE(items.size(), 1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(items.first()).center());
    QVERIFY(items.first()->isSelected());
}

// Opens the settings dialog through its label-button; its warnings are recorded in `events`.
frmopttest* open_settings(WindowsFixture& f) {
    f.click("Label12");
    return f.windows->settings();
}

QStringList listed(QWidget* window) {
    QStringList names;
    const auto* list = window->findChild<QListWidget*>(QStringLiteral("File1"));
    for (int i = 0; list && i < list->count(); ++i) names << list->item(i)->text();
    return names;
}

QList<int> visible_slots(WindowsFixture& f) {
    QList<int> slots_shown;
    for (int i = 0; i < ct::kSlotCount; ++i) {
        if (f.find<QWidget>(QStringLiteral("Label5_%1").arg(i))->isVisible()) slots_shown << i;
    }
    return slots_shown;
}

QList<int> all_slots() {
    QList<int> all;
    for (int i = 0; i < ct::kSlotCount; ++i) all << i;
    return all;
}

QStringList said(const QStringList& events) {
    return events.filter(QRegularExpression(QStringLiteral("^(message|warn) ")));
}

}  // namespace

class TestHostileInputs : public QObject {
    Q_OBJECT
  private Q_SLOTS:
    void odd_entries_are_not_listed() {
        WindowsFixture f;
        f.folder.write_test("t.txt", test_lines({0}));
        fs::create_directory(f.folder.place().tests() / "x.txt");
        ct::test::make_named_pipe(f.folder.place().tests() / "p.txt");
        ct::test::link_to_endless_device(f.folder.place().tests() / "zero.txt");
        ct::test::make_dangling_link(f.folder.place().tests() / "dangling.txt");
        f.start();
        QCOMPARE(listed(&f.main()), QStringList{"t.txt"});
    }

    void test_file_under_the_program_data() {
        QTest::addColumn<QString>("content");
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("after_loading");
        QTest::addColumn<QList<int>>("shown");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("question");  // of В10, when it is shown
        QTest::newRow("deleted after listing") << "test"
                                               << "delete" << false << QList<int>{} << ""
                                               << "";
        QTest::newRow("unreadable after listing") << "test"
                                                  << "unreadable" << false << QList<int>{} << ""
                                                  << "";
        QTest::newRow("deleted after loading") << "test"
                                               << "delete" << true << QList<int>{0, 69} << "120"
                                               << "";
        QTest::newRow("changed after loading") << "test"
                                               << "rewrite" << true << QList<int>{0, 69} << "120"
                                               << "Новый вопрос";
        QTest::newRow("lines up to the size limit") << "many lines"
                                                    << "" << false << all_slots() << "120"
                                                    << "Вопрос 70";
    }
    void test_file_under_the_program() {
        QFETCH(QString, content);
        QFETCH(QString, change);
        QFETCH(bool, after_loading);
        QFETCH(QList<int>, shown);
        QFETCH(QString, minutes);
        QFETCH(QString, question);
        WindowsFixture f;
        const fs::path file = f.folder.place().tests() / "t.txt";
        if (content == "many lines") {
            auto lines = test_lines(ct::test::slot_range(0, 69));
            lines.resize(ct::kMaxTextFileBytes / 40, "one of many lines after the test");
            f.folder.write_test("t.txt", lines);
        } else {
            f.folder.write_test("t.txt", test_lines({0, 69}));
        }
        const auto make_change = [&] {
            if (change == "delete") fs::remove(file);
            if (change == "unreadable") ct::test::make_unreadable(file);
            if (change == "rewrite") {
                auto lines = test_lines({5, 69});
                lines[69] = question_line({.label = "В10", .text = "Новый вопрос"});
                f.folder.write_test("t.txt", lines);
            }
        };
        f.start();
        f.select_test("t.txt");
        if (!after_loading) make_change();
        if (change == "unreadable" && std::ifstream(file).is_open())
            QSKIP("this user reads files without read permission (root)");

        f.click("Label6");
        if (after_loading) make_change();
        QCOMPARE(visible_slots(f), shown);
        QCOMPARE(f.find<QLabel>("Label10")->text(), minutes);
        QVERIFY(f.find<QTimer>("Timer1")->isActive());
        if (shown.contains(69)) {
            f.click("Label5_69");
            QCOMPARE(f.find<QLabel>("vopros")->text().trimmed(), question);
            QVERIFY(f.find<QLineEdit>("Text1_0")->isVisible());
            QCOMPARE(visible_slots(f), shown);
        }
        QCOMPARE(f.events, QStringList{"pause 500 " + kLoading});
    }

    // A test file of 2 GiB without a line end is refused by its size in a message box the moment
    // "Загрузить" is clicked, and the run stays as it was: no slot, no countdown.
    void oversized_test_file_is_refused_at_once() {
        WindowsFixture f;
        fs::resize_file(f.folder.write("tests/t.txt", ct::test::cp(" В10 ")), 2ull << 30);
        f.start();
        f.select_test("t.txt");
        f.click("Label6");
        QCOMPARE(visible_slots(f), QList<int>{});
        QVERIFY(!f.find<QTimer>("Timer1")->isActive());
        QCOMPARE(f.events, (QStringList{"message " + QString::fromStdString(ct::kTestTooLarge) +
                                            " " + kLoading,
                                        "pause 500 " + kLoading}));
    }

    void damaged_picture_data() {
        QTest::addColumn<Picture>("kind");
        QTest::addColumn<Place>("place");
        const std::pair<const char*, Picture> kinds[] = {
            {"truncated PNG", Picture::TruncatedPng}, {"truncated JPEG", Picture::TruncatedJpeg},
            {"not a picture", Picture::NotAPicture},  {"30000 x 30000 PNG", Picture::HugePng},
            {"30000 x 30000 SVG", Picture::HugeSvg},  {"named pipe", Picture::NamedPipe}};
        const std::pair<const char*, Place> places[] = {{"illustration", Place::Illustration},
                                                        {"start-up background", Place::StartUp},
                                                        {"chosen background", Place::Settings}};
        for (const auto& [place_name, place] : places) {
            for (const auto& [kind_name, kind] : kinds) {
                // The picture list shows regular files only: a pipe cannot be chosen.
                if (place == Place::Settings && kind == Picture::NamedPipe) continue;
                QTest::addRow("%s, %s", place_name, kind_name) << kind << place;
            }
        }
    }
    // The decodable part of a truncated JPEG is shown, and of a huge valid picture the part
    // inside the window; any other damaged picture leaves what was shown before, and only a
    // picture the user chose is reported.
    void damaged_picture() {
        QFETCH(Picture, kind);
        QFETCH(Place, place);
        const bool partly = kind == Picture::TruncatedJpeg;
        // Without Qt's SVG plugin an SVG is no picture at all and is refused as such: the row
        // still checks that, then says that its drawing went untried.
        const bool svg_decoder = QImageReader::supportedImageFormats().contains("svg");
        const bool clipped = kind == Picture::HugeSvg && svg_decoder;
        const bool shows = partly || clipped;
        const QColor colour = partly ? kBlue : clipped ? kSvgRed : kGreen;
        // What the decoder says proves the picture is damaged the way its row claims.
        if (partly) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("premature end"));
        WindowsFixture f;
        put(f, "tests/good.jpg", png_picture(40, 30, kGreen));
        put(f, "testback/good.jpg", png_picture(40, 30, kGreen));
        const std::string folder = place == Place::Illustration ? "tests/" : "testback/";
        make_picture(f, folder + "bad.jpg", kind);
        const QByteArray ini = place == Place::StartUp ? "bad.jpg\r\n" : "good.jpg\r\n";
        put(f, "testback/Tfon.ini", ini);
        auto lines = test_lines({0, 1});
        lines[0] = question_line({.label = "А1 ", .picture = "good.jpg"});
        lines[1] = question_line({.label = "А2 ", .picture = "bad.jpg"});
        f.folder.write_test("t.txt", lines);
        f.start();

        switch (place) {
            case Place::Illustration: {
                f.select_test("t.txt");
                f.click("Label6");
                f.click("Label5_0");
                auto* image = f.find<QLabel>("Image1");
                QCOMPARE(image->pixmap().toImage().pixelColor(0, 0), kGreen);
                f.click("Label5_1");
                QVERIFY(image->isVisible());
                const QImage shown = image->pixmap().toImage();
                QCOMPARE(shown.size(), partly    ? QSize(200, 150)
                                       : clipped ? ct::picture::visible_area()
                                                 : QSize(40, 30));
                QVERIFY(near_colour(shown.pixelColor(0, 0), colour));
                QCOMPARE(said(f.events), QStringList());
                break;
            }
            case Place::StartUp:
                QVERIFY(near_colour(corner(f.main()), shows ? colour : kWindowGrey));
                QCOMPARE(said(f.events), QStringList());
                break;
            case Place::Settings: {
                QCOMPARE(corner(f.main()), kGreen);
                QWidget* dialog = open_settings(f);
                QVERIFY(dialog);
                pick(dialog, "bad.jpg");
                QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
                QVERIFY(near_colour(corner(f.main()), colour));
                QCOMPARE(said(f.events),
                         shows ? QStringList()
                               : QStringList{"warn Рисунок «bad.jpg» не удалось загрузить; фон "
                                             "остался прежним."});
                break;
            }
        }
        const bool saved = place == Place::Settings && shows;
        QCOMPARE(bytes_of(f.folder.root() / "testback/Tfon.ini"),
                 saved ? QByteArray("bad.jpg\r\n") : ini);
        if (kind == Picture::HugeSvg && !svg_decoder)
            QSKIP(
                "Qt's SVG image plugin is missing (Debian package libqt6svg6): the SVG was "
                "refused as no picture, its drawing was not tried");
    }

    void settings_file_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("saves");  // whether choosing a picture can replace it
        QTest::newRow("a folder") << "folder" << false;
        QTest::newRow("empty") << "empty" << true;
        QTest::newRow("a 10 MiB line") << "long" << true;
        QTest::newRow("names ../x.jpg") << "parent" << true;
        QTest::newRow("names an absolute path") << "absolute" << true;
        QTest::newRow("a named pipe") << "pipe" << true;
        QTest::newRow("names a named pipe") << "names pipe" << true;
    }
    // No background, nothing followed outside testback, nothing said; choosing a picture then
    // shows it, and a choice that cannot be remembered is reported.
    void settings_file() {
        QFETCH(QString, kind);
        QFETCH(bool, saves);
        WindowsFixture f;
        const fs::path ini = f.folder.place().testback() / "Tfon.ini";
        put(f, "x.jpg", png_picture(40, 30, kGreen));
        put(f, "testback/good.jpg", png_picture(40, 30, kRed));
        if (kind == "folder") fs::create_directory(ini);
        if (kind == "empty") put(f, "testback/Tfon.ini", "");
        if (kind == "long")
            put(f, "testback/Tfon.ini", "good.jpg" + QByteArray(10 << 20, 'x') + "\r\n");
        if (kind == "parent") put(f, "testback/Tfon.ini", "../x.jpg\r\n");
        if (kind == "absolute") {
            const auto outside = fs::absolute(f.folder.root() / "x.jpg");
            put(f, "testback/Tfon.ini", QByteArray::fromStdString(outside.string()) + "\r\n");
        }
        if (kind == "pipe") ct::test::make_named_pipe(ini);
        if (kind == "names pipe") {
            ct::test::make_named_pipe(f.folder.place().testback() / "pipe.jpg");
            put(f, "testback/Tfon.ini", "pipe.jpg\r\n");
        }
        const auto before = tree_snapshot(f.folder.root());
        f.start();
        QCOMPARE(corner(f.main()), kWindowGrey);
        QCOMPARE(tree_snapshot(f.folder.root()), before);

        QWidget* dialog = open_settings(f);
        QVERIFY(dialog);
        pick(dialog, "good.jpg");
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(corner(f.main()), kRed);
        if (saves) {
            QCOMPARE(said(f.events), QStringList());
            QCOMPARE(bytes_of(ini), QByteArray("good.jpg\r\n"));
        } else {
            QCOMPARE(said(f.events),
                     QStringList{"warn Фон «good.jpg» показан, но выбор не сохранён: файл Tfon.ini "
                                 "в папке testback не удалось записать."});
            QCOMPARE(tree_snapshot(f.folder.root()), before);
        }
    }

    void missing_folders_data() {
        QTest::addColumn<bool>("tests");
        QTest::addColumn<bool>("testback");
        QTest::newRow("tests missing") << false << true;
        QTest::newRow("testback missing") << true << false;
        QTest::newRow("both missing") << false << false;
    }
    // Empty lists; the buttons that need a test say so, and settings "OK" with nothing selected
    // sets the time and creates nothing.
    void missing_folders() {
        QFETCH(bool, tests);
        QFETCH(bool, testback);
        WindowsFixture f;
        if (tests) {
            f.folder.write_test("t.txt", test_lines({0}));
        } else {
            fs::remove_all(f.folder.place().tests());
        }
        if (testback) {
            put(f, "testback/good.jpg", png_picture(40, 30, kRed));
        } else {
            fs::remove_all(f.folder.place().testback());
        }
        const auto before = tree_snapshot(f.folder.root());
        f.start();
        QCOMPARE(listed(&f.main()).isEmpty(), !tests);
        QCOMPARE(corner(f.main()), kWindowGrey);
        if (!tests) {
            f.click("Label6");
            f.click("Label7");
            QCOMPARE(said(f.events).size(), 2);
            QCOMPARE(said(f.events).first(), "message Сначала выберите тест! " + kLoading);
            QVERIFY(!f.find<QTimer>("Timer1")->isActive());
        }
        QWidget* dialog = open_settings(f);
        QVERIFY(dialog);
        QCOMPARE(listed(dialog).isEmpty(), !testback);
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QTRY_VERIFY(!f.windows->settings());
        QCOMPARE(f.find<QLabel>("Label10")->text(), QString("120"));
        QCOMPARE(said(f.events).size(), tests ? 0 : 2);
        QCOMPARE(tree_snapshot(f.folder.root()), before);
    }

    // A whole session through the real windows leaves every file as it was but Tfon.ini.
    void only_tfon_ini_is_written() {
        WindowsFixture f;
        put(f, "tests/pic.jpg", png_picture(40, 30, kGreen));
        put(f, "testback/old.jpg", png_picture(40, 30, kGreen));
        put(f, "testback/good.jpg", png_picture(40, 30, kRed));
        put(f, "testback/Tfon.ini", "old.jpg\r\n");
        auto lines = test_lines({0, 1, 60});
        lines[0] = question_line(
            {.label = "А1 ", .options = {"да", "нет"}, .key = "1", .picture = "pic.jpg"});
        f.folder.write_test("t.txt", lines);
        put(f, "tests/t.inc", "Отвечайте на все вопросы.\r\n");
        QStringList before = tree_snapshot(f.folder.root());
        f.start();
        QCOMPARE(corner(f.main()), kGreen);

        f.select_test("t.txt");
        f.click("Label7");
        QVERIFY(f.windows->instructions());
        f.click("Label6");
        f.click("Label5_0");
        f.click("otv_0");
        f.click("Command1");
        f.click("Label5_60");
        type_text(f.find<QLineEdit>("Text1_0"), QStringLiteral("ответ"));
        f.click("Command1");
        f.click("Label13");
        QVERIFY(f.windows->results());
        QWidget* dialog = open_settings(f);
        QVERIFY(dialog);
        pick(dialog, "good.jpg");
        QTest::mouseClick(dialog->findChild<QPushButton*>("Command1"), Qt::LeftButton);
        QCOMPARE(corner(f.main()), kRed);
        f.click("Label8");
        QTRY_VERIFY(!f.windows->any_open());
        QCOMPARE(said(f.events), QStringList());

        QStringList after = tree_snapshot(f.folder.root());
        const QRegularExpression ini(QStringLiteral("^testback/Tfon.ini: "));
        QCOMPARE(after.filter(ini).size(), 1);
        QVERIFY(after.filter(ini) != before.filter(ini));
        QCOMPARE(bytes_of(f.folder.root() / "testback/Tfon.ini"), QByteArray("good.jpg\r\n"));
        before.removeIf([&](const QString& entry) { return ini.match(entry).hasMatch(); });
        after.removeIf([&](const QString& entry) { return ini.match(entry).hasMatch(); });
        QCOMPARE(after, before);
    }
};

QTEST_MAIN(TestHostileInputs)
#include "hostile_inputs_test.moc"
