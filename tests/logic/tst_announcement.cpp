#include "announcement.h"
#include "memorycontrols.h"
#include "procedures.h"
#include "qttext.h"

#include <QTest>

using namespace vindrel;

// What a screen reader is told after each click, from the result box the click left.
class TestAnnouncement : public QObject {
    Q_OBJECT

private slots:
    void afterProducts_data();
    void afterProducts();
    void afterClear();
};

void TestAnnouncement::afterProducts_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("said");

    const QString header = QStringLiteral("Резултатът от произведенията е: ");
    QTest::newRow("start-up values 4 and 3")
        << "4"
        << "3" << header + QStringLiteral("4 реда, 12 произведения.");
    QTest::newRow("one by one") << "1"
                                << "1" << header + QStringLiteral("1 ред, 1 произведение.");
    QTest::newRow("nine by nine") << "9"
                                  << "9" << header + QStringLiteral("9 реда, 81 произведения.");
    QTest::newRow("both empty") << ""
                                << "" << header + QStringLiteral("0 реда, 0 произведения.");
    QTest::newRow("three lines, no products")
        << "3"
        << "0" << header + QStringLiteral("3 реда, 0 произведения.");
}

void TestAnnouncement::afterProducts()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, said);
    MemoryControls form;
    form.element(inputA).setText(toText(a));
    form.element(inputB).setText(toText(b));
    Command1_Click(form, productsButton.index);
    const QString announced = qs(announcementOf(form.element(resultBox).text()));
    QCOMPARE(announced, said);
    QVERIFY(!announced.contains(QLatin1Char('\n'))); // one sentence, never the table
}

void TestAnnouncement::afterClear()
{
    MemoryControls form;
    Command1_Click(form, clearButton.index);
    QCOMPARE(qs(announcementOf(form.element(resultBox).text())),
             QStringLiteral("Въведете множители!"));
}

QTEST_GUILESS_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
