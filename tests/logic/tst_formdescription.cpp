#include "formdescription.h"
#include "memorycontrols.h"
#include "qttext.h"
#include "vindrelconfig.h"

#include <QTest>

#include <algorithm>
#include <set>

using namespace vindrel;

Q_DECLARE_METATYPE(vindrel::ControlId)

class TestFormDescription : public QObject {
    Q_OBJECT

private slots:
    void startUpTexts_data();
    void startUpTexts();
    void exerciseStatement();
    void everyControlOnceWithItsOwnTabPosition();
    void focusVisitsTheFiveControlsInOrder();
    void rolesSayWhatEachControlIs();
    void hiddenBoxHoldsThreeLines();
    void title();
};

void TestFormDescription::startUpTexts_data()
{
    QTest::addColumn<ControlId>("id");
    QTest::addColumn<QString>("text");
    QTest::newRow("Text2(0)") << inputA << QStringLiteral("4");
    QTest::newRow("Text2(1)") << inputB << QStringLiteral("3");
    QTest::newRow("Label2(0)") << labelA << QStringLiteral("A=");
    QTest::newRow("Label2(1)") << labelB << QStringLiteral("B=");
    QTest::newRow("Label1(0)") << titleLabel << QStringLiteral("Математика - таблица за умножение");
    QTest::newRow("Command1(0)") << productsButton << QStringLiteral("Произведение A*B");
    QTest::newRow("Command1(1)") << clearButton << QStringLiteral("Чисти");
}

void TestFormDescription::startUpTexts()
{
    QFETCH(ControlId, id);
    QFETCH(QString, text);
    MemoryControls controls;
    QCOMPARE(qs(controls.element(id).text()), text);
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
    std::set<ControlId> ids;
    for (const ControlDescription& control : form.controls) {
        ids.insert(control.id);
        QCOMPARE(form.find(control.id), &control);
        // Everything lies inside the client area except the box that is never shown.
        if (control.visible()) {
            QVERIFY(control.left + control.width <= form.clientWidth);
            QVERIFY(control.top + control.height <= form.clientHeight);
        }
    }
    QCOMPARE(ids.size(), std::size_t(9));
    QCOMPARE(form.find({ControlArray::Command1, 2}), nullptr);
}

void TestFormDescription::focusVisitsTheFiveControlsInOrder()
{
    // The description keeps its controls in the order of their tab positions, which the front
    // ends make them in.
    const FormDescription& form = vindrelForm();
    std::vector<ControlId> focusable;
    for (const ControlDescription& control : form.controls) {
        if (control.takesFocus())
            focusable.push_back(control.id);
    }
    const std::vector<ControlId> expected{resultBox, inputA, inputB, productsButton, clearButton};
    QVERIFY(focusable == expected);
    QVERIFY(form.firstFocus());
    QVERIFY(form.firstFocus()->id == resultBox);

    // Without the result box the focus starts in A; with nothing to take it, nowhere.
    std::vector<ControlDescription> fewer(form.controls.begin(), form.controls.end());
    fewer.erase(fewer.begin());
    FormDescription partial = form;
    partial.controls = fewer;
    QVERIFY(partial.firstFocus() && partial.firstFocus()->id == inputA);
    for (ControlDescription& control : fewer)
        control.role = ControlRole::Label;
    QCOMPARE(partial.firstFocus(), nullptr);
}

void TestFormDescription::rolesSayWhatEachControlIs()
{
    for (const ControlDescription& control : vindrelForm().controls) {
        QCOMPARE(control.holdsOneCharacter(), control.role == ControlRole::Input);
        switch (control.role) {
        case ControlRole::Label:
            QCOMPARE(control.id.array == ControlArray::Label1 ||
                         control.id.array == ControlArray::Label2,
                     true);
            QVERIFY(!control.isTextBox() && !control.takesFocus());
            break;
        case ControlRole::Button:
            QCOMPARE(control.id.array, ControlArray::Command1);
            QVERIFY(!control.isTextBox() && control.takesFocus());
            break;
        case ControlRole::Input:
            QCOMPARE(control.id.array, ControlArray::Text2);
            QVERIFY(control.isTextBox() && !control.multiLine() && !control.readOnly());
            break;
        case ControlRole::ResultBox:
        case ControlRole::HiddenBox:
            QCOMPARE(control.id.array, ControlArray::Text1);
            QVERIFY(control.isTextBox() && control.multiLine() && control.readOnly());
            QCOMPARE(control.visible(), control.role == ControlRole::ResultBox);
            break;
        }
    }
    QCOMPARE(vindrelForm().find(resultBox)->role, ControlRole::ResultBox);
    QCOMPARE(vindrelForm().find(hiddenBox)->role, ControlRole::HiddenBox);
}

void TestFormDescription::hiddenBoxHoldsThreeLines()
{
    const ControlDescription* hidden = vindrelForm().find(hiddenBox);
    QVERIFY(hidden);
    QVERIFY(!hidden->visible());
    QVERIFY(!hidden->takesFocus());
    QCOMPARE(qs(hidden->text).split(QStringLiteral("\r\n")).size(), 3);
}

void TestFormDescription::title()
{
    // The publisher's address as the build was given it, then the caption.
    QCOMPARE(qs(vindrelForm().title), QLatin1String(VINDREL_PUBLISHER_ADDRESS) +
                                          QStringLiteral(" Математика - таблица за умножение"));
}

QTEST_GUILESS_MAIN(TestFormDescription)
#include "tst_formdescription.moc"
