/*
 * Checks the supervisor window's entry fields: the table describing them, the trimming of typed
 * text, and the search for mandatory fields left empty. Choices and texts are arrays indexed by
 * fieldIndex, so the table's order is what ties the parts together. The search test starts from a
 * state with nothing missing and changes one field.
 */
#include "supervisor/supervisor_fields.h"

#include <QtTest>

using supervisor::FieldChoices;
using supervisor::FieldTexts;
using supervisor::SupervisorField;

Q_DECLARE_METATYPE(SupervisorField)

namespace {

FieldChoices allTicked()
{
    FieldChoices choices;
    choices.displayed.fill(true);
    choices.mandatory.fill(true);
    return choices;
}

// Text that survives trimming will do; it keeps the fields not under test from being reported.
FieldTexts allFilled()
{
    FieldTexts texts;
    texts.fill(QStringLiteral("x"));
    return texts;
}

} // namespace

class TestSupervisorFields : public QObject {
    Q_OBJECT

private slots:
    void rowsOfTheWindow();
    void trimming_data();
    void trimming();
    void emptyMandatoryFields_data();
    void emptyMandatoryFields();
};

void TestSupervisorFields::rowsOfTheWindow()
{
    int mandatory = 0;
    for (int i = 0; i < supervisor::SupervisorFieldCount; ++i) {
        // Row i must describe field i: with two rows swapped, a tick or text would be used for the
        // wrong field.
        QCOMPARE(supervisor::fieldIndex(supervisor::SupervisorFieldRows[size_t(i)].field), i);
        mandatory += supervisor::SupervisorFieldRows[size_t(i)].mandatoryBox ? 1 : 0;
        // A row has a mandatory box exactly when its field may be mandatory, so the two sources
        // cannot drift apart.
        QCOMPARE(bool(supervisor::SupervisorFieldRows[size_t(i)].mandatoryBox),
                 supervisor::canBeMandatory(SupervisorField(i)));
    }
    QCOMPARE(mandatory, supervisor::MandatoryFieldCount);
}

void TestSupervisorFields::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");

    QTest::newRow("three blanks") << QStringLiteral("   ") << QString();
    QTest::newRow("control characters") << QStringLiteral("\t\x01\r\n\x1f") << QString();
    // Control characters go from the ends like blanks; the blank between A and B stays.
    QTest::newRow("both ends, inner blank kept") << QStringLiteral(" \tA B\x02 ") << QStringLiteral("A B");
    // QString::trimmed would remove this character, so it cannot take the place of trimmedBlanks.
    QTest::newRow("no-break space is text") << QStringLiteral("\u00a0") << QStringLiteral("\u00a0");
    QTest::newRow("DEL is text") << QStringLiteral("\x7f") << QStringLiteral("\x7f");
}

void TestSupervisorFields::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);

    QCOMPARE(supervisor::trimmedBlanks(text), trimmed);
}

void TestSupervisorFields::emptyMandatoryFields_data()
{
    QTest::addColumn<SupervisorField>("field");
    QTest::addColumn<bool>("displayed");
    QTest::addColumn<bool>("mandatory");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blocks");

    using F = SupervisorField;
    QTest::newRow("displayed, mandatory, empty") << F::CompanyName << true << true << QString() << true;
    QTest::newRow("displayed, mandatory, three blanks") << F::CompanyName << true << true << QStringLiteral("   ")
                                                        << true;
    QTest::newRow("displayed, mandatory, filled") << F::CompanyName << true << true << QStringLiteral(" A ") << false;
    QTest::newRow("displayed, not mandatory, empty") << F::MediaInfoRemarks << true << false << QString() << false;
    // A ticked mandatory choice has no effect while the field is hidden.
    QTest::newRow("hidden, mandatory, empty") << F::MediaInfoRemarks << false << true << QString() << false;
    QTest::newRow("hidden, not mandatory, empty") << F::MediaInfoSN << false << false << QString() << false;
    QTest::newRow("Type list, mandatory, empty") << F::MediaInfoType << true << true << QString() << true;
    // A lone tab is trimmed away, so it counts as empty just as three blanks do.
    QTest::newRow("last entry field") << F::MediaInfoRemarks << true << true << QStringLiteral("\t") << true;
    // The mandatory flag is set for equipment here, so the search itself has to ignore it.
    QTest::newRow("equipment is never mandatory") << F::EquipmentType << true << true << QString() << false;
}

void TestSupervisorFields::emptyMandatoryFields()
{
    QFETCH(SupervisorField, field);
    QFETCH(bool, displayed);
    QFETCH(bool, mandatory);
    QFETCH(QString, text);
    QFETCH(bool, blocks);

    // With the other fields filled, the result can hold at most the one under test.
    FieldChoices choices = allTicked();
    FieldTexts texts = allFilled();
    const auto i = size_t(supervisor::fieldIndex(field));
    choices.displayed[i] = displayed;
    choices.mandatory[i] = mandatory;
    texts[i] = text;

    const QList<SupervisorField> empty = supervisor::emptyMandatoryFields(choices, texts);
    QCOMPARE(empty, blocks ? QList<SupervisorField>{field} : QList<SupervisorField>());
}

QTEST_GUILESS_MAIN(TestSupervisorFields)
#include "tst_supervisor_fields.moc"
