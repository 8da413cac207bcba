#include "formdescription.h"
#include "memorycontrols.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace vindrel;

namespace {

QString qs(TextView text)
{
    return QString::fromStdU16String(Text(text));
}

} // namespace

class TestFormDescription : public QObject {
    Q_OBJECT

private slots:
    void startUpTexts();
    void exerciseStatement();
    void everyControlOnceWithItsOwnTabPosition();
    void focusVisitsTheFiveControlsInOrder();
    void hiddenBoxHoldsThreeLines();
    void title();
};

void TestFormDescription::startUpTexts()
{
    MemoryControls controls;
    QCOMPARE(qs(controls.Text2(0).text()), QStringLiteral("4"));
    QCOMPARE(qs(controls.Text2(1).text()), QStringLiteral("3"));
    QCOMPARE(qs(controls.Label2(0).text()), QStringLiteral("A="));
    QCOMPARE(qs(controls.Label2(1).text()), QStringLiteral("B="));
    QCOMPARE(qs(controls.Label1(0).text()), QStringLiteral("Математика - таблица за умножение"));
    QCOMPARE(qs(controls.Command1(0).text()), QStringLiteral("Произведение A*B"));
    QCOMPARE(qs(controls.Command1(1).text()), QStringLiteral("Чисти"));
}

void TestFormDescription::exerciseStatement()
{
    const QString statement = qs(MemoryControls().Text1(0).text());
    QCOMPARE(statement.size(), 607);
    QVERIFY(statement.endsWith(QStringLiteral("\r\n")));
    QCOMPARE(statement.count(QLatin1Char('\r')), 8);
    QCOMPARE(statement.count(QLatin1Char('\n')), 8);

    const QStringList lines = statement.split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.at(0), QStringLiteral("Едноцифрени числа - таблица за умножение"));
    QVERIFY(lines.at(1).isEmpty());
    QCOMPARE(lines.at(5), QStringLiteral("Да се използва съвкупност от следните обекти:"));
    QVERIFY(lines.at(6).endsWith(QStringLiteral("входни данни; ")));
    // The list letters are Cyrillic.
    QCOMPARE(lines.at(6).front(), QChar(0x0430));
    QCOMPARE(lines.at(7).front(), QChar(0x0431));
    QVERIFY(lines.at(8).isEmpty());
}

void TestFormDescription::everyControlOnceWithItsOwnTabPosition()
{
    const FormDescription& form = vindrelForm();
    QCOMPARE(form.controls.size(), std::size_t(9));
    std::set<std::pair<int, int>> ids;
    std::set<int> tabs;
    for (const ControlDescription& control : form.controls) {
        ids.insert({int(control.id.array), control.id.index});
        tabs.insert(control.tabIndex);
        QCOMPARE(form.find(control.id), &control);
        // Everything lies inside the client area except the box that is never shown.
        if (control.visible) {
            QVERIFY(control.left + control.width <= form.clientWidth);
            QVERIFY(control.top + control.height <= form.clientHeight);
        }
    }
    QCOMPARE(ids.size(), std::size_t(9));
    QCOMPARE(tabs.size(), std::size_t(9));
    QCOMPARE(form.find({ControlArray::Command1, 2}), nullptr);
}

void TestFormDescription::focusVisitsTheFiveControlsInOrder()
{
    std::vector<ControlDescription> byTab(vindrelForm().controls.begin(),
                                          vindrelForm().controls.end());
    std::sort(byTab.begin(), byTab.end(),
              [](const auto& x, const auto& y) { return x.tabIndex < y.tabIndex; });
    std::vector<ControlId> focusable;
    for (const ControlDescription& control : byTab) {
        if (control.takesFocus && control.visible)
            focusable.push_back(control.id);
    }
    const std::vector<ControlId> expected{{ControlArray::Text1, 0},
                                          {ControlArray::Text2, 0},
                                          {ControlArray::Text2, 1},
                                          {ControlArray::Command1, 0},
                                          {ControlArray::Command1, 1}};
    QVERIFY(focusable == expected);
}

void TestFormDescription::hiddenBoxHoldsThreeLines()
{
    const ControlDescription* hidden = vindrelForm().find({ControlArray::Text1, 1});
    QVERIFY(hidden);
    QVERIFY(!hidden->visible);
    QVERIFY(!hidden->takesFocus);
    QCOMPARE(qs(hidden->text).split(QStringLiteral("\r\n")).size(), 3);
}

void TestFormDescription::title()
{
    const QString title = qs(vindrelForm().title);
    QVERIFY(title.endsWith(QStringLiteral(" Математика - таблица за умножение")));
    const QString address = title.section(QLatin1Char(' '), 0, 0);
    QVERIFY2(address.contains(QLatin1Char('.')), qPrintable(address));
}

QTEST_GUILESS_MAIN(TestFormDescription)
#include "tst_formdescription.moc"
