/*
 * Clicks the commands on an in-memory form and checks the announcement that each click returns.
 * The products cases fill both inputs, run the handler through runClick, and compare the sentence
 * first with the expected wording and then with counts taken from the table in the result box, so
 * sentence and table cannot drift apart. Each test builds its own form, so the order of the tests
 * does not matter.
 */
#include "clicks.h"
#include "memorycontrols.h"
#include "procedures.h"
#include "qttext.h"

#include <QTest>

using namespace vindrel;

// What a screen reader is told after each click, as the click gives it back: for a table, what
// the result box it left shows.
class TestAnnouncement : public QObject {
    Q_OBJECT

private slots:
    void afterProducts_data();
    void afterProducts();
    void afterClear();
    void nothingForAnotherIndex();
};

// The line count is A and the product count A times B: 4 and 3 give 4 lines and 12 products. The
// one by one row holds the singular of both nouns, and the last row has lines without a single
// product.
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
    const QString announced = qs(runClick(Command1_Click, form, productsButton.index).announcement);
    QCOMPARE(announced, said);
    QVERIFY(!announced.contains(QLatin1Char('\n'))); // one sentence, never the table
    // The counts are those of the table the box shows.
    const QString table = qs(form.element(resultBox).text());
    // Each line of the table is counted by its CR LF and each product by the "; " after it.
    const auto lines = table.count(QStringLiteral("\r\n"));
    const auto products = table.count(QStringLiteral("; "));
    // The punctuation and spaces around each number make the match exact: for nine by nine, ": 9 "
    // and ", 81 " must both occur, and a count of 1 would not match inside 81.
    QVERIFY2(announced.contains(QStringLiteral(": %1 ").arg(lines)) &&
                 announced.contains(QStringLiteral(", %1 ").arg(products)),
             qPrintable(table.left(200)));
}

void TestAnnouncement::afterClear()
{
    MemoryControls form;
    const ClickOutcome outcome = runClick(Command1_Click, form, clearButton.index);
    QVERIFY(!outcome.error);
    VINDREL_COMPARE_TEXT(qs(outcome.announcement), QStringLiteral("Въведете множители!"));
}

void TestAnnouncement::nothingForAnotherIndex()
{
    MemoryControls form;
    // Index 2 is neither the products nor the clear command.
    QVERIFY(runClick(Command1_Click, form, 2).announcement.empty());
}

QTEST_GUILESS_MAIN(TestAnnouncement)
#include "tst_announcement.moc"
