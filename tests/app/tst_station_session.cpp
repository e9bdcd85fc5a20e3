// The station session's own operations on the operator's entries and on the
// label printing switch, without a window.

#include "station_rig.h"

#include <QTest>

using namespace app;
using records::RecordField;

namespace {

// Reads the fields in the order given, so the result can be compared place by place with filled()
// or with a list of as many empty strings.
QStringList fieldTexts(const StationSession& session, const QList<RecordField>& fields)
{
    QStringList all;
    for (const RecordField field : fields)
        all.append(session.field(field));
    return all;
}

// Rebuilds the texts fillEntries() sets, so the suffix must be the same in both. MediaType does
// not fit here: fillEntries() gives it "Tape" instead.
QStringList filled(const QList<RecordField>& fields)
{
    QStringList all;
    for (const RecordField field : fields)
        all.append(QString::fromLatin1(panelField(field).objectName) + QStringLiteral(" text"));
    return all;
}

// Gives every entry field its own text, and the Type list a typed one.
void fillEntries(StationSession& session)
{
    for (const RecordField field : UserFields() + MediaInfoFields())
        session.setField(field, QString::fromLatin1(panelField(field).objectName) + QStringLiteral(" text"));
    session.setField(RecordField::MediaType, QStringLiteral("Tape"));
}

} // namespace

class TestStationSession : public QObject {
    Q_OBJECT

private slots:
    void clearOperations();
    void storedEntriesComeBack();
    void labelPrintingFollowsSwitchAndPrinter();
};

// Calls each clearing operation on freshly filled entries and checks both what it empties and what
// it leaves.
void TestStationSession::clearOperations()
{
    StationRig rig;
    StationSession& session = rig.start();
    fillEntries(session);
    session.ClearMediaInfoFields();
    // QStringList(5) is five empty strings, so this also fails when MediaInfoFields() does not
    // hold exactly five fields.
    QCOMPARE(fieldTexts(session, MediaInfoFields()), QStringList(5));
    QCOMPARE(fieldTexts(session, UserFields()), filled(UserFields()));

    fillEntries(session);
    session.ClearUserFields();
    // ClearUserFields() reaches further than its name: the six user fields and the five media
    // fields go, 6 + 5 = 11, while the Type stays.
    QCOMPARE(fieldTexts(session, UserFields() + MediaInfoFields()), QStringList(11));
    QCOMPARE(session.field(RecordField::MediaType), QStringLiteral("Tape"));

    fillEntries(session);
    session.ClearStoredUserData();
    // Unlike ClearUserFields(), this empties the six user fields alone.
    QCOMPARE(fieldTexts(session, UserFields()), QStringList(6));
    QCOMPARE(fieldTexts(session, MediaInfoFields()), filled(MediaInfoFields()));

    fillEntries(session);
    session.ClearCompanyFields();
    QCOMPARE(fieldTexts(session, CompanyFields()), QStringList(4));
    QCOMPARE(fieldTexts(session, MediaOwnerFields()), filled(MediaOwnerFields()));
    // The entries are not filled again before this call, because the two owner fields must still
    // hold their text from the step above. Together the two calls empty 4 + 2 = 6 user fields.
    session.ClearMediaFields();
    QCOMPARE(fieldTexts(session, MediaOwnerFields()), QStringList(2));
    QCOMPARE(fieldTexts(session, MediaInfoFields()), filled(MediaInfoFields()));
}

void TestStationSession::storedEntriesComeBack()
{
    StationRig rig;
    StationSession& session = rig.start();
    fillEntries(session);
    // Letters outside ASCII, and a euro sign outside Latin-1, show whether storing and restoring
    // loses characters.
    session.setField(RecordField::Company, QStringLiteral("Müller Þorsson €"));
    const QStringList typed = fieldTexts(session, UserFields());

    session.StoreCurrentUserData();
    session.ClearUserFields();
    QCOMPARE(fieldTexts(session, UserFields()), QStringList(6));
    session.RestoreCurrentUserData();

    QCOMPARE(fieldTexts(session, UserFields()), typed);
    // Only the user fields are stored; the media fields ClearUserFields() emptied stay empty.
    QCOMPARE(fieldTexts(session, MediaInfoFields()), QStringList(5));
    // Restoring again gives the same entries: the saved copies stay.
    session.ClearCompanyFields();
    session.RestoreCurrentUserData();
    QCOMPARE(fieldTexts(session, UserFields()), typed);
}

// The label buttons wait for the first look-up of the label printer; the
// operator's switch turns labels off and on; a printer found missing keeps
// them off until one is chosen, even when it comes back.
void TestStationSession::labelPrintingFollowsSwitchAndPrinter()
{
    StationRig rig;
    StationSession& session = rig.start();
    QVERIFY(session.LabelPrintEnabled());
    QVERIFY(!session.labelButtonsAvailable());

    session.labelPrinterLookedUp(true);
    QVERIFY(session.labelButtonsAvailable());
    session.setLabelPrintEnabled(false);
    QVERIFY(!session.LabelPrintEnabled());
    QVERIFY(!session.labelsSwitchedOn());
    // A later look-up keeps it so.
    session.labelPrinterLookedUp(true);
    QVERIFY(!session.LabelPrintEnabled());
    QVERIFY(session.labelButtonsAvailable());
    session.setLabelPrintEnabled(true);
    QVERIFY(session.LabelPrintEnabled());

    // A missing printer turns LabelPrintEnabled() off but not the operator's own switch, which
    // labelsSwitchedOn() still reports as on.
    session.labelPrinterLookedUp(false);
    QVERIFY(!session.LabelPrintEnabled());
    QVERIFY(!session.labelButtonsAvailable());
    QVERIFY(session.labelsSwitchedOn());
    session.labelPrinterLookedUp(true);
    QVERIFY(!session.LabelPrintEnabled());
    QVERIFY(!session.labelButtonsAvailable());

    // Choosing a printer is enough to bring labels back; no further look-up is needed.
    session.labelPrinterChosen(QStringLiteral("Brother_QL-700"));
    QVERIFY(session.LabelPrintEnabled());
    QVERIFY(session.labelButtonsAvailable());
    QCOMPARE(session.labelPrinterName(), QStringLiteral("Brother_QL-700"));
    QCOMPARE(cvlib::IniProfile(rig.fakes.settingsPath())
                 .readString(InstalledFakes::stringsSection(), QStringLiteral("String0"), QStringLiteral("<none>")),
             QStringLiteral("Brother_QL-700"));
}

// Runs without a GUI application, as the session needs no window.
QTEST_GUILESS_MAIN(TestStationSession)
#include "tst_station_session.moc"
