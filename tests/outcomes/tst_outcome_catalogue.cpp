/*
 * Checks that a stored result text can be read back to the outcome that wrote it, and that
 * failures are told from successes. The first test judges given texts, including ones that no
 * outcome writes; the second walks the whole catalogue and sends each text through the same
 * functions. The two judgements are separate: kindOfStoredResult treats whatever is not a known
 * success as Failed, while saysFailed asks whether the text itself states a failure.
 */
#include "outcomes/outcome_catalogue.h"

#include <QSet>
#include <QtTest>

using outcomes::OutcomeKind;

class TestOutcomeCatalogue : public QObject {
    Q_OBJECT
private slots:
    void storedResultsAreJudgedByTheCatalogue_data();
    void storedResultsAreJudgedByTheCatalogue();
    void everyOutcomeSaysPlainlyWhetherItFailed();
};

void TestOutcomeCatalogue::storedResultsAreJudgedByTheCatalogue_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<OutcomeKind>("kind");
    QTest::addColumn<bool>("saysFailed");

    QTest::newRow("degaussed") << "Degaussed" << OutcomeKind::Degaussed << false;
    QTest::newRow("crushed") << "Crushed" << OutcomeKind::Crushed << false;
    QTest::newRow("both") << "Degaussed and Crushed" << OutcomeKind::DegaussedAndCrushed << false;
    QTest::newRow("blanks around it") << " Crushed " << OutcomeKind::Crushed << false;
    // From here on kind and saysFailed can differ: the text is no known success, so its kind is
    // Failed, yet it does not say so itself.
    QTest::newRow("another case is not what the program wrote") << "degaussed" << OutcomeKind::Failed << false;
    QTest::newRow("a success with more after it") << "Degaussed?" << OutcomeKind::Failed << false;
    QTest::newRow("a machine fault") << "FAILED - Motor Stalled" << OutcomeKind::Failed << true;
    QTest::newRow("code 14's bare text") << "FAILED" << OutcomeKind::Failed << true;
    // The fault need not be one in the catalogue; the leading FAILED is enough.
    QTest::newRow("an older program's failure") << "FAILED - Jam at Door" << OutcomeKind::Failed << true;
    QTest::newRow("the panel's design text") << "TEST Degauassed Crushed " << OutcomeKind::Failed << false;
    QTest::newRow("empty") << "" << OutcomeKind::Failed << false;
}

void TestOutcomeCatalogue::storedResultsAreJudgedByTheCatalogue()
{
    QFETCH(QString, stored);
    QFETCH(OutcomeKind, kind);
    QFETCH(bool, saysFailed);

    QCOMPARE(outcomes::kindOfStoredResult(QStringView(stored)), kind);
    // The record line's bytes are judged alike.
    QCOMPARE(outcomes::kindOfStoredResult(QByteArrayView(stored.toUtf8())), kind);
    QCOMPARE(outcomes::saysFailed(stored), saysFailed);
}

void TestOutcomeCatalogue::everyOutcomeSaysPlainlyWhetherItFailed()
{
    // Texts must be unique, since the text is what a stored result is judged by.
    QSet<QString> texts;
    QStringList successes;
    for (const outcomes::Outcome* outcome : outcomes::allOutcomes()) {
        const QString text = outcomes::storedText(*outcome);
        QVERIFY2(!texts.contains(text), qPrintable(text));
        texts.insert(text);
        // What a record stores is judged back to the outcome that stored it.
        QCOMPARE(outcomes::kindOfStoredResult(QStringView(text)), outcome->kind);
        QCOMPARE(outcomes::saysFailed(text), outcome->kind == OutcomeKind::Failed);
        if (outcome->kind != OutcomeKind::Failed)
            successes.append(text);
    }
    // Lists are compared in order, so sanitizingResults must name the successes in the order in
    // which allOutcomes gives them.
    QCOMPARE(outcomes::sanitizingResults(), successes);
    // Every fault code has its box; 8 stops the machine as 3 does, and a
    // code the machine's makers added later is still a failure with a box.
    for (const outcomes::Outcome& fault : outcomes::machineFaults()) {
        // Neither a null pointer nor an empty string will do as the text of the box.
        QVERIFY(fault.boxText && *fault.boxText);
        // Addresses are compared, so machineFault must return the catalogue's own entry, and no
        // two faults may share a code.
        QCOMPARE(&outcomes::machineFault(fault.code), &fault);
    }
    // Both codes must lead to the same object, so 8 cannot have an entry of its own beside that of
    // 3.
    QCOMPARE(&outcomes::machineFault(8), &outcomes::machineFault(3));
    QCOMPARE(outcomes::storedText(outcomes::machineFault(99)), QStringLiteral("FAILED - Unknown Error"));
    QVERIFY(outcomes::machineFault(99).boxText);
}

QTEST_GUILESS_MAIN(TestOutcomeCatalogue)
#include "tst_outcome_catalogue.moc"
