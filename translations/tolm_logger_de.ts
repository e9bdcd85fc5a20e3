<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AboutMessages</name>
    <message>
        <source>Build Number: </source>
        <translation>Build-Nummer: </translation>
    </message>
    <message>
        <source>The help file could not be found.<byte value="xd"/>
<byte value="xd"/>
It should be at:<byte value="xd"/>
</source>
        <translation>Die Hilfedatei wurde nicht gefunden.<byte value="xd"/>
<byte value="xd"/>
Sie sollte hier liegen:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The help file could not be opened.<byte value="xd"/>
<byte value="xd"/>
No program to show it is set up for:<byte value="xd"/>
</source>
        <translation>Die Hilfedatei konnte nicht geöffnet werden.<byte value="xd"/>
<byte value="xd"/>
Kein Programm ist eingerichtet, um sie anzuzeigen:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The web page could not be opened.<byte value="xd"/>
<byte value="xd"/>
No web browser is set up for:<byte value="xd"/>
</source>
        <translation>Die Webseite konnte nicht geöffnet werden.<byte value="xd"/>
<byte value="xd"/>
Kein Webbrowser ist eingerichtet für:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>About %1</source>
        <translation>Über %1</translation>
    </message>
    <message>
        <source>Build %1 D</source>
        <translation>Build %1 D</translation>
    </message>
    <message>
        <source>Version: %1.%2.%3 R</source>
        <translation>Version: %1.%2.%3 R</translation>
    </message>
    <message>
        <source> [Build %1]</source>
        <translation> [Build %1]</translation>
    </message>
</context>
<context>
    <name>CentralDatabaseWindow</name>
    <message>
        <source> TOLM Logger - Central Database</source>
        <translation> TOLM Logger - Zentrale Datenbank</translation>
    </message>
    <message>
        <source>Connection</source>
        <translation>Verbindung</translation>
    </message>
    <message>
        <source>Search all stations</source>
        <translation>Alle Stationen durchsuchen</translation>
    </message>
    <message>
        <source>(stored - leave empty to keep)</source>
        <translation>(gespeichert - leer lassen, um es zu behalten)</translation>
    </message>
    <message>
        <source>Testing the connection...</source>
        <translation>Die Verbindung wird geprüft ...</translation>
    </message>
    <message>
        <source>Saved. This station now sends its records to the central database.</source>
        <translation>Gespeichert. Diese Station sendet ihre Datensätze jetzt an die zentrale Datenbank.</translation>
    </message>
    <message>
        <source>Saved. No central database is set: records stay on this station only.</source>
        <translation>Gespeichert. Keine zentrale Datenbank eingestellt: Die Datensätze bleiben nur auf dieser Station.</translation>
    </message>
    <message>
        <source>The settings could not be saved: %1</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>Searching...</source>
        <translation>Suche läuft ...</translation>
    </message>
    <message>
        <source>Save the central database&apos;s settings first.</source>
        <translation>Speichern Sie zuerst die Einstellungen der zentralen Datenbank.</translation>
    </message>
    <message>
        <source>%1 records found.</source>
        <translation>%1 Datensätze gefunden.</translation>
    </message>
    <message>
        <source>No record found.</source>
        <translation>Kein Datensatz gefunden.</translation>
    </message>
    <message>
        <source>The central database settings have changed and are not saved.<byte value="xd"/>
<byte value="xd"/>
Save them before closing?</source>
        <translation>Die Einstellungen der zentralen Datenbank wurden geändert und sind nicht gespeichert.<byte value="xd"/>
<byte value="xd"/>
Vor dem Schließen speichern?</translation>
    </message>
    <message>
        <source>Not encrypted: the password and the records cross the network in clear text.</source>
        <translation>Unverschlüsselt: Passwort und Datensätze gehen im Klartext über das Netzwerk.</translation>
    </message>
    <message>
        <source>Encrypted, but the server is not checked: a machine posing as it would not be noticed.</source>
        <translation>Verschlüsselt, aber der Server wird nicht geprüft: Ein Rechner, der sich als er ausgibt, fiele nicht auf.</translation>
    </message>
    <message>
        <source>Encrypted, and the server must prove who it is with a certificate from the CA file&apos;s authority.</source>
        <translation>Verschlüsselt, und der Server muss sich mit einem Zertifikat der Zertifizierungsstelle aus der CA-Datei ausweisen.</translation>
    </message>
    <message>
        <source>The central copy is off: no central database is set, so this station&apos;s records stay on this station only. Enter the server&apos;s host and save to send them there.</source>
        <translation>Die zentrale Kopie ist aus: Es ist keine zentrale Datenbank eingestellt, die Datensätze dieser Station bleiben nur auf dieser Station. Geben Sie den Host des Servers ein und speichern Sie, um sie dorthin zu senden.</translation>
    </message>
    <message>
        <source>No host is entered: there is no central database to test.</source>
        <translation>Es ist kein Host eingegeben: Es gibt keine zentrale Datenbank zu testen.</translation>
    </message>
    <message>
        <source>No central database is set: there is no other station&apos;s record to search.</source>
        <translation>Es ist keine zentrale Datenbank eingestellt: Es gibt keine Datensätze anderer Stationen zu durchsuchen.</translation>
    </message>
    <message>
        <source>CA file</source>
        <translation>CA-Datei</translation>
    </message>
    <message>
        <source>Certificates (*.pem *.crt *.cer);;All files (*)</source>
        <translation>Zertifikate (*.pem *.crt *.cer);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>CentralLink</name>
    <message>
        <source>Media S/N %1 was destroyed at station %2: record %3, %4</source>
        <translation>Datenträger-Seriennr. %1 wurde an Station %2 vernichtet: Datensatz %3, %4</translation>
    </message>
    <message>
        <source>; also at station %1: record %2, %3</source>
        <translation>; auch an Station %1: Datensatz %2, %3</translation>
    </message>
</context>
<context>
    <name>CentralMessages</name>
    <message>
        <source>The port must be a number from 1 to 65535.</source>
        <translation>Der Port muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>Enter the name of the central database.</source>
        <translation>Geben Sie den Namen der zentralen Datenbank ein.</translation>
    </message>
    <message>
        <source>Enter the user name for the central database.</source>
        <translation>Geben Sie den Benutzernamen für die zentrale Datenbank ein.</translation>
    </message>
    <message>
        <source>Enter a name for this station.</source>
        <translation>Geben Sie einen Namen für diese Station ein.</translation>
    </message>
    <message>
        <source>Choose the certificate authority file for verify-full.</source>
        <translation>Wählen Sie für verify-full die Datei der Zertifizierungsstelle.</translation>
    </message>
    <message>
        <source>The central database refused the user name or password.</source>
        <translation>Die zentrale Datenbank hat Benutzername oder Passwort abgewiesen.</translation>
    </message>
    <message>
        <source>The central database server %1 port %2 cannot be reached.</source>
        <translation>Der Server der zentralen Datenbank %1, Port %2, ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The encrypted connection to the central database failed: %1</source>
        <translation>Die verschlüsselte Verbindung zur zentralen Datenbank ist fehlgeschlagen: %1</translation>
    </message>
    <message>
        <source>The server has no database named %1.</source>
        <translation>Der Server hat keine Datenbank namens %1.</translation>
    </message>
    <message>
        <source>The central database reported: %1</source>
        <translation>Die zentrale Datenbank meldet: %1</translation>
    </message>
    <message>
        <source>The database file %1 cannot be read.</source>
        <translation>Die Datenbankdatei %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Connected to %2 on %1. The central database holds %3 records of this station.</source>
        <translation>Mit %2 auf %1 verbunden. Die zentrale Datenbank enthält %3 Datensätze dieser Station.</translation>
    </message>
    <message>
        <source>No password is stored for the central database.</source>
        <translation>Für die zentrale Datenbank ist kein Passwort gespeichert.</translation>
    </message>
    <message>
        <source>The connection to the central database was broken off.</source>
        <translation>Die Verbindung zur zentralen Datenbank wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The central database gave no answer.</source>
        <translation>Die zentrale Datenbank hat nicht geantwortet.</translation>
    </message>
    <message>
        <source>Not connected to the central database.</source>
        <translation>Nicht mit der zentralen Datenbank verbunden.</translation>
    </message>
    <message>
        <source>Out of memory while connecting to the central database.</source>
        <translation>Zu wenig Arbeitsspeicher beim Verbinden mit der zentralen Datenbank.</translation>
    </message>
    <message>
        <source>The central database server answered out of turn; the connection to it was dropped.</source>
        <translation>Der Server der zentralen Datenbank hat außer der Reihe geantwortet; die Verbindung wurde getrennt.</translation>
    </message>
    <message>
        <source>The central database did not keep the records sent; they are sent again.</source>
        <translation>Die zentrale Datenbank hat die gesendeten Datensätze nicht behalten; sie werden erneut gesendet.</translation>
    </message>
    <message>
        <source>The central database server did not prove that it knows the password, so the password was not sent. (The server must accept scram-sha-256 logins over TLS.)</source>
        <translation>Der Server der zentralen Datenbank hat nicht nachgewiesen, dass er das Passwort kennt; das Passwort wurde deshalb nicht gesendet. (Der Server muss Anmeldungen mit scram-sha-256 über TLS annehmen.)</translation>
    </message>
    <message>
        <source>The central database has no tables for TOLM Logger yet. The administrator makes them with: TOLM_Logger --central-setup</source>
        <translation>Die zentrale Datenbank hat noch keine Tabellen für TOLM Logger. Der Administrator legt sie an mit: TOLM_Logger --central-setup</translation>
    </message>
    <message>
        <source>The central database&apos;s tables are at version %1; this program needs version %2. The administrator brings them up to date with: TOLM_Logger --central-setup</source>
        <translation>Die Tabellen der zentralen Datenbank haben Version %1; dieses Programm braucht Version %2. Der Administrator aktualisiert sie mit: TOLM_Logger --central-setup</translation>
    </message>
    <message>
        <source>The login %1 may not store records for station %2. The administrator allows it with: TOLM_Logger --central-setup --allow %1 &quot;%2&quot;</source>
        <translation>Die Anmeldung %1 darf keine Datensätze für Station %2 speichern. Der Administrator erlaubt es mit: TOLM_Logger --central-setup --allow %1 &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The central database holds another record %1 for this database. Nothing more is sent until that is looked into (TOLM_Logger --verify --central).</source>
        <translation>Die zentrale Datenbank enthält einen anderen Datensatz %1 für diese Datenbank. Bis das geklärt ist, wird nichts mehr gesendet (TOLM_Logger --verify --central).</translation>
    </message>
    <message>
        <source>The central database holds %1 records for this database, but this station has only %2. Nothing more is sent until that is looked into (TOLM_Logger --verify --central).</source>
        <translation>Die zentrale Datenbank enthält %1 Datensätze für diese Datenbank, diese Station hat aber nur %2. Bis das geklärt ist, wird nichts mehr gesendet (TOLM_Logger --verify --central).</translation>
    </message>
    <message>
        <source>The central database refused records %1 to %2: they do not continue this station&apos;s record chain there.</source>
        <translation>Die zentrale Datenbank hat die Datensätze %1 bis %2 abgewiesen: Sie setzen die Datensatzkette dieser Station dort nicht fort.</translation>
    </message>
    <message>
        <source>The record chain beside %1 cannot be read, so its records are not sent. Check the database with Verify Records.</source>
        <translation>Die Datensatzkette neben %1 kann nicht gelesen werden; ihre Datensätze werden deshalb nicht gesendet. Prüfen Sie die Datenbank mit „Datensätze prüfen“.</translation>
    </message>
    <message>
        <source>Record %1 does not match its entry in the record chain, so it is not sent. Check the database with Verify Records.</source>
        <translation>Datensatz %1 passt nicht zu seinem Eintrag in der Datensatzkette und wird deshalb nicht gesendet. Prüfen Sie die Datenbank mit „Datensätze prüfen“.</translation>
    </message>
    <message>
        <source>Central database: the station&apos;s public key was not given to the server. %1</source>
        <translation>Zentrale Datenbank: Der öffentliche Schlüssel der Station wurde dem Server nicht übergeben. %1</translation>
    </message>
    <message>
        <source>Central database: the station&apos;s public key could not be stored: %1</source>
        <translation>Zentrale Datenbank: Der öffentliche Schlüssel der Station konnte nicht gespeichert werden: %1</translation>
    </message>
    <message>
        <source>The archive %1 cannot be read: those of its records that have not reached the central database wait for it.</source>
        <translation>Das Archiv %1 kann nicht gelesen werden: Seine Datensätze, die die zentrale Datenbank noch nicht erreicht haben, warten darauf.</translation>
    </message>
    <message>
        <source>All %1 records on the central database match this database; %2 have not reached it yet.</source>
        <translation>Alle %1 Datensätze der zentralen Datenbank stimmen mit dieser Datenbank überein; %2 haben sie noch nicht erreicht.</translation>
    </message>
    <message>
        <source>%1 records differ from their copies on the central database, the first is record %2.</source>
        <translation>%1 Datensätze weichen von ihren Kopien in der zentralen Datenbank ab, der erste ist Datensatz %2.</translation>
    </message>
    <message>
        <source>Record %1 is not the record the central database received under that number.</source>
        <translation>Datensatz %1 ist nicht der Datensatz, den die zentrale Datenbank unter dieser Nummer erhalten hat.</translation>
    </message>
    <message>
        <source>Record %1 is on the central database but not in this database.</source>
        <translation>Datensatz %1 ist in der zentralen Datenbank, aber nicht in dieser Datenbank.</translation>
    </message>
    <message>
        <source>Record %1 is on the central database, but this database&apos;s record chain has no entry for it.</source>
        <translation>Datensatz %1 ist in der zentralen Datenbank, aber die Datensatzkette dieser Datenbank hat keinen Eintrag dafür.</translation>
    </message>
    <message>
        <source>No central database is set for this station.</source>
        <translation>Für diese Station ist keine zentrale Datenbank eingestellt.</translation>
    </message>
    <message>
        <source>No central database is set: set it in the supervisor&apos;s Central Database window, or give --host and --database.</source>
        <translation>Keine zentrale Datenbank eingestellt: Stellen Sie sie im Fenster „Zentrale Datenbank“ der Aufsicht ein oder geben Sie --host und --database an.</translation>
    </message>
    <message>
        <source>The administrator&apos;s login for the central database: </source>
        <translation>Anmeldung des Administrators für die zentrale Datenbank: </translation>
    </message>
    <message>
        <source>Password for %1: </source>
        <translation>Passwort für %1: </translation>
    </message>
    <message>
        <source>The central database could not be set up: %1</source>
        <translation>Die zentrale Datenbank konnte nicht eingerichtet werden: %1</translation>
    </message>
    <message>
        <source>The tables of %1 on %2 are up to date (version %3).</source>
        <translation>Die Tabellen von %1 auf %2 sind aktuell (Version %3).</translation>
    </message>
    <message>
        <source>The login %1 may store records for station %2.</source>
        <translation>Die Anmeldung %1 darf Datensätze für Station %2 speichern.</translation>
    </message>
    <message>
        <source>The server has no login %1. Make it first, e.g. sudo -u postgres createuser --pwprompt %1</source>
        <translation>Der Server hat keine Anmeldung %1. Legen Sie sie zuerst an, z. B. mit sudo -u postgres createuser --pwprompt %1</translation>
    </message>
    <message>
        <source>Warning: the database %1 belongs to %2, a station login, which could remove its tables. Give it to the administrator: ALTER DATABASE %1 OWNER TO %3;</source>
        <translation>Warnung: Die Datenbank %1 gehört %2, einer Stationsanmeldung, die ihre Tabellen löschen könnte. Übergeben Sie sie dem Administrator: ALTER DATABASE %1 OWNER TO %3;</translation>
    </message>
    <message>
        <source>Central database: 1 record waiting</source>
        <translation>Zentrale Datenbank: 1 Datensatz wartet</translation>
    </message>
    <message>
        <source>Central database: %1 records waiting</source>
        <translation>Zentrale Datenbank: %1 Datensätze warten</translation>
    </message>
    <message>
        <source>Central database: up to date</source>
        <translation>Zentrale Datenbank: aktuell</translation>
    </message>
    <message>
        <source>Central database: not up to date</source>
        <translation>Zentrale Datenbank: nicht aktuell</translation>
    </message>
    <message>
        <source>Last error: </source>
        <translation>Letzter Fehler: </translation>
    </message>
    <message>
        <source>Record %1 is not the record the central database received under that number for this station&apos;s database whose chain started at %2.</source>
        <translation>Datensatz %1 ist nicht der Datensatz, den die zentrale Datenbank unter dieser Nummer für die Datenbank dieser Station erhalten hat, deren Kette bei %2 begann.</translation>
    </message>
    <message>
        <source>Record %1 of this station&apos;s database whose chain started at %2 is on the central database but not in this database.</source>
        <translation>Datensatz %1 der Datenbank dieser Station, deren Kette bei %2 begann, ist in der zentralen Datenbank, aber nicht in dieser Datenbank.</translation>
    </message>
    <message>
        <source>The server list %1 has an empty entry: separate the servers by single commas.</source>
        <translation>Die Serverliste %1 hat einen leeren Eintrag: Trennen Sie die Server durch einzelne Kommas.</translation>
    </message>
    <message>
        <source>%1 in the server list is not a server. Write a name or address, name:port, or [IPv6 address]:port.</source>
        <translation>%1 in der Serverliste ist kein Server. Schreiben Sie einen Namen oder eine Adresse, Name:Port oder [IPv6-Adresse]:Port.</translation>
    </message>
    <message>
        <source>The port in %1 must be a number from 1 to 65535.</source>
        <translation>Der Port in %1 muss eine Zahl von 1 bis 65535 sein.</translation>
    </message>
    <message>
        <source>None of the central database servers %1 can be reached.</source>
        <translation>Keiner der Server der zentralen Datenbank %1 ist erreichbar.</translation>
    </message>
    <message>
        <source>None of the central database servers %1 accepts records at the moment: those that answer are standby servers.</source>
        <translation>Keiner der Server der zentralen Datenbank %1 nimmt zurzeit Datensätze an: Die erreichbaren sind Standby-Server.</translation>
    </message>
    <message>
        <source>Central database: now connected to %1, 1 record waiting</source>
        <translation>Zentrale Datenbank: jetzt mit %1 verbunden, 1 Datensatz wartet</translation>
    </message>
    <message>
        <source>Central database: now connected to %1, %2 records waiting</source>
        <translation>Zentrale Datenbank: jetzt mit %1 verbunden, %2 Datensätze warten</translation>
    </message>
    <message>
        <source>Central database: now connected to %1, up to date</source>
        <translation>Zentrale Datenbank: jetzt mit %1 verbunden, aktuell</translation>
    </message>
    <message>
        <source>Central database: now connected to %1, not up to date</source>
        <translation>Zentrale Datenbank: jetzt mit %1 verbunden, nicht aktuell</translation>
    </message>
</context>
<context>
    <name>CertificateLayout</name>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>title not recorded</source>
        <translation>Funktion nicht erfasst</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Funktion:</translation>
    </message>
    <message>
        <source>Organization:</source>
        <translation>Organisation:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Location:</source>
        <translation>Standort:</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>Unterschrift:</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Model / Part No.:</source>
        <translation>Modell / Teilenr.:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Asset Tag:</source>
        <translation>Inventarnummer:</translation>
    </message>
    <message>
        <source>Media Type:</source>
        <translation>Datenträgertyp:</translation>
    </message>
    <message>
        <source>Capacity:</source>
        <translation>Kapazität:</translation>
    </message>
    <message>
        <source>Source:</source>
        <translation>Herkunft:</translation>
    </message>
    <message>
        <source>Classification:</source>
        <translation>Einstufung:</translation>
    </message>
    <message>
        <source>Data Backed Up:</source>
        <translation>Daten gesichert:</translation>
    </message>
    <message>
        <source>Method Type:</source>
        <translation>Verfahrensart:</translation>
    </message>
    <message>
        <source>Method Used:</source>
        <translation>Angewandtes Verfahren:</translation>
    </message>
    <message>
        <source>Machine Report:</source>
        <translation>Gerätebericht:</translation>
    </message>
    <message>
        <source>result &quot;%1&quot;, field %2 gauss, capacitor voltage %3 V</source>
        <translation>Ergebnis „%1“, Feld %2 Gauß, Kondensatorspannung %3 V</translation>
    </message>
    <message>
        <source>Technique:</source>
        <translation>Vorgehen:</translation>
    </message>
    <message>
        <source>Verification:</source>
        <translation>Prüfung:</translation>
    </message>
    <message>
        <source>Date and Time:</source>
        <translation>Datum und Uhrzeit:</translation>
    </message>
    <message>
        <source>On Site:</source>
        <translation>Vor Ort:</translation>
    </message>
    <message>
        <source>Tool Used:</source>
        <translation>Eingesetztes Gerät:</translation>
    </message>
    <message>
        <source>%1 %2, serial number %3, firmware %4, cycle count %5; %6</source>
        <translation>%1 %2, Seriennummer %3, Firmware %4, Zyklenzahl %5; %6</translation>
    </message>
    <message>
        <source>Rated Field:</source>
        <translation>Nennfeldstärke:</translation>
    </message>
    <message>
        <source>Classification After:</source>
        <translation>Einstufung danach:</translation>
    </message>
    <message>
        <source>Chain Value:</source>
        <translation>Kettenwert:</translation>
    </message>
    <message>
        <source>Not certified:</source>
        <translation>Nicht bescheinigt:</translation>
    </message>
    <message>
        <source>Outcome:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>Destination:</source>
        <translation>Verbleib:</translation>
    </message>
    <message>
        <source>Person Performing Sanitization</source>
        <translation>Ausführende Person</translation>
    </message>
    <message>
        <source>Persons Performing Sanitization</source>
        <translation>Ausführende Personen</translation>
    </message>
    <message>
        <source>Media Information</source>
        <translation>Angaben zum Datenträger</translation>
    </message>
    <message>
        <source>Sanitization Details</source>
        <translation>Angaben zur Bereinigung</translation>
    </message>
    <message>
        <source>Media Destination</source>
        <translation>Verbleib des Datenträgers</translation>
    </message>
    <message>
        <source>Validation</source>
        <translation>Bestätigung</translation>
    </message>
    <message>
        <source>Summary</source>
        <translation>Übersicht</translation>
    </message>
    <message>
        <source>Sanitization</source>
        <translation>Bereinigung</translation>
    </message>
    <message>
        <source>Customer:</source>
        <translation>Kunde:</translation>
    </message>
    <message>
        <source>Period:</source>
        <translation>Zeitraum:</translation>
    </message>
    <message>
        <source>Records:</source>
        <translation>Datensätze:</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>Certified:</source>
        <translation>Bescheinigt:</translation>
    </message>
    <message>
        <source>Method Types:</source>
        <translation>Verfahrensarten:</translation>
    </message>
    <message>
        <source>Tools Used:</source>
        <translation>Eingesetzte Geräte:</translation>
    </message>
    <message>
        <source>Each record, its outcome and its chain value follow in the table. A run that failed or is not certified is listed with its reason and no method type.</source>
        <translation>Jeder Datensatz, sein Ergebnis und sein Kettenwert folgen in der Tabelle. Ein fehlgeschlagener oder nicht bescheinigter Lauf steht dort mit seinem Grund und ohne Verfahrensart.</translation>
    </message>
    <message>
        <source>Each record: the machine&apos;s completion report of its run and its reported field against this site&apos;s minimum for the media type, as the table shows; no sample of the media was read back.</source>
        <translation>Jeder Datensatz: der Abschlussbericht des Geräts zu seinem Lauf und das gemeldete Feld gegenüber dem Mindestwert dieses Standorts für den Datenträgertyp, wie die Tabelle zeigt; keine Stichprobe der Datenträger wurde zurückgelesen.</translation>
    </message>
    <message>
        <source>Person performing:</source>
        <translation>Ausführende Person:</translation>
    </message>
    <message>
        <source>Validated by:</source>
        <translation>Bestätigt durch:</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Date and time</source>
        <translation>Datum und Uhrzeit</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Media owner: %1</source>
        <translation>Eigentümer: %1</translation>
    </message>
    <message>
        <source>Result: &quot;%1&quot;</source>
        <translation>Ergebnis: „%1“</translation>
    </message>
    <message>
        <source>Chain value: %1</source>
        <translation>Kettenwert: %1</translation>
    </message>
    <message>
        <source>Certificate No. %1 - Station %2</source>
        <translation>Nachweis Nr. %1 - Station %2</translation>
    </message>
    <message>
        <source>%1 - Record %2, continued - Issued %3</source>
        <translation>%1 - Datensatz %2, Fortsetzung - Ausgestellt %3</translation>
    </message>
    <message>
        <source>%1 - Record %2 - Issued %3</source>
        <translation>%1 - Datensatz %2 - Ausgestellt %3</translation>
    </message>
    <message>
        <source>%1 - Issued %2</source>
        <translation>%1 - Ausgestellt %2</translation>
    </message>
    <message>
        <source>%1 - Records of this certificate - Issued %2</source>
        <translation>%1 - Datensätze dieses Nachweises - Ausgestellt %2</translation>
    </message>
    <message>
        <source>Signed statement of this page: the QR code at the right.</source>
        <translation>Signierte Erklärung dieser Seite: der QR-Code rechts.</translation>
    </message>
    <message>
        <source>Station key SHA-256 fingerprint:</source>
        <translation>SHA-256-Fingerabdruck des Stationsschlüssels:</translation>
    </message>
    <message>
        <source>Certificate No. %1, page %2 of %3, issued %4</source>
        <translation>Nachweis Nr. %1, Seite %2 von %3, ausgestellt %4</translation>
    </message>
</context>
<context>
    <name>CertificateMessages</name>
    <message>
        <source>Export Public Key</source>
        <translation>Öffentlichen Schlüssel exportieren</translation>
    </message>
    <message>
        <source>PEM File (*.pem)</source>
        <translation>PEM-Datei (*.pem)</translation>
    </message>
    <message>
        <source>The station&apos;s public key was saved to<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Its SHA-256 fingerprint is<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Give it to your customers so they can check this station&apos;s certificates (TOLM_Logger --check-certificate).</source>
        <translation>Der öffentliche Schlüssel der Station wurde gespeichert unter<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Sein SHA-256-Fingerabdruck ist<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Geben Sie ihn Ihren Kunden, damit sie die Nachweise dieser Station prüfen können (TOLM_Logger --check-certificate).</translation>
    </message>
    <message>
        <source>The public key could not be saved to %1: %2</source>
        <translation>Der öffentliche Schlüssel konnte nicht unter %1 gespeichert werden: %2</translation>
    </message>
    <message>
        <source>No records were selected for the certificate.<byte value="xd"/>
<byte value="xd"/>
Please highlight the records the certificate is to cover.</source>
        <translation>Für den Nachweis wurden keine Datensätze gewählt.<byte value="xd"/>
<byte value="xd"/>
Bitte markieren Sie die Datensätze, die der Nachweis umfassen soll.</translation>
    </message>
    <message>
        <source>Save Certificate</source>
        <translation>Nachweis speichern</translation>
    </message>
    <message>
        <source>PDF File (*.pdf)</source>
        <translation>PDF-Datei (*.pdf)</translation>
    </message>
    <message>
        <source>The certificate of 1 record</source>
        <translation>Der Nachweis über 1 Datensatz</translation>
    </message>
    <message>
        <source>The certificate of %1 records</source>
        <translation>Der Nachweis über %1 Datensätze</translation>
    </message>
    <message>
        <source>1 page</source>
        <translation>1 Seite</translation>
    </message>
    <message>
        <source>%1 pages</source>
        <translation>%1 Seiten</translation>
    </message>
    <message>
        <source>%1 (%2) was saved to<byte value="xd"/>
%3</source>
        <translation>%1 (%2) wurde gespeichert unter<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>Print it as well?</source>
        <translation>Auch drucken?</translation>
    </message>
    <message>
        <source>Print them as well?</source>
        <translation>Auch drucken?</translation>
    </message>
    <message>
        <source>Save %1 Certificates, One for Each Media Owner</source>
        <translation>%1 Nachweise speichern, einen je Eigentümer</translation>
    </message>
    <message>
        <source>The certificates made before it are kept:</source>
        <translation>Die zuvor erstellten Nachweise bleiben erhalten:</translation>
    </message>
    <message>
        <source>A new station key was made for signing certificates in %1. Give customers its public key (TOLM_Logger --public-key) so they can check them.</source>
        <translation>Ein neuer Stationsschlüssel zum Signieren der Nachweise wurde in %1 erstellt. Geben Sie Kunden seinen öffentlichen Schlüssel (TOLM_Logger --public-key), damit sie die Nachweise prüfen können.</translation>
    </message>
    <message>
        <source>The certificate could not be printed on %1.<byte value="xd"/>
<byte value="xd"/>
It is saved in %2.</source>
        <translation>Der Nachweis konnte nicht auf %1 gedruckt werden.<byte value="xd"/>
<byte value="xd"/>
Er ist in %2 gespeichert.</translation>
    </message>
    <message>
        <source>The station&apos;s name could not be saved in %1, so no certificate was made.<byte value="xd"/>
<byte value="xd"/>
Check that the file can be written, then try again.</source>
        <translation>Der Name der Station konnte nicht in %1 gespeichert werden, daher wurde kein Zertifikat erstellt.<byte value="xd"/>
<byte value="xd"/>
Prüfen Sie, ob die Datei geschrieben werden kann, und versuchen Sie es erneut.</translation>
    </message>
</context>
<context>
    <name>CertificateValue</name>
    <message>
        <source>Certificate of Sanitization</source>
        <translation>Nachweis der Datenträgerbereinigung</translation>
    </message>
    <message>
        <source>Record of Media Processing — not a certificate of sanitization</source>
        <translation>Protokoll der Datenträgerbearbeitung — kein Nachweis der Bereinigung</translation>
    </message>
    <message>
        <source>Purge</source>
        <translation>Bereinigen</translation>
    </message>
    <message>
        <source>Destroy</source>
        <translation>Vernichten</translation>
    </message>
    <message>
        <source>Purge and Destroy</source>
        <translation>Bereinigen und Vernichten</translation>
    </message>
    <message>
        <source>Sanitized: Purge</source>
        <translation>Bereinigt: Bereinigen</translation>
    </message>
    <message>
        <source>Sanitized: Destroy</source>
        <translation>Bereinigt: Vernichten</translation>
    </message>
    <message>
        <source>Sanitized: Purge and Destroy</source>
        <translation>Bereinigt: Bereinigen und Vernichten</translation>
    </message>
    <message>
        <source>NOT SANITIZED - the run failed</source>
        <translation>NICHT BEREINIGT - der Lauf ist fehlgeschlagen</translation>
    </message>
    <message>
        <source>NOT SANITIZED - the result is not one this program records</source>
        <translation>NICHT BEREINIGT - das Ergebnis ist keines, das dieses Programm kennt</translation>
    </message>
    <message>
        <source>NOT CERTIFIED - degaussing is not certified as a purge</source>
        <translation>NICHT BESCHEINIGT - die Entmagnetisierung wird nicht als Bereinigung bescheinigt</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
</context>
<context>
    <name>CertificateWording</name>
    <message>
        <source>en</source>
        <comment>the code of the language certificates are written in</comment>
        <translation>de</translation>
    </message>
    <message>
        <source>not recorded</source>
        <translation>nicht erfasst</translation>
    </message>
    <message>
        <source>Degauss and Crush</source>
        <translation>Entmagnetisieren und Vernichten</translation>
    </message>
    <message>
        <source>Crush</source>
        <translation>Vernichten</translation>
    </message>
    <message>
        <source>Degauss</source>
        <translation>Entmagnetisieren</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keines</translation>
    </message>
    <message>
        <source>degaussed in a field of %1 gauss, capacitor at %2 V</source>
        <translation>entmagnetisiert in einem Feld von %1 Gauß, Kondensator bei %2 V</translation>
    </message>
    <message>
        <source>%1, then crushed</source>
        <translation>%1, danach vernichtet</translation>
    </message>
    <message>
        <source>crushed</source>
        <translation>vernichtet</translation>
    </message>
    <message>
        <source>The machine&apos;s completion report of the run: result &quot;%1&quot;, reported field %2 gauss; this site&apos;s minimum for %3 media is %4 gauss: met.</source>
        <translation>Der Abschlussbericht des Geräts zum Lauf: Ergebnis „%1“, gemeldetes Feld %2 Gauß; der Mindestwert dieses Standorts für %3-Datenträger ist %4 Gauß: erreicht.</translation>
    </message>
    <message>
        <source>The machine&apos;s completion report of the run: result &quot;%1&quot;, reported field %2 gauss; this site&apos;s minimum for %3 media is %4 gauss: not met.</source>
        <translation>Der Abschlussbericht des Geräts zum Lauf: Ergebnis „%1“, gemeldetes Feld %2 Gauß; der Mindestwert dieses Standorts für %3-Datenträger ist %4 Gauß: nicht erreicht.</translation>
    </message>
    <message>
        <source>The machine&apos;s completion report of the run: result &quot;%1&quot;, reported field %2 gauss; this site sets no minimum field for %3 media.</source>
        <translation>Der Abschlussbericht des Geräts zum Lauf: Ergebnis „%1“, gemeldetes Feld %2 Gauß; dieser Standort setzt für %3-Datenträger keinen Mindestwert.</translation>
    </message>
    <message>
        <source>The machine&apos;s completion report of the run: result &quot;%1&quot;.</source>
        <translation>Der Abschlussbericht des Geräts zum Lauf: Ergebnis „%1“.</translation>
    </message>
    <message>
        <source>No sample of the medium was read back.</source>
        <translation>Keine Stichprobe des Datenträgers wurde zurückgelesen.</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keiner)</translation>
    </message>
    <message>
        <source>Degaussing does not sanitize flash media (%1): the medium is not certified as purged.</source>
        <translation>Entmagnetisieren bereinigt keine Flash-Datenträger (%1): der Datenträger wird nicht als bereinigt bescheinigt.</translation>
    </message>
    <message>
        <source>Degaussing is certified as a purge only for magnetic media (HDD, Tape and the types this site marks as magnetic); the media type &quot;%1&quot; is none of them, so the medium is not certified as purged.</source>
        <translation>Entmagnetisieren wird nur bei magnetischen Datenträgern als Bereinigung bescheinigt (HDD, Band und die Typen, die dieser Standort als magnetisch kennzeichnet); der Datenträgertyp „%1“ ist keiner davon, also wird der Datenträger nicht als bereinigt bescheinigt.</translation>
    </message>
    <message>
        <source>The machine reported no field strength (&quot;%1&quot;), so the degaussing is not certified as a purge.</source>
        <translation>Das Gerät meldete keine Feldstärke („%1“), also wird die Entmagnetisierung nicht als Bereinigung bescheinigt.</translation>
    </message>
    <message>
        <source>The reported field of %1 gauss was below this site&apos;s minimum of %2 gauss for %3 media: the medium is not certified as purged.</source>
        <translation>Das gemeldete Feld von %1 Gauß lag unter dem Mindestwert dieses Standorts von %2 Gauß für %3-Datenträger: der Datenträger wird nicht als bereinigt bescheinigt.</translation>
    </message>
    <message>
        <source>%1 gauss for %2 media</source>
        <translation>%1 Gauß für %2-Datenträger</translation>
    </message>
    <message>
        <source>I attest that the information above is true and correct to the best of my knowledge.</source>
        <translation>Ich bestätige, dass die obigen Angaben nach bestem Wissen wahr und richtig sind.</translation>
    </message>
    <message>
        <source>%1 %2, serial number %3</source>
        <translation>%1 %2, Seriennummer %3</translation>
    </message>
    <message>
        <source>%1 (record %2 to record %3)</source>
        <translation>%1 (Datensatz %2 bis Datensatz %3)</translation>
    </message>
    <message>
        <source>%1 to %2</source>
        <translation>%1 bis %2</translation>
    </message>
</context>
<context>
    <name>ChainMemory</name>
    <message>
        <source>it is too large to hold remembered chains</source>
        <translation>sie ist zu groß für gemerkte Ketten</translation>
    </message>
    <message>
        <source>it could not be read whole</source>
        <translation>sie konnte nicht vollständig gelesen werden</translation>
    </message>
    <message>
        <source>it does not hold remembered chains</source>
        <translation>sie enthält keine gemerkten Ketten</translation>
    </message>
</context>
<context>
    <name>DatabaseMessages</name>
    <message>
        <source>CSV File (*.csv);;Text File (*.txt)</source>
        <translation>CSV-Datei (*.csv);;Textdatei (*.txt)</translation>
    </message>
    <message>
        <source>This will archive the current database and<byte value="xd"/>
start a new database in a SAME location<byte value="xd"/>
with the SAME file name<byte value="xd"/>
<byte value="xd"/>
Click &apos;Yes&apos; to start a new database.<byte value="xd"/>
<byte value="xd"/>
Click &apos;No&apos; to abort this operation</source>
        <translation>Damit wird die aktuelle Datenbank archiviert<byte value="xd"/>
und eine neue Datenbank am GLEICHEN Ort<byte value="xd"/>
mit dem GLEICHEN Dateinamen begonnen.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf „Ja“, um eine neue Datenbank zu beginnen.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf „Nein“, um den Vorgang abzubrechen.</translation>
    </message>
    <message>
        <source>This will archive the current database and<byte value="xd"/>
start a new database in a NEW location.<byte value="xd"/>
<byte value="xd"/>
Click &apos;Yes&apos; to start a new database.<byte value="xd"/>
<byte value="xd"/>
Click &apos;No&apos; to abort this operation</source>
        <translation>Damit wird die aktuelle Datenbank archiviert<byte value="xd"/>
und eine neue Datenbank an einem NEUEN Ort begonnen.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf „Ja“, um eine neue Datenbank zu beginnen.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie auf „Nein“, um den Vorgang abzubrechen.</translation>
    </message>
    <message>
        <source>First Select a filename and location for the Archive File</source>
        <translation>Wählen Sie zuerst Dateinamen und Ort der Archivdatei</translation>
    </message>
    <message>
        <source>Now set a filename and location for the csv file.</source>
        <translation>Legen Sie jetzt Dateinamen und Ort der CSV-Datei fest.</translation>
    </message>
    <message>
        <source>Error Writing Archive File.<byte value="xd"/>
<byte value="xd"/>
Please try again</source>
        <translation>Fehler beim Schreiben der Archivdatei.<byte value="xd"/>
<byte value="xd"/>
Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Unable to create the CSV file.<byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please check that this path is not write protected.<byte value="xd"/>
If a network drive location is being used,<byte value="xd"/>
check that this user is permitted to access it.</source>
        <translation>Die CSV-Datei konnte nicht angelegt werden.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte prüfen Sie, dass dieser Pfad nicht schreibgeschützt ist.<byte value="xd"/>
Wird ein Netzlaufwerk verwendet,<byte value="xd"/>
prüfen Sie, dass dieser Benutzer darauf zugreifen darf.</translation>
    </message>
    <message>
        <source>Unable to create the CSV file.<byte value="xd"/>
<byte value="xd"/>
CSV File Name:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Die CSV-Datei konnte nicht angelegt werden.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>A new csv file was created at:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Eine neue CSV-Datei wurde angelegt:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>Failed to create a new csv at:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Eine neue CSV-Datei konnte nicht angelegt werden:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The Archive File cannot be the database file itself.<byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please choose another filename for the Archive File.</source>
        <translation>Die Archivdatei kann nicht die Datenbankdatei selbst sein.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie einen anderen Dateinamen für die Archivdatei.</translation>
    </message>
    <message>
        <source>The Archive File, and the .sha256 and .chain files written beside it, cannot take the name of the database&apos;s record chain or of the files kept beside the database.<byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please choose another filename for the Archive File.</source>
        <translation>Die Archivdatei und die daneben geschriebenen .sha256- und .chain-Dateien dürfen nicht den Namen der Datensatzkette der Datenbank oder der neben der Datenbank geführten Dateien tragen.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie einen anderen Dateinamen für die Archivdatei.</translation>
    </message>
    <message>
        <source>The Archive File was written to:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
but this file could not be put beside it (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
The database was not changed. Please try again.</source>
        <translation>Die Archivdatei wurde geschrieben:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
aber diese Datei konnte nicht daneben abgelegt werden (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Die Datenbank wurde nicht verändert. Bitte versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The new csv file cannot be the Archive File just written.<byte value="xd"/>
<byte value="xd"/>
The Archive File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please choose another filename for the csv file.</source>
        <translation>Die neue CSV-Datei kann nicht die soeben geschriebene Archivdatei sein.<byte value="xd"/>
<byte value="xd"/>
Name der Archivdatei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie einen anderen Dateinamen für die CSV-Datei.</translation>
    </message>
    <message>
        <source>The database stays at its old location.<byte value="xd"/>
<byte value="xd"/>
A new empty csv file was created at:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Die Datenbank bleibt an ihrem alten Ort.<byte value="xd"/>
<byte value="xd"/>
Eine neue, leere CSV-Datei wurde angelegt:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The database was archived to:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
with its checksum (.sha256) and record chain (.chain) beside it.<byte value="xd"/>
<byte value="xd"/>
A new, empty database was started at:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Its records are numbered from 1 again; its record chain goes on from the archive&apos;s.</source>
        <translation>Die Datenbank wurde archiviert nach:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
mit ihrer Prüfsumme (.sha256) und Datensatzkette (.chain) daneben.<byte value="xd"/>
<byte value="xd"/>
Eine neue, leere Datenbank wurde angelegt unter:<byte value="xd"/>
<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Ihre Datensätze werden wieder ab 1 nummeriert; ihre Datensatzkette setzt die des Archivs fort.</translation>
    </message>
    <message>
        <source>There was no database file to archive.<byte value="xd"/>
<byte value="xd"/>
A new, empty database was started at:<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Es gab keine Datenbankdatei zu archivieren.<byte value="xd"/>
<byte value="xd"/>
Eine neue, leere Datenbank wurde angelegt unter:<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The station could not note where the archive went (%1).<byte value="xd"/>
<byte value="xd"/>
A certificate of the archived records is checked against the archive by naming it: TOLM_Logger --check-certificate FILE --database &quot;%2&quot;</source>
        <translation>Die Station konnte sich nicht merken, wohin das Archiv ging (%1).<byte value="xd"/>
<byte value="xd"/>
Ein Zertifikat der archivierten Datensätze wird gegen das Archiv geprüft, indem man es angibt: TOLM_Logger --check-certificate DATEI --database &quot;%2&quot;</translation>
    </message>
    <message>
        <source>The start of its record chain could not be written yet (%1); it is written again with the next record.</source>
        <translation>Der Anfang ihrer Datensatzkette konnte noch nicht geschrieben werden (%1); er wird mit dem nächsten Datensatz erneut geschrieben.</translation>
    </message>
</context>
<context>
    <name>LabelFields</name>
    <message>
        <source>Machine Information Records</source>
        <translation>Gerätedaten</translation>
    </message>
    <message>
        <source>Deguassing Company Records</source>
        <translation>Daten des ausführenden Unternehmens</translation>
    </message>
    <message>
        <source>Media Owner Records</source>
        <translation>Daten des Datenträgereigentümers</translation>
    </message>
    <message>
        <source>Media Infomation Records</source>
        <translation>Datenträgerdaten</translation>
    </message>
    <message>
        <source>Record Number</source>
        <translation>Datensatznummer</translation>
    </message>
    <message>
        <source>Record Number: </source>
        <translation>Datensatz-Nr.: </translation>
    </message>
    <message>
        <source>Degausser/Crusher</source>
        <translation>Entmagnetisierer/Vernichter</translation>
    </message>
    <message>
        <source>Machine: </source>
        <translation>Gerät: </translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Model: </source>
        <translation>Modell: </translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Serial Number: </source>
        <translation>Seriennummer: </translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>Firmware Version: </source>
        <translation>Firmware-Version: </translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
    <message>
        <source>Machine Cycles: </source>
        <translation>Gerätezyklen: </translation>
    </message>
    <message>
        <source>Capacitor Volts</source>
        <translation>Kondensatorspannung</translation>
    </message>
    <message>
        <source>Capacitor Voltage: </source>
        <translation>Kondensatorspannung: </translation>
    </message>
    <message>
        <source> Volts</source>
        <translation> Volt</translation>
    </message>
    <message>
        <source>Magnetic Field</source>
        <translation>Magnetfeld</translation>
    </message>
    <message>
        <source>Magnetic Field: </source>
        <translation>Magnetfeld: </translation>
    </message>
    <message>
        <source> Guass</source>
        <translation> Gauß</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Company: </source>
        <translation>Unternehmen: </translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Operator: </source>
        <translation>Bediener: </translation>
    </message>
    <message>
        <source>Supervisor</source>
        <translation>Aufsicht</translation>
    </message>
    <message>
        <source>Supervisor: </source>
        <translation>Aufsicht: </translation>
    </message>
    <message>
        <source>Degaussing on Site</source>
        <translation>Löschung vor Ort</translation>
    </message>
    <message>
        <source>Site: </source>
        <translation>Standort: </translation>
    </message>
    <message>
        <source>Media Owner Co: </source>
        <translation>Eigentümer: </translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <source>Media Owner Dept: </source>
        <translation>Eigentümer-Abt.: </translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Media Type: </source>
        <translation>Datenträgertyp: </translation>
    </message>
    <message>
        <source>Media S/N: </source>
        <translation>Datenträger-SN: </translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Media Cap: </source>
        <translation>Kapazität: </translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>Teilenummer</translation>
    </message>
    <message>
        <source>Media P/N: </source>
        <translation>Teilenr.: </translation>
    </message>
    <message>
        <source>Security Classification</source>
        <translation>Schutzklasse</translation>
    </message>
    <message>
        <source>Media Class: </source>
        <translation>Schutzklasse: </translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Media Remarks: </source>
        <translation>Bemerkungen: </translation>
    </message>
</context>
<context>
    <name>LabelLayout</name>
    <message>
        <source>Date: %1 Time: %2</source>
        <translation>Datum: %1 Uhrzeit: %2</translation>
    </message>
    <message>
        <source>Proof: %1</source>
        <translation>Nachweis: %1</translation>
    </message>
    <message>
        <source>pending</source>
        <translation>ausstehend</translation>
    </message>
    <message>
        <source>Cannot be re-used</source>
        <translation>Nicht wiederverwendbar</translation>
    </message>
    <message>
        <source>TEST LABEL</source>
        <translation>TESTETIKETT</translation>
    </message>
</context>
<context>
    <name>MachineMessages</name>
    <message>
        <source>No Degausser or Crusher Machine Located.<byte value="xd"/>
<byte value="xd"/>
Check that the machine is switched on,<byte value="xd"/>
not deguassing or crushing (e.g. idle)<byte value="xd"/>
and the USB lead is plugged into the<byte value="xd"/>
machine and this computer.<byte value="xd"/>
<byte value="xd"/>
For Erase and Crunch Machines,<byte value="xd"/>
check machine is in Remote Mode.</source>
        <translation>Kein Entmagnetisierer oder Vernichter gefunden.<byte value="xd"/>
<byte value="xd"/>
Prüfen Sie, dass das Gerät eingeschaltet ist,<byte value="xd"/>
nicht gerade löscht oder vernichtet (also bereit ist)<byte value="xd"/>
und das USB-Kabel am Gerät<byte value="xd"/>
und an diesem Rechner steckt.<byte value="xd"/>
<byte value="xd"/>
Bei Geräten zum Löschen und Vernichten<byte value="xd"/>
prüfen Sie, dass das Gerät im Fernsteuermodus ist.</translation>
    </message>
    <message>
        <source>USB Interface Error, unable to communicate with the machine!<byte value="xd"/>
<byte value="xd"/>
The Results are lost.<byte value="xd"/>
<byte value="xd"/>
Check that the USB cable is still plugged in.<byte value="xd"/>
<byte value="xd"/>
The click the &apos;Find Machine&apos; button to re-establish contact with<byte value="xd"/>
the machine.</source>
        <translation>USB-Schnittstellenfehler, keine Verbindung zum Gerät!<byte value="xd"/>
<byte value="xd"/>
Die Ergebnisse sind verloren.<byte value="xd"/>
<byte value="xd"/>
Prüfen Sie, dass das USB-Kabel noch steckt.<byte value="xd"/>
<byte value="xd"/>
Klicken Sie dann auf „Gerät suchen“, um die Verbindung<byte value="xd"/>
zum Gerät wiederherzustellen.</translation>
    </message>
    <message>
        <source>Erase and Crunch Machine is not ready.<byte value="xd"/>
<byte value="xd"/>
It may be waiting for an operator <byte value="xd"/>
or it may not be in Remote mode.</source>
        <translation>Das Gerät zum Löschen und Vernichten ist nicht bereit.<byte value="xd"/>
<byte value="xd"/>
Es wartet vielleicht auf einen Bediener <byte value="xd"/>
oder ist nicht im Fernsteuermodus.</translation>
    </message>
    <message>
        <source>Follow machine instructions shown on LCD<byte value="xd"/>
</source>
        <translation>Folgen Sie den Anweisungen auf der Geräteanzeige<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>If the machine has a RESET button, please press it<byte value="xd"/>
and wait for the machine LCD to display &apos;REMOTE&apos;<byte value="xd"/>
before clicking on the DESTROY button again.</source>
        <translation>Hat das Gerät eine RESET-Taste, drücken Sie sie bitte<byte value="xd"/>
und warten Sie, bis die Geräteanzeige „REMOTE“ zeigt,<byte value="xd"/>
bevor Sie erneut auf VERNICHTEN klicken.</translation>
    </message>
    <message>
        <source>ERROR: The machine motor has timed out</source>
        <translation>FEHLER: Zeitüberschreitung beim Gerätemotor</translation>
    </message>
    <message>
        <source>ERROR: The machine has missed a sensor</source>
        <translation>FEHLER: Das Gerät hat einen Sensor verfehlt</translation>
    </message>
    <message>
        <source>ERROR: The User has stopped the machine </source>
        <translation>FEHLER: Der Bediener hat das Gerät angehalten </translation>
    </message>
    <message>
        <source>ERROR: The machine has missed the end sensor</source>
        <translation>FEHLER: Das Gerät hat den Endsensor verfehlt</translation>
    </message>
    <message>
        <source>ERROR: Capacitor not fully charged</source>
        <translation>FEHLER: Kondensator nicht voll geladen</translation>
    </message>
    <message>
        <source>ERROR: Peak Current too Low</source>
        <translation>FEHLER: Spitzenstrom zu niedrig</translation>
    </message>
    <message>
        <source>ERROR: Capacitor not fully discharged</source>
        <translation>FEHLER: Kondensator nicht voll entladen</translation>
    </message>
    <message>
        <source>ERROR: Machine is too Hot</source>
        <translation>FEHLER: Gerät ist zu heiß</translation>
    </message>
    <message>
        <source>ERROR: Media Error</source>
        <translation>FEHLER: Datenträgerfehler</translation>
    </message>
    <message>
        <source>ERROR: Sensor 2 not seen</source>
        <translation>FEHLER: Sensor 2 nicht erkannt</translation>
    </message>
    <message>
        <source>ERROR: Sensor 2 Jammed</source>
        <translation>FEHLER: Sensor 2 blockiert</translation>
    </message>
    <message>
        <source>ERROR: Sensor 1 Jammed</source>
        <translation>FEHLER: Sensor 1 blockiert</translation>
    </message>
    <message>
        <source>ERROR: Destroy Failed</source>
        <translation>FEHLER: Vernichtung fehlgeschlagen</translation>
    </message>
    <message>
        <source>ERROR: Drive not detected</source>
        <translation>FEHLER: Laufwerk nicht erkannt</translation>
    </message>
    <message>
        <source>ERROR: Covers Open</source>
        <translation>FEHLER: Abdeckung offen</translation>
    </message>
    <message>
        <source>ERROR: Motor Stalled</source>
        <translation>FEHLER: Motor blockiert</translation>
    </message>
    <message>
        <source>ERROR: The machine has an unknown error</source>
        <translation>FEHLER: Unbekannter Gerätefehler</translation>
    </message>
</context>
<context>
    <name>PanelFields</name>
    <message>
        <source>Company Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Supervisor</source>
        <translation>Aufsicht</translation>
    </message>
    <message>
        <source>Degaussing on Site</source>
        <translation>Löschung vor Ort</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial No.</source>
        <translation>Seriennr.</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>Teilenummer</translation>
    </message>
    <message>
        <source>Security Classification</source>
        <translation>Schutzklasse</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Degausser/Crusher</source>
        <translation>Entmagnetisierer/Vernichter</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
    <message>
        <source>Volts</source>
        <translation>Volt</translation>
    </message>
    <message>
        <source>Guass</source>
        <translation>Gauß</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
</context>
<context>
    <name>PasswordStore</name>
    <message>
        <source>The registry value could not be written.</source>
        <translation>Der Registrierungswert konnte nicht geschrieben werden.</translation>
    </message>
    <message>
        <source>There is no per-user data folder.</source>
        <translation>Es gibt keinen Datenordner für diesen Benutzer.</translation>
    </message>
    <message>
        <source>The file is too large to hold a password.</source>
        <translation>Die Datei ist zu groß für ein Passwort.</translation>
    </message>
    <message>
        <source>The folder %1 could not be created.</source>
        <translation>Der Ordner %1 konnte nicht angelegt werden.</translation>
    </message>
</context>
<context>
    <name>PrintingMessages</name>
    <message>
        <source>Printer Name: %1 not located.<byte value="xd"/>
<byte value="xd"/>
Please specify a printer that is installed on this machine.</source>
        <translation>Drucker %1 nicht gefunden.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie einen Drucker an, der auf diesem Rechner eingerichtet ist.</translation>
    </message>
    <message>
        <source>No printer is installed on this machine.<byte value="xd"/>
<byte value="xd"/>
Nothing was printed.</source>
        <translation>Auf diesem Rechner ist kein Drucker eingerichtet.<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts gedruckt.</translation>
    </message>
    <message>
        <source>The printer %1 did not accept the print job.<byte value="xd"/>
<byte value="xd"/>
Nothing was printed. Please check that the printer is connected, switched on and ready.</source>
        <translation>Der Drucker %1 hat den Druckauftrag nicht angenommen.<byte value="xd"/>
<byte value="xd"/>
Es wurde nichts gedruckt. Bitte prüfen Sie, dass der Drucker angeschlossen, eingeschaltet und bereit ist.</translation>
    </message>
    <message>
        <source>Printing on %1 failed and the print job was cancelled.<byte value="xd"/>
<byte value="xd"/>
Please check the printer and print again.</source>
        <translation>Der Druck auf %1 ist fehlgeschlagen, der Druckauftrag wurde abgebrochen.<byte value="xd"/>
<byte value="xd"/>
Bitte prüfen Sie den Drucker und drucken Sie erneut.</translation>
    </message>
    <message>
        <source>TOLM Logger label, record %1</source>
        <translation>TOLM Logger Etikett, Datensatz %1</translation>
    </message>
    <message>
        <source>The printer %1 is the label printer: the report would be printed on labels.<byte value="xd"/>
<byte value="xd"/>
Print the report on it all the same?</source>
        <translation>Der Drucker %1 ist der Etikettendrucker: Der Bericht würde auf Etiketten gedruckt.<byte value="xd"/>
<byte value="xd"/>
Den Bericht trotzdem darauf drucken?</translation>
    </message>
    <message>
        <source>The Logo Offset must be less than %1: at %2 the logo would lie off the label, and no label would be printed.<byte value="xd"/>
<byte value="xd"/>
The Logo Offset stays at %3.</source>
        <translation>Der Logo-Versatz muss kleiner als %1 sein: Bei %2 läge das Logo neben dem Etikett, und es würde kein Etikett gedruckt.<byte value="xd"/>
<byte value="xd"/>
Der Logo-Versatz bleibt bei %3.</translation>
    </message>
    <message>
        <source>No records were selected for printing.<byte value="xd"/>
<byte value="xd"/>
Please highlight records that are to be printed.</source>
        <translation>Es wurden keine Datensätze zum Drucken ausgewählt.<byte value="xd"/>
<byte value="xd"/>
Bitte markieren Sie die Datensätze, die gedruckt werden sollen.</translation>
    </message>
    <message>
        <source>Label Printer Logo File not found.</source>
        <translation>Logodatei des Etikettendruckers nicht gefunden.</translation>
    </message>
    <message>
        <source>Label Printer Logo Bitmap Load error</source>
        <translation>Fehler beim Laden des Logos für den Etikettendrucker</translation>
    </message>
    <message>
        <source>No Destruction Data to print</source>
        <translation>Keine Vernichtungsdaten zum Drucken</translation>
    </message>
    <message>
        <source>There was an error getting the list of installed printers.</source>
        <translation>Die Liste der eingerichteten Drucker konnte nicht abgerufen werden.</translation>
    </message>
    <message>
        <source>TOLM Logger report</source>
        <translation>TOLM Logger Bericht</translation>
    </message>
    <message>
        <source>TOLM Logger test label</source>
        <translation>TOLM Logger Testetikett</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The record is stored. Click &quot;Reprint&quot; to print its label when the printer is ready.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Der Datensatz ist gespeichert. Klicken Sie auf „Nachdruck“, um sein Etikett zu drucken, sobald der Drucker bereit ist.</translation>
    </message>
</context>
<context>
    <name>ProgramLanguage</name>
    <message>
        <source>The translation into &quot;%1&quot; was not found. It was looked for as:<byte value="xd"/>
%2</source>
        <translation>Die Übersetzung „%1“ wurde nicht gefunden. Gesucht wurde:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The translation into &quot;%1&quot; could not be read:<byte value="xd"/>
%2</source>
        <translation>Die Übersetzung „%1“ konnte nicht gelesen werden:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>Qt&apos;s own translation into &quot;%1&quot; could not be read, so Qt&apos;s buttons and dialogs stay in English:<byte value="xd"/>
%2</source>
        <translation>Die Qt-eigene Übersetzung „%1“ konnte nicht gelesen werden; die Schaltflächen und Dialoge von Qt bleiben deshalb englisch:<byte value="xd"/>
%2</translation>
    </message>
</context>
<context>
    <name>QtMessageBoxes</name>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Warnung</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Hinweis</translation>
    </message>
</context>
<context>
    <name>QtPdfFile</name>
    <message>
        <source>The PDF writer could not start.</source>
        <translation>Die PDF-Ausgabe konnte nicht beginnen.</translation>
    </message>
    <message>
        <source>The PDF writer could not start a new page.</source>
        <translation>Die PDF-Ausgabe konnte keine neue Seite beginnen.</translation>
    </message>
    <message>
        <source>The PDF writer failed.</source>
        <translation>Die PDF-Ausgabe ist fehlgeschlagen.</translation>
    </message>
</context>
<context>
    <name>QtPrinter</name>
    <message>
        <source>The printer is not accepting jobs.</source>
        <translation>Der Drucker nimmt keine Aufträge an.</translation>
    </message>
    <message>
        <source>Select Printer</source>
        <translation>Drucker wählen</translation>
    </message>
    <message>
        <source>&amp;Select</source>
        <translation>&amp;Wählen</translation>
    </message>
    <message>
        <source>Printing</source>
        <translation>Druckvorgang</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>RecordDatabase</name>
    <message>
        <source>the record chain is not the one this station wrote</source>
        <translation>die Datensatzkette ist nicht die, die diese Station geschrieben hat</translation>
    </message>
    <message>
        <source>it cannot be read</source>
        <translation>sie kann nicht gelesen werden</translation>
    </message>
    <message>
        <source>not a record chain</source>
        <translation>keine Datensatzkette</translation>
    </message>
    <message>
        <source>the record chain has gone</source>
        <translation>die Datensatzkette ist verschwunden</translation>
    </message>
</context>
<context>
    <name>RecordList</name>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Media P/N</source>
        <translation>Teilenr.</translation>
    </message>
    <message>
        <source>Media S/N</source>
        <translation>Seriennr.</translation>
    </message>
    <message>
        <source>Capacitor Voltage</source>
        <translation>Kondensatorspannung</translation>
    </message>
    <message>
        <source>Magnetic Field Gauss</source>
        <translation>Magnetfeld (Gauß)</translation>
    </message>
    <message>
        <source>Degaussed/Destroyed</source>
        <translation>Entmagnetisiert/Vernichtet</translation>
    </message>
</context>
<context>
    <name>RecordMessages</name>
    <message>
        <source>Error Writing to CSV file.<byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
The CSV file may be missing,<byte value="xd"/>
or is &quot;write protected&quot;, or is in use by<byte value="xd"/>
another application.</source>
        <translation>Fehler beim Schreiben in die CSV-Datei.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Die CSV-Datei fehlt vielleicht,<byte value="xd"/>
ist „schreibgeschützt“ oder wird von<byte value="xd"/>
einem anderen Programm benutzt.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The record is kept and will be written with the next record.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Der Datensatz wird aufbewahrt und mit dem nächsten Datensatz geschrieben.</translation>
    </message>
    <message>
        <source>Record chain not written (%1: %2). 1 chain entry is kept and will be written with the next record.</source>
        <translation>Datensatzkette nicht geschrieben (%1: %2). 1 Ketteneintrag wird aufbewahrt und mit dem nächsten Datensatz geschrieben.</translation>
    </message>
    <message>
        <source>Record chain not written (%1: %2). %3 chain entries are kept and will be written with the next record.</source>
        <translation>Datensatzkette nicht geschrieben (%1: %2). %3 Ketteneinträge werden aufbewahrt und mit dem nächsten Datensatz geschrieben.</translation>
    </message>
    <message>
        <source>Record chain not in use: %1 is left as it is (%2); new records are not chained. &quot;Verify Records&quot; in the database window shows what is wrong.</source>
        <translation>Datensatzkette nicht in Gebrauch: %1 bleibt, wie sie ist (%2); neue Datensätze werden nicht verkettet. „Datensätze prüfen“ im Datenbankfenster zeigt, was nicht stimmt.</translation>
    </message>
    <message>
        <source>Record chain not in use: %1 has gone or has changed since this station wrote it; new records are not chained.</source>
        <translation>Datensatzkette nicht in Gebrauch: %1 ist verschwunden oder hat sich geändert, seit diese Station sie geschrieben hat; neue Datensätze werden nicht verkettet.</translation>
    </message>
    <message>
        <source>Where the record chain stands could not be noted in %1 (%2); a lost chain file might go unnoticed.</source>
        <translation>Der Stand der Datensatzkette konnte nicht in %1 vermerkt werden (%2); eine verlorene Kettendatei könnte unbemerkt bleiben.</translation>
    </message>
    <message>
        <source>Record %1 had lost the chain entry in a crash and was chained late at this start.</source>
        <translation>Datensatz %1 hatte seinen Ketteneintrag bei einem Absturz verloren und wurde bei diesem Start nachträglich verkettet.</translation>
    </message>
    <message>
        <source>Records %1 to %2 had lost the chain entry in a crash and were chained late at this start.</source>
        <translation>Die Datensätze %1 bis %2 hatten ihre Ketteneinträge bei einem Absturz verloren und wurden bei diesem Start nachträglich verkettet.</translation>
    </message>
    <message>
        <source>the record chain file is missing</source>
        <translation>die Kettendatei fehlt</translation>
    </message>
    <message>
        <source>the record chain file now holds only %1</source>
        <translation>die Kettendatei enthält jetzt nur %1</translation>
    </message>
    <message>
        <source>the record chain file no longer holds the entries this station wrote</source>
        <translation>die Kettendatei enthält nicht mehr die Einträge, die diese Station geschrieben hat</translation>
    </message>
    <message>
        <source>The record chain of the database has gone or has been changed.<byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
The record chain file is: <byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
This station wrote %3 chain entries for this database, but %4. Without them the records cannot be proved unchanged.<byte value="xd"/>
<byte value="xd"/>
New records are not chained until this is settled: restore the record chain file from a backup and start TOLM Logger again, or archive the database in the supervisor&apos;s database window to start a new chain.</source>
        <translation>Die Datensatzkette der Datenbank ist verschwunden oder wurde verändert.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Kettendatei: <byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Diese Station hat %3 Ketteneinträge für diese Datenbank geschrieben, aber %4. Ohne sie lässt sich nicht nachweisen, dass die Datensätze unverändert sind.<byte value="xd"/>
<byte value="xd"/>
Neue Datensätze werden erst wieder verkettet, wenn das geklärt ist: Stellen Sie die Kettendatei aus einer Sicherung wieder her und starten Sie TOLM Logger erneut, oder archivieren Sie die Datenbank im Datenbankfenster der Aufsicht, um eine neue Kette zu beginnen.</translation>
    </message>
    <message>
        <source>The Database CSV File cannot be written: it is read-only,<byte value="xd"/>
or this user may not write to it. The TOLM Logger program will now terminate.<byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please allow this user to write to the file<byte value="xd"/>
and then re-launch TOLM Logger.</source>
        <translation>In die CSV-Datenbankdatei kann nicht geschrieben werden: Sie ist schreibgeschützt,<byte value="xd"/>
oder dieser Benutzer darf nicht hineinschreiben. TOLM Logger wird jetzt beendet.<byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte erlauben Sie diesem Benutzer, in die Datei zu schreiben,<byte value="xd"/>
und starten Sie TOLM Logger dann neu.</translation>
    </message>
    <message>
        <source>1 record could not be written to the database:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
It is kept in this file:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
TOLM Logger writes it to the database at its next start.</source>
        <translation>1 Datensatz konnte nicht in die Datenbank geschrieben werden:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Er wird in dieser Datei aufbewahrt:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
TOLM Logger schreibt ihn beim nächsten Start in die Datenbank.</translation>
    </message>
    <message>
        <source>%1 records could not be written to the database:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
They are kept in this file:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
TOLM Logger writes them to the database at its next start.</source>
        <translation>%1 Datensätze konnten nicht in die Datenbank geschrieben werden:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Sie werden in dieser Datei aufbewahrt:<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
TOLM Logger schreibt sie beim nächsten Start in die Datenbank.</translation>
    </message>
    <message>
        <source>1 record could not be written to the database:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
nor kept in this file (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
If TOLM Logger closes now, it is lost. Close anyway?</source>
        <translation>1 Datensatz konnte weder in die Datenbank geschrieben werden:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
noch in dieser Datei aufbewahrt werden (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Wird TOLM Logger jetzt beendet, geht er verloren. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>%1 records could not be written to the database:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
nor kept in this file (%3):<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
If TOLM Logger closes now, they are lost. Close anyway?</source>
        <translation>%1 Datensätze konnten weder in die Datenbank geschrieben werden:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
noch in dieser Datei aufbewahrt werden (%3):<byte value="xd"/>
%4<byte value="xd"/>
<byte value="xd"/>
Wird TOLM Logger jetzt beendet, gehen sie verloren. Trotzdem beenden?</translation>
    </message>
    <message>
        <source>1 record kept when TOLM Logger last closed was now written to the database as record %1:<byte value="xd"/>
%2</source>
        <translation>1 Datensatz, der beim letzten Beenden von TOLM Logger aufbewahrt wurde, ist jetzt als Datensatz %1 in die Datenbank geschrieben:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 records kept when TOLM Logger last closed were now written to the database as records %2 to %3:<byte value="xd"/>
%4</source>
        <translation>%1 Datensätze, die beim letzten Beenden von TOLM Logger aufbewahrt wurden, sind jetzt als Datensätze %2 bis %3 in die Datenbank geschrieben:<byte value="xd"/>
%4</translation>
    </message>
    <message>
        <source>1 record kept when TOLM Logger last closed could not be written to the database (%1):<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
They stay in this file and are written at the next start:<byte value="xd"/>
%3</source>
        <translation>1 Datensatz, der beim letzten Beenden von TOLM Logger aufbewahrt wurde, konnte nicht in die Datenbank geschrieben werden (%1):<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Er bleibt in dieser Datei und wird beim nächsten Start geschrieben:<byte value="xd"/>
%3</translation>
    </message>
    <message>
        <source>%1 records kept when TOLM Logger last closed could not be written to the database (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
They stay in this file and are written at the next start:<byte value="xd"/>
%4</source>
        <translation>%1 Datensätze, die beim letzten Beenden von TOLM Logger aufbewahrt wurden, konnten nicht in die Datenbank geschrieben werden (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Sie bleiben in dieser Datei und werden beim nächsten Start geschrieben:<byte value="xd"/>
%4</translation>
    </message>
    <message>
        <source>The records kept when TOLM Logger last closed are in the database now:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
but they could not be taken out of this file (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Remove the file before the next start, or they will be written to the database a second time.</source>
        <translation>Die beim letzten Beenden von TOLM Logger aufbewahrten Datensätze sind jetzt in der Datenbank:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
sie konnten aber nicht aus dieser Datei entfernt werden (%2):<byte value="xd"/>
%3<byte value="xd"/>
<byte value="xd"/>
Entfernen Sie die Datei vor dem nächsten Start, sonst werden sie ein zweites Mal in die Datenbank geschrieben.</translation>
    </message>
    <message>
        <source>1 record kept when TOLM Logger last closed belong to another database:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
They stay in this file until that database is in use again:<byte value="xd"/>
%2</source>
        <translation>1 Datensatz, der beim letzten Beenden von TOLM Logger aufbewahrt wurde, gehört zu einer anderen Datenbank:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Er bleibt in dieser Datei, bis diese Datenbank wieder benutzt wird:<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>%1 records kept when TOLM Logger last closed belong to another database:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
They stay in this file until that database is in use again:<byte value="xd"/>
%3</source>
        <translation>%1 Datensätze, die beim letzten Beenden von TOLM Logger aufbewahrt wurden, gehören zu einer anderen Datenbank:<byte value="xd"/>
%2<byte value="xd"/>
<byte value="xd"/>
Sie bleiben in dieser Datei, bis diese Datenbank wieder benutzt wird:<byte value="xd"/>
%3</translation>
    </message>
</context>
<context>
    <name>RecordSpool</name>
    <message>
        <source>not a file of waiting records</source>
        <translation>keine Datei wartender Datensätze</translation>
    </message>
</context>
<context>
    <name>RecordValue</name>
    <message>
        <source>Degauss &amp; Crush</source>
        <translation>Entmagnetisieren &amp; Vernichten</translation>
    </message>
    <message>
        <source>Crusher</source>
        <translation>Vernichter</translation>
    </message>
    <message>
        <source>Degausser</source>
        <translation>Entmagnetisierer</translation>
    </message>
    <message>
        <source>Unknown</source>
        <translation>Unbekannt</translation>
    </message>
    <message>
        <source>Not Set Yet</source>
        <translation>Noch nicht gesetzt</translation>
    </message>
    <message>
        <source>Degaussed</source>
        <translation>Entmagnetisiert</translation>
    </message>
    <message>
        <source>Crushed</source>
        <translation>Vernichtet</translation>
    </message>
    <message>
        <source>Degaussed and Crushed</source>
        <translation>Entmagnetisiert und vernichtet</translation>
    </message>
    <message>
        <source>FAILED - Data Error #1</source>
        <translation>FEHLGESCHLAGEN - Datenfehler Nr. 1</translation>
    </message>
    <message>
        <source>FAILED - Data Error #2</source>
        <translation>FEHLGESCHLAGEN - Datenfehler Nr. 2</translation>
    </message>
    <message>
        <source>FAILED - Data Error #3</source>
        <translation>FEHLGESCHLAGEN - Datenfehler Nr. 3</translation>
    </message>
    <message>
        <source>FAILED Timed Out Waiting</source>
        <translation>FEHLGESCHLAGEN Zeitüberschreitung beim Warten</translation>
    </message>
    <message>
        <source>FAILED - USB Interface Error</source>
        <translation>FEHLGESCHLAGEN - USB-Schnittstellenfehler</translation>
    </message>
    <message>
        <source>FAILED - Unknown Machine Type</source>
        <translation>FEHLGESCHLAGEN - Unbekannter Gerätetyp</translation>
    </message>
    <message>
        <source>FAILED - Machine Motor Timeout</source>
        <translation>FEHLGESCHLAGEN - Zeitüberschreitung Gerätemotor</translation>
    </message>
    <message>
        <source>FAILED - Machine Missed a Sensor</source>
        <translation>FEHLGESCHLAGEN - Gerät hat einen Sensor verfehlt</translation>
    </message>
    <message>
        <source>FAILED - User Stop</source>
        <translation>FEHLGESCHLAGEN - Vom Bediener angehalten</translation>
    </message>
    <message>
        <source>FAILED - Machine Missed End Sensor</source>
        <translation>FEHLGESCHLAGEN - Gerät hat den Endsensor verfehlt</translation>
    </message>
    <message>
        <source>FAILED - Capacitor not fully charged</source>
        <translation>FEHLGESCHLAGEN - Kondensator nicht voll geladen</translation>
    </message>
    <message>
        <source>FAILED - Peak Current too Low</source>
        <translation>FEHLGESCHLAGEN - Spitzenstrom zu niedrig</translation>
    </message>
    <message>
        <source>FAILED - Capacitor not fully discharged</source>
        <translation>FEHLGESCHLAGEN - Kondensator nicht voll entladen</translation>
    </message>
    <message>
        <source>FAILED - Machine too Hot</source>
        <translation>FEHLGESCHLAGEN - Gerät zu heiß</translation>
    </message>
    <message>
        <source>FAILED - Media Error</source>
        <translation>FEHLGESCHLAGEN - Datenträgerfehler</translation>
    </message>
    <message>
        <source>FAILED - Sensor 2 not seen</source>
        <translation>FEHLGESCHLAGEN - Sensor 2 nicht erkannt</translation>
    </message>
    <message>
        <source>FAILED - Sensor 2 Jammed</source>
        <translation>FEHLGESCHLAGEN - Sensor 2 blockiert</translation>
    </message>
    <message>
        <source>FAILED - Sensor 1 Jammed</source>
        <translation>FEHLGESCHLAGEN - Sensor 1 blockiert</translation>
    </message>
    <message>
        <source>FAILED</source>
        <translation>FEHLGESCHLAGEN</translation>
    </message>
    <message>
        <source>FAILED - Drive not detected</source>
        <translation>FEHLGESCHLAGEN - Laufwerk nicht erkannt</translation>
    </message>
    <message>
        <source>FAILED - Cover(s) Opened</source>
        <translation>FEHLGESCHLAGEN - Abdeckung(en) geöffnet</translation>
    </message>
    <message>
        <source>FAILED - Motor Stalled</source>
        <translation>FEHLGESCHLAGEN - Motor blockiert</translation>
    </message>
    <message>
        <source>FAILED - Unknown Error</source>
        <translation>FEHLGESCHLAGEN - Unbekannter Fehler</translation>
    </message>
</context>
<context>
    <name>ReportLayout</name>
    <message>
        <source>Media Destruction Record</source>
        <translation>Vernichtungsprotokoll</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Unternehmen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Bediener:</translation>
    </message>
    <message>
        <source>Supervisor:</source>
        <translation>Aufsicht:</translation>
    </message>
    <message>
        <source>Degaussing on Site:</source>
        <translation>Löschung vor Ort:</translation>
    </message>
    <message>
        <source>Media Owner</source>
        <translation>Datenträgereigentümer</translation>
    </message>
    <message>
        <source>Company Name:</source>
        <translation>Firmenname:</translation>
    </message>
    <message>
        <source>Department:</source>
        <translation>Abteilung:</translation>
    </message>
    <message>
        <source>Media Information</source>
        <translation>Datenträgerangaben</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Typ:</translation>
    </message>
    <message>
        <source>Serial Number:</source>
        <translation>Seriennummer:</translation>
    </message>
    <message>
        <source>Capacity:</source>
        <translation>Kapazität:</translation>
    </message>
    <message>
        <source>Part Number:</source>
        <translation>Teilenummer:</translation>
    </message>
    <message>
        <source>Security Classification:</source>
        <translation>Schutzklasse:</translation>
    </message>
    <message>
        <source>Remarks:</source>
        <translation>Bemerkungen:</translation>
    </message>
    <message>
        <source>Degausser/Crusher Details</source>
        <translation>Angaben zum Entmagnetisierer/Vernichter</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Degausser/Crusher:</source>
        <translation>Entmagnetisierer/Vernichter:</translation>
    </message>
    <message>
        <source>Model:</source>
        <translation>Modell:</translation>
    </message>
    <message>
        <source>Firmware Version:</source>
        <translation>Firmware-Version:</translation>
    </message>
    <message>
        <source>Number of Cycles:</source>
        <translation>Anzahl der Zyklen:</translation>
    </message>
    <message>
        <source>Destruction Details,</source>
        <translation>Angaben zur Vernichtung,</translation>
    </message>
    <message>
        <source>Capacitor Voltage:</source>
        <translation>Kondensatorspannung:</translation>
    </message>
    <message>
        <source>Magnetic Field Gauss:</source>
        <translation>Magnetfeld (Gauß):</translation>
    </message>
    <message>
        <source>Result:</source>
        <translation>Ergebnis:</translation>
    </message>
    <message>
        <source>Page %1 - %2 - %3</source>
        <translation>Seite %1 - %2 - %3</translation>
    </message>
</context>
<context>
    <name>SanitizationRules</name>
    <message>
        <source>Degaussing does not sanitize flash media.<byte value="xd"/>
<byte value="xd"/>
The media type is %1 and this run only degausses. Choose Crush or Erase &amp; Crush to destroy the medium.</source>
        <translation>Entmagnetisieren löscht Flash-Datenträger nicht sicher.<byte value="xd"/>
<byte value="xd"/>
Der Datenträgertyp ist %1, und dieser Durchlauf entmagnetisiert nur. Wählen Sie „Vernichten“ oder „Löschen &amp; Vernichten“, um den Datenträger zu zerstören.</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
Start the degaussing anyway?</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Die Entmagnetisierung trotzdem starten?</translation>
    </message>
    <message>
        <source><byte value="xd"/>
<byte value="xd"/>
The supervisor does not allow such a run.</source>
        <translation><byte value="xd"/>
<byte value="xd"/>
Die Aufsicht lässt einen solchen Durchlauf nicht zu.</translation>
    </message>
    <message>
        <source>The reported field of %1 gauss is below this site&apos;s minimum of %2 gauss for %3 media: the medium is not certified as purged.</source>
        <translation>Das gemeldete Feld von %1 Gauß liegt unter dem Mindestwert dieses Standorts von %2 Gauß für Datenträger vom Typ %3: Der Datenträger wird nicht als sicher gelöscht bescheinigt.</translation>
    </message>
    <message>
        <source>Degaussing does not sanitize flash media.<byte value="xd"/>
<byte value="xd"/>
The media type is %1 and this machine only degausses: it cannot sanitize flash media. Use a crusher to destroy the medium.</source>
        <translation>Entmagnetisieren löscht Flash-Datenträger nicht sicher.<byte value="xd"/>
<byte value="xd"/>
Der Datenträgertyp ist %1, und diese Maschine entmagnetisiert nur: Sie kann Flash-Datenträger nicht sicher löschen. Verwenden Sie einen Vernichter, um den Datenträger zu zerstören.</translation>
    </message>
    <message>
        <source>Record %1: %2 is flash media, which degaussing does not sanitize — not certified as sanitized</source>
        <translation>Datensatz %1: %2 ist ein Flash-Datenträger, den Entmagnetisieren nicht sicher löscht — nicht als sicher gelöscht bescheinigt</translation>
    </message>
    <message>
        <source>Record %1: no field strength was reported, and this site&apos;s minimum for %2 media is %3 gauss — not certified as purged</source>
        <translation>Datensatz %1: keine Feldstärke gemeldet, der Mindestwert dieses Standorts für Datenträger vom Typ %2 ist %3 Gauß — nicht als sicher gelöscht bescheinigt</translation>
    </message>
    <message>
        <source>Record %1: %2 gauss is below this site&apos;s minimum of %3 gauss for %4 media — not certified as purged</source>
        <translation>Datensatz %1: %2 Gauß liegt unter dem Mindestwert dieses Standorts von %3 Gauß für Datenträger vom Typ %4 — nicht als sicher gelöscht bescheinigt</translation>
    </message>
</context>
<context>
    <name>StartupMessages</name>
    <message>
        <source>The Database CSV File is being used by another application,<byte value="xd"/>
the TOLM Logger program will now terminate. <byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please close the application that is using the log file<byte value="xd"/>
and then re-launch TOLM Logger.</source>
        <translation>Die CSV-Datenbankdatei wird von einem anderen Programm benutzt,<byte value="xd"/>
TOLM Logger wird jetzt beendet. <byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte schließen Sie das Programm, das die Protokolldatei benutzt,<byte value="xd"/>
und starten Sie TOLM Logger dann neu.</translation>
    </message>
    <message>
        <source>The CSV Database File does not exist or cannot be located<byte value="xd"/>
<byte value="xd"/>
If you want to create a new CSV file in the default location,<byte value="xd"/>
click Yes.<byte value="xd"/>
<byte value="xd"/>
If you do not want to create a new CSV Database file click No.<byte value="xd"/>
<byte value="xd"/>
If you previously had a CSV Database file and it is now not present,<byte value="xd"/>
click No<byte value="xd"/>
<byte value="xd"/>
Ask your system administrator to locate the CSV Database file.<byte value="xd"/>
<byte value="xd"/>
The CSV Database file was stored at this loaction:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
</source>
        <translation>Die CSV-Datenbankdatei existiert nicht oder wurde nicht gefunden.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie am Standardort eine neue CSV-Datei anlegen möchten,<byte value="xd"/>
klicken Sie auf „Ja“.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie keine neue CSV-Datenbankdatei anlegen möchten, klicken Sie auf „Nein“.<byte value="xd"/>
<byte value="xd"/>
Wenn Sie bisher eine CSV-Datenbankdatei hatten und sie jetzt fehlt,<byte value="xd"/>
klicken Sie auf „Nein“<byte value="xd"/>
<byte value="xd"/>
und bitten Sie Ihren Systemadministrator, die CSV-Datenbankdatei zu finden.<byte value="xd"/>
<byte value="xd"/>
Die CSV-Datenbankdatei lag hier:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>Unable to create the Database CSV file.<byte value="xd"/>
<byte value="xd"/>
the TOLM Logger program will now terminate. <byte value="xd"/>
<byte value="xd"/>
The CSV File name is: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Please check that this path is not write protected.</source>
        <translation>Die CSV-Datenbankdatei konnte nicht angelegt werden.<byte value="xd"/>
<byte value="xd"/>
TOLM Logger wird jetzt beendet. <byte value="xd"/>
<byte value="xd"/>
Name der CSV-Datei: <byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Bitte prüfen Sie, dass dieser Pfad nicht schreibgeschützt ist.</translation>
    </message>
    <message>
        <source>TOLM Logger will now close - missing database file.<byte value="xd"/>
<byte value="xd"/>
The missing CSV Database File name is: <byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>TOLM Logger wird jetzt beendet - die Datenbankdatei fehlt.<byte value="xd"/>
<byte value="xd"/>
Name der fehlenden CSV-Datenbankdatei: <byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
</context>
<context>
    <name>StationKey</name>
    <message>
        <source>The station key file %1 can be read by other users, so the key may be known to them. Make the file readable only by its owner (chmod 600), or move it away to have a new key made.</source>
        <translation>Die Schlüsseldatei der Station %1 ist für andere Benutzer lesbar; der Schlüssel könnte ihnen also bekannt sein. Machen Sie die Datei nur für ihren Eigentümer lesbar (chmod 600), oder verschieben Sie sie, damit ein neuer Schlüssel erzeugt wird.</translation>
    </message>
    <message>
        <source>The station key file %1 cannot be read: %2</source>
        <translation>Die Schlüsseldatei der Station %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>The station key file %1 does not hold an Ed25519 private key.</source>
        <translation>Die Schlüsseldatei der Station %1 enthält keinen privaten Ed25519-Schlüssel.</translation>
    </message>
    <message>
        <source>There is no station key file %1: no certificate has been made here yet.</source>
        <translation>Es gibt keine Schlüsseldatei der Station %1: Hier wurde noch kein Nachweis erstellt.</translation>
    </message>
    <message>
        <source>The station key file %1 cannot be written: %2</source>
        <translation>Die Schlüsseldatei der Station %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>no key could be made</source>
        <translation>es konnte kein Schlüssel erzeugt werden</translation>
    </message>
    <message>
        <source>There is no per-user data folder to keep the station key in.</source>
        <translation>Es gibt keinen benutzereigenen Datenordner, in dem der Schlüssel der Station liegen kann.</translation>
    </message>
    <message>
        <source>The station key file %1 belongs to another user, who may know the key. Move it away to have a new key made.</source>
        <translation>Die Schlüsseldatei der Station %1 gehört einem anderen Benutzer, dem der Schlüssel bekannt sein könnte. Verschieben Sie sie, damit ein neuer Schlüssel erzeugt wird.</translation>
    </message>
    <message>
        <source>it is not a plain file</source>
        <translation>sie ist keine gewöhnliche Datei</translation>
    </message>
</context>
<context>
    <name>StationMessages</name>
    <message>
        <source>A mandatory field has no data.<byte value="xd"/>
<byte value="xd"/>
Please enter data into the mandatory field.</source>
        <translation>Ein Pflichtfeld ist leer.<byte value="xd"/>
<byte value="xd"/>
Bitte füllen Sie das Pflichtfeld aus.</translation>
    </message>
    <message>
        <source>Error in Record Index!<byte value="xd"/>
<byte value="xd"/>
Please restart the program</source>
        <translation>Fehler im Datensatzindex!<byte value="xd"/>
<byte value="xd"/>
Bitte starten Sie das Programm neu.</translation>
    </message>
    <message>
        <source>Media S/N %1 was destroyed before: record %2, %3</source>
        <translation>Datenträger-Seriennr. %1 wurde bereits vernichtet: Datensatz %2, %3</translation>
    </message>
    <message>
        <source>Viewing record %1 — Resume to go back</source>
        <translation>Anzeige von Datensatz %1 — „Fortsetzen“ führt zurück</translation>
    </message>
    <message>
        <source>The certificate and flash media settings could not be written to the settings file:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
They apply until TOLM Logger closes. Check that the file can be written, then open the supervisor window and close it again to keep them.</source>
        <translation>Die Einstellungen für Nachweise und Flash-Datenträger konnten nicht in die Einstellungsdatei geschrieben werden:<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Sie gelten, bis TOLM Logger beendet wird. Prüfen Sie, dass die Datei beschreibbar ist, und öffnen und schließen Sie dann das Aufsichtsfenster erneut, um sie zu behalten.</translation>
    </message>
    <message>
        <source>TOLM Logger will close when this run has ended.</source>
        <translation>TOLM Logger wird beendet, sobald dieser Durchlauf abgeschlossen ist.</translation>
    </message>
    <message>
        <source>TOLM Logger will close when the search for the machine has ended.</source>
        <translation>TOLM Logger wird beendet, sobald die Gerätesuche abgeschlossen ist.</translation>
    </message>
    <message>
        <source>No record matches “%1”.</source>
        <translation>Kein Datensatz passt zu „%1“.</translation>
    </message>
    <message>
        <source>The widths of the list&apos;s columns could not be kept in the settings file %1.</source>
        <translation>Die Spaltenbreiten der Liste konnten nicht in der Einstellungsdatei %1 gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>SupervisorFields</name>
    <message>
        <source>Degaussing Company Records</source>
        <translation>Daten des ausführenden Unternehmens</translation>
    </message>
    <message>
        <source>Media Owner Records</source>
        <translation>Daten des Datenträgereigentümers</translation>
    </message>
    <message>
        <source>Media Infomation Records</source>
        <translation>Datenträgerdaten</translation>
    </message>
    <message>
        <source>Equipment Records</source>
        <translation>Gerätedaten</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Operator</source>
        <translation>Bediener</translation>
    </message>
    <message>
        <source>Supervisor</source>
        <translation>Aufsicht</translation>
    </message>
    <message>
        <source>Degaussing on Site</source>
        <translation>Löschung vor Ort</translation>
    </message>
    <message>
        <source>Department</source>
        <translation>Abteilung</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Serial Number</source>
        <translation>Seriennummer</translation>
    </message>
    <message>
        <source>Capacity</source>
        <translation>Kapazität</translation>
    </message>
    <message>
        <source>Part Number</source>
        <translation>Teilenummer</translation>
    </message>
    <message>
        <source>Security Classification</source>
        <translation>Schutzklasse</translation>
    </message>
    <message>
        <source>Remarks</source>
        <translation>Bemerkungen</translation>
    </message>
    <message>
        <source>Degausser/Crusher</source>
        <translation>Entmagnetisierer/Vernichter</translation>
    </message>
    <message>
        <source>Model</source>
        <translation>Modell</translation>
    </message>
    <message>
        <source>Firmware Version</source>
        <translation>Firmware-Version</translation>
    </message>
    <message>
        <source>Cycles</source>
        <translation>Zyklen</translation>
    </message>
</context>
<context>
    <name>SupervisorMessages</name>
    <message>
        <source>The installation settings file %1 was not found. It was looked for as:<byte value="xd"/>
</source>
        <translation>Die Installationseinstellungen %1 wurden nicht gefunden. Gesucht wurde:<byte value="xd"/>
</translation>
    </message>
    <message>
        <source>The installation settings file could not be read:<byte value="xd"/>
%1</source>
        <translation>Die Datei der Installationseinstellungen konnte nicht gelesen werden:<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The installation settings file has no valid PasswordKey (four words of up to 8 hexadecimal digits each, under [Supervisor]):<byte value="xd"/>
%1</source>
        <translation>Die Datei der Installationseinstellungen enthält keinen gültigen PasswordKey (vier Wörter aus je bis zu 8 Hexadezimalziffern, unter [Supervisor]):<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The installation settings file has no valid InitialSupervisorPassword (1 to 80 characters, under [Supervisor]):<byte value="xd"/>
%1</source>
        <translation>Die Datei der Installationseinstellungen enthält kein gültiges InitialSupervisorPassword (1 bis 80 Zeichen, unter [Supervisor]):<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>
<byte value="xd"/>
The supervisor password cannot be checked or set until this is put right. Everything else works as usual.</source>
        <translation>%1<byte value="xd"/>
<byte value="xd"/>
Das Aufsichtspasswort kann erst geprüft oder gesetzt werden, wenn das behoben ist. Alles andere funktioniert wie gewohnt.</translation>
    </message>
    <message>
        <source>The supervisor settings cannot be opened.<byte value="xd"/>
<byte value="xd"/>
%1</source>
        <translation>Die Aufsichtseinstellungen können nicht geöffnet werden.<byte value="xd"/>
<byte value="xd"/>
%1</translation>
    </message>
    <message>
        <source>The supervisor settings cannot be opened: no supervisor password is stored in<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
The initial password is stored at the next start of the program.</source>
        <translation>Die Aufsichtseinstellungen können nicht geöffnet werden: Es ist kein Aufsichtspasswort gespeichert in<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Das Anfangspasswort wird beim nächsten Programmstart gespeichert.</translation>
    </message>
    <message>
        <source>The supervisor settings cannot be opened: the stored supervisor password cannot be read from<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Die Aufsichtseinstellungen können nicht geöffnet werden: Das gespeicherte Aufsichtspasswort kann nicht gelesen werden aus<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The supervisor settings cannot be opened: the stored supervisor password is damaged.<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Remove it and start the program again to have the initial password stored.</source>
        <translation>Die Aufsichtseinstellungen können nicht geöffnet werden: Das gespeicherte Aufsichtspasswort ist beschädigt.<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Entfernen Sie es und starten Sie das Programm neu, damit das Anfangspasswort gespeichert wird.</translation>
    </message>
    <message>
        <source>The supervisor password could not be stored in<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</source>
        <translation>Das Aufsichtspasswort konnte nicht gespeichert werden in<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
%2</translation>
    </message>
    <message>
        <source>The printer line spacing must be between %1 and %2; %3 would not fit a report on its page.<byte value="xd"/>
<byte value="xd"/>
The line spacing stays at %4.</source>
        <translation>Der Zeilenabstand für den Drucker muss zwischen %1 und %2 liegen; mit %3 passt ein Bericht nicht auf seine Seite.<byte value="xd"/>
<byte value="xd"/>
Der Zeilenabstand bleibt bei %4.</translation>
    </message>
    <message>
        <source>nothing</source>
        <translation>nichts</translation>
    </message>
    <message>
        <source>The minimum field entry &quot;%1&quot; is not a media type, &quot;=&quot; and a number of gauss, such as HDD=5000; Tape=3000.<byte value="xd"/>
<byte value="xd"/>
The setting stays as it was: %2</source>
        <translation>Der Mindestfeld-Eintrag „%1“ besteht nicht aus Datenträgertyp, „=“ und einer Gauß-Zahl, etwa HDD=5000; Tape=3000.<byte value="xd"/>
<byte value="xd"/>
Die Einstellung bleibt, wie sie war: %2</translation>
    </message>
    <message>
        <source>(no minimum)</source>
        <translation>(kein Mindestwert)</translation>
    </message>
    <message>
        <source>The phone number &quot;%1&quot; holds characters a phone number does not have.<byte value="xd"/>
<byte value="xd"/>
Please use digits, blanks and + - ( ) . / only. The setting stays as it was: %2</source>
        <translation>Die Telefonnummer „%1“ enthält Zeichen, die in einer Telefonnummer nicht vorkommen.<byte value="xd"/>
<byte value="xd"/>
Bitte verwenden Sie nur Ziffern, Leerzeichen und + - ( ) . /. Die Einstellung bleibt, wie sie war: %2</translation>
    </message>
    <message>
        <source>(none)</source>
        <translation>(keine)</translation>
    </message>
    <message>
        <source>There is no password store.</source>
        <translation>Es gibt keinen Passwortspeicher.</translation>
    </message>
    <message>
        <source>The password entered is incorrect.</source>
        <translation>Das eingegebene Passwort ist falsch.</translation>
    </message>
    <message>
        <source>The new password has been set.<byte value="xd"/>
<byte value="xd"/>
Please make a note of the new password.</source>
        <translation>Das neue Passwort ist gesetzt.<byte value="xd"/>
<byte value="xd"/>
Bitte notieren Sie sich das neue Passwort.</translation>
    </message>
    <message>
        <source>The password should be at least 6 characters.<byte value="xd"/>
<byte value="xd"/>
Please enter a password of 6 or more characters.</source>
        <translation>Das Passwort muss mindestens 6 Zeichen lang sein.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie ein Passwort mit 6 oder mehr Zeichen ein.</translation>
    </message>
    <message>
        <source>The two passwords typed are not the same.<byte value="xd"/>
<byte value="xd"/>
Please type the new password twice, the same each time.</source>
        <translation>Die beiden eingegebenen Passwörter stimmen nicht überein.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie das neue Passwort zweimal gleich ein.</translation>
    </message>
    <message>
        <source>The password is too long.<byte value="xd"/>
<byte value="xd"/>
Please enter a shorter password.</source>
        <translation>Das Passwort ist zu lang.<byte value="xd"/>
<byte value="xd"/>
Bitte geben Sie ein kürzeres Passwort ein.</translation>
    </message>
    <message>
        <source>The new password must differ from the installation&apos;s first password.<byte value="xd"/>
<byte value="xd"/>
Please choose a password of your own.</source>
        <translation>Das neue Passwort muss sich vom ersten Passwort dieser Einrichtung unterscheiden.<byte value="xd"/>
<byte value="xd"/>
Bitte wählen Sie ein eigenes Passwort.</translation>
    </message>
</context>
<context>
    <name>TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>Product Name</source>
        <translation>Produktname</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Company Name</source>
        <translation>Firmenname</translation>
    </message>
    <message>
        <source>Copyright</source>
        <translation>Copyright</translation>
    </message>
    <message>
        <source>Comments</source>
        <translation>Kommentare</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>TCentralDatabaseForm</name>
    <message>
        <source>&amp;Host</source>
        <translation>&amp;Rechner</translation>
    </message>
    <message>
        <source>&amp;Port</source>
        <translation>&amp;Port</translation>
    </message>
    <message>
        <source>&amp;Database name</source>
        <translation>&amp;Datenbankname</translation>
    </message>
    <message>
        <source>&amp;User name</source>
        <translation>&amp;Benutzername</translation>
    </message>
    <message>
        <source>Pass&amp;word</source>
        <translation>Pass&amp;wort</translation>
    </message>
    <message>
        <source>&amp;Station name</source>
        <translation>&amp;Stationsname</translation>
    </message>
    <message>
        <source>&amp;CA file</source>
        <translation>&amp;CA-Datei</translation>
    </message>
    <message>
        <source>Test Connection</source>
        <translation>Verbindung prüfen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Media S/N or media owner</source>
        <translation>Datenträger-Seriennr. oder Eigentümer</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Station</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Site</source>
        <translation>Standort</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Datensatz</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Media Owner</source>
        <translation>Datenträgereigentümer</translation>
    </message>
    <message>
        <source>Media SN</source>
        <translation>Datenträger-Seriennr.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>no password store</source>
        <translation>kein Passwortspeicher</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>One server, or the primary and its standby servers separated by commas: name, name:port or [IPv6 address]:port. A server without a port has the port below.</source>
        <translation>Ein Server, oder der Primärserver und seine Standby-Server durch Kommas getrennt: Name, Name:Port oder [IPv6-Adresse]:Port. Ein Server ohne Port hat den Port darunter.</translation>
    </message>
</context>
<context>
    <name>TCertificateSettingsForm</name>
    <message>
        <source>not recorded</source>
        <translation>nicht erfasst</translation>
    </message>
    <message>
        <source>Certificate Settings</source>
        <translation>Einstellungen der Nachweise</translation>
    </message>
    <message>
        <source>One person a line: Name | Title | Phone | Organization</source>
        <translation>Eine Person je Zeile: Name | Funktion | Telefon | Organisation</translation>
    </message>
    <message>
        <source>One a line: part number beginning | make, e.g. WD | Western Digital</source>
        <translation>Einer je Zeile: Anfang der Teilenummer | Hersteller, z. B. WD | Western Digital</translation>
    </message>
    <message>
        <source>e.g. HDD=10000; Tape=6000</source>
        <translation>z. B. HDD=10000; Tape=6000</translation>
    </message>
    <message>
        <source>e.g. Unit 4, Leeds</source>
        <translation>z. B. Halle 4, Leipzig</translation>
    </message>
    <message>
        <source>e.g. Unclassified</source>
        <translation>z. B. Offen</translation>
    </message>
    <message>
        <source>e.g. Recycling Facility</source>
        <translation>z. B. Recyclingbetrieb</translation>
    </message>
    <message>
        <source>The label logo, or a Windows bitmap (.bmp) of the site&apos;s own</source>
        <translation>Das Etikettenlogo oder eine eigene Windows-Bitmap (.bmp) des Standorts</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>As the locale has it (Letter or A4)</source>
        <translation>Nach Gebietsschema (Letter oder A4)</translation>
    </message>
    <message>
        <source>Letter</source>
        <translation>Letter</translation>
    </message>
    <message>
        <source>&amp;People (operators and supervisors):</source>
        <translation>&amp;Personen (Bediener und Aufsicht):</translation>
    </message>
    <message>
        <source>&amp;Location of the station:</source>
        <translation>&amp;Standort der Station:</translation>
    </message>
    <message>
        <source>&amp;Makes by part number:</source>
        <translation>&amp;Hersteller nach Teilenummer:</translation>
    </message>
    <message>
        <source>&amp;Asset tag is kept in:</source>
        <translation>&amp;Inventarnummer steht in:</translation>
    </message>
    <message>
        <source>Data &amp;backed up:</source>
        <translation>Daten &amp;gesichert:</translation>
    </message>
    <message>
        <source>Degausser&apos;s &amp;rated field (gauss):</source>
        <translation>&amp;Nennfeldstärke des Entmagnetisierers (Gauß):</translation>
    </message>
    <message>
        <source>Post-sanitization &amp;classification:</source>
        <translation>&amp;Einstufung nach der Bereinigung:</translation>
    </message>
    <message>
        <source>Media go next &amp;to:</source>
        <translation>&amp;Verbleib der Datenträger:</translation>
    </message>
    <message>
        <source>A&amp;ttestation the validator signs:</source>
        <translation>&amp;Bestätigungstext der Aufsicht:</translation>
    </message>
    <message>
        <source>L&amp;ogo:</source>
        <translation>L&amp;ogo:</translation>
    </message>
    <message>
        <source>Pape&amp;r:</source>
        <translation>Pap&amp;ier:</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>S&amp;peichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>The certificate settings were not saved:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
What you typed stays for correcting.</source>
        <translation>Die Einstellungen der Nachweise wurden nicht gespeichert:<byte value="xd"/>
<byte value="xd"/>
%1<byte value="xd"/>
<byte value="xd"/>
Das Eingegebene bleibt zum Berichtigen stehen.</translation>
    </message>
    <message>
        <source>The certificate settings could not be written to %1.<byte value="xd"/>
<byte value="xd"/>
What you typed stays; try again once the file can be written.</source>
        <translation>Die Einstellungen der Nachweise konnten nicht in %1 geschrieben werden.<byte value="xd"/>
<byte value="xd"/>
Das Eingegebene bleibt stehen; versuchen Sie es erneut, sobald die Datei geschrieben werden kann.</translation>
    </message>
    <message>
        <source>Choose the Logo</source>
        <translation>Logo wählen</translation>
    </message>
    <message>
        <source>Windows Bitmap (*.bmp)</source>
        <translation>Windows-Bitmap (*.bmp)</translation>
    </message>
</context>
<context>
    <name>TDatabaseForm</name>
    <message>
        <source>&lt;b&gt;Database Location&lt;/b&gt;</source>
        <translation>&lt;b&gt;Speicherort der Datenbank&lt;/b&gt;</translation>
    </message>
    <message>
        <source>The database is a comma separated variable file (CSV) named &apos;tolm_log.csv&apos;. It is usually stored in a folder on the local machine at this location:</source>
        <translation>Die Datenbank ist eine Datei mit kommagetrennten Werten (CSV) namens „tolm_log.csv“. Sie liegt üblicherweise in einem Ordner auf diesem Rechner:</translation>
    </message>
    <message>
        <source>&lt;b&gt;Where:&lt;/b&gt; USER_NAME is the name of the user that the application is installed on.</source>
        <translation>&lt;b&gt;Dabei ist&lt;/b&gt; USER_NAME der Name des Benutzers, für den das Programm eingerichtet ist.</translation>
    </message>
    <message>
        <source>To change the location, click the &apos;Move Database&apos; button below. First you will be asked to archive the current file. Then you will be asked for the new storage location.</source>
        <translation>Um den Ort zu ändern, klicken Sie unten auf „Datenbank verschieben“. Zuerst werden Sie gebeten, die aktuelle Datei zu archivieren, danach nach dem neuen Speicherort gefragt.</translation>
    </message>
    <message>
        <source>&lt;b&gt;NOTE: &lt;/b&gt;The new folder can be a network location, however the user must have access to this location (without using a username and/or password) and this location must always be accessible. If the application is started and this location is not available, then the user will &lt;b&gt;not&lt;/b&gt; be able to use the machine.</source>
        <translation>&lt;b&gt;HINWEIS: &lt;/b&gt;Der neue Ordner kann im Netzwerk liegen; der Benutzer muss darauf aber ohne Benutzername und/oder Passwort zugreifen können, und der Ort muss immer erreichbar sein. Ist er beim Programmstart nicht erreichbar, kann der Benutzer das Gerät &lt;b&gt;nicht&lt;/b&gt; verwenden.</translation>
    </message>
    <message>
        <source> Database</source>
        <translation> Datenbank</translation>
    </message>
    <message>
        <source>Current Database File Location</source>
        <translation>Aktueller Speicherort der Datenbankdatei</translation>
    </message>
    <message>
        <source>Archive Database</source>
        <translation>Datenbank archivieren</translation>
    </message>
    <message>
        <source>Move Database</source>
        <translation>Datenbank verschieben</translation>
    </message>
    <message>
        <source>Verify Records</source>
        <translation>Datensätze prüfen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TDestroyForm</name>
    <message>
        <source>Please wait whilst the<byte value="xd"/>
item is being destroyed.</source>
        <translation>Bitte warten, während der<byte value="xd"/>
Datenträger vernichtet wird.</translation>
    </message>
    <message>
        <source> Destroying.....</source>
        <translation> Vernichtung läuft .....</translation>
    </message>
    <message>
        <source>Destruction progress</source>
        <translation>Fortschritt der Vernichtung</translation>
    </message>
</context>
<context>
    <name>TFirstPasswordForm</name>
    <message>
        <source> New Supervisor Password</source>
        <translation> Neues Aufsichtspasswort</translation>
    </message>
    <message>
        <source>This is still the installation&apos;s first password, which anyone can read in its guide.
Choose a new supervisor password before the supervisor window opens.</source>
        <translation>Dies ist noch das erste Passwort dieser Einrichtung, das jeder in ihrer Anleitung lesen kann.
Wählen Sie ein neues Aufsichtspasswort, bevor sich das Aufsichtsfenster öffnet.</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>New password, once more</source>
        <translation>Neues Passwort, noch einmal</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TFormLabel</name>
    <message>
        <source> Label Printer Set Up</source>
        <translation> Einrichtung des Etikettendruckers</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Windows Printer Name (Note this must be a printer directly connected to this machine)</source>
        <translation>Druckername (Hinweis: Der Drucker muss direkt an diesen Rechner angeschlossen sein)</translation>
    </message>
    <message>
        <source>Windows Printer Name</source>
        <translation>Druckername</translation>
    </message>
    <message>
        <source>Select Printer</source>
        <translation>Drucker wählen</translation>
    </message>
    <message>
        <source>Print Test Label</source>
        <translation>Testetikett drucken</translation>
    </message>
    <message>
        <source>Top Margin</source>
        <translation>Oberer Rand</translation>
    </message>
    <message>
        <source>Logo Offset</source>
        <translation>Logo-Versatz</translation>
    </message>
    <message>
        <source>Note: The Top Margin and Logo Offset are in mm when printed on a QL-700 Printer</source>
        <translation>Hinweis: Oberer Rand und Logo-Versatz sind beim Druck auf einem QL-700 in mm angegeben</translation>
    </message>
    <message>
        <source>Label Printer Fields - Tick the box to cause the record to be printed on the label</source>
        <translation>Felder des Etikettendruckers - Ankreuzen, damit der Eintrag auf das Etikett gedruckt wird</translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation>Angezeigt</translation>
    </message>
    <message>
        <source>Record Proof</source>
        <translation>Datensatznachweis</translation>
    </message>
</context>
<context>
    <name>TMachineForm</name>
    <message>
        <source>Please wait whilst the<byte value="xd"/>
machine is being detected</source>
        <translation>Bitte warten, während das<byte value="xd"/>
Gerät gesucht wird</translation>
    </message>
    <message>
        <source>MachineInfo</source>
        <translation>Geräteinfo</translation>
    </message>
</context>
<context>
    <name>TPasswordForm</name>
    <message>
        <source> Supervisor Password</source>
        <translation> Aufsichtspasswort</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Enter</source>
        <translation>Anmelden</translation>
    </message>
</context>
<context>
    <name>TPrintForm</name>
    <message>
        <source> Print</source>
        <translation> Drucken</translation>
    </message>
</context>
<context>
    <name>TStationNameForm</name>
    <message>
        <source> Station Name</source>
        <translation> Stationsname</translation>
    </message>
    <message>
        <source>Every certificate names the station that made it.
Name this station as your customers should read it; it is asked only once.
The supervisor&apos;s Central Database window can change it later.</source>
        <translation>Jedes Zertifikat nennt die Station, die es erstellt hat.
Benennen Sie diese Station so, wie Ihre Kunden es lesen sollen; dies wird nur einmal gefragt.
Im Fenster „Zentrale Datenbank“ der Aufsicht lässt er sich später ändern.</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TSupervisorForm</name>
    <message>
        <source>Export &amp;Public Key…</source>
        <translation>Öffentlichen &amp;Schlüssel exportieren…</translation>
    </message>
    <message>
        <source>DISPLAYED and MANDATORY RECORDS - <byte value="xd"/>
Tick the box to cause the record to be Displayed and/or to be Mandatory</source>
        <translation>ANGEZEIGTE und PFLICHT-EINTRÄGE - <byte value="xd"/>
Ankreuzen, damit der Eintrag angezeigt wird und/oder Pflicht ist</translation>
    </message>
    <message>
        <source> TOLM Logger - Supervisor</source>
        <translation> TOLM Logger - Aufsicht</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Label Printer</source>
        <translation>&amp;Etikettendrucker</translation>
    </message>
    <message>
        <source>&amp;Database</source>
        <translation>&amp;Datenbank</translation>
    </message>
    <message>
        <source>&amp;Central Database</source>
        <translation>&amp;Zentrale Datenbank</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Displayed</source>
        <translation>Angezeigt</translation>
    </message>
    <message>
        <source>Mandatory</source>
        <translation>Pflicht</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>Passwort</translation>
    </message>
    <message>
        <source>Set Password</source>
        <translation>Passwort setzen</translation>
    </message>
    <message>
        <source>New password</source>
        <translation>Neues Passwort</translation>
    </message>
    <message>
        <source>New password, once more</source>
        <translation>Neues Passwort, noch einmal</translation>
    </message>
    <message>
        <source>once more</source>
        <translation>noch einmal</translation>
    </message>
    <message>
        <source>Printer Line Spacing</source>
        <translation>Zeilenabstand des Druckers</translation>
    </message>
    <message>
        <source>Set this between
70 and 100.</source>
        <translation>Zwischen 70 und 100
einstellen.</translation>
    </message>
    <message>
        <source>Flash media types besides SSD</source>
        <translation>Flash-Datenträgertypen außer SSD</translation>
    </message>
    <message>
        <source>e.g. USB Stick; SD Card</source>
        <translation>z. B. USB-Stick; SD-Karte</translation>
    </message>
    <message>
        <source>Refuse runs that only degauss flash media (unticked: warn and let the operator go on)</source>
        <translation>Reines Entmagnetisieren von Flash-Datenträgern ablehnen (nicht angekreuzt: warnen und den Bediener fortfahren lassen)</translation>
    </message>
    <message>
        <source>Minimum field (gauss) per media type</source>
        <translation>Mindestfeld (Gauß) je Datenträgertyp</translation>
    </message>
    <message>
        <source>e.g. HDD=5000; Tape=3000 (empty: no check)</source>
        <translation>z. B. HDD=5000; Tape=3000 (leer: keine Prüfung)</translation>
    </message>
    <message>
        <source>Ce&amp;rtificates</source>
        <translation>&amp;Nachweise</translation>
    </message>
    <message>
        <source>Degaussing and Flash Media</source>
        <translation>Entmagnetisieren und Flash-Datenträger</translation>
    </message>
    <message>
        <source>Magnetic media types besides HDD and Tape</source>
        <translation>Magnetische Datenträgertypen außer HDD und Band</translation>
    </message>
    <message>
        <source>e.g. Floppy Disk; ZIP Disk</source>
        <translation>z. B. Diskette; ZIP-Diskette</translation>
    </message>
</context>
<context>
    <name>VerifyReport</name>
    <message>
        <source>record %1</source>
        <translation>Datensatz %1</translation>
    </message>
    <message>
        <source>records %1 to %2</source>
        <translation>Datensätze %1 bis %2</translation>
    </message>
    <message>
        <source>The chain file %1 has gone, but this station kept a chain for this database and wrote %2 entries to it.</source>
        <translation>Die Kettendatei %1 ist verschwunden, obwohl diese Station für diese Datenbank eine Kette geführt und %2 Einträge hineingeschrieben hat.</translation>
    </message>
    <message>
        <source>The chain file %1 holds %2 entries, but this station wrote %3 entries to it.</source>
        <translation>Die Kettendatei %1 enthält %2 Einträge, diese Station hat aber %3 Einträge hineingeschrieben.</translation>
    </message>
    <message>
        <source>The chain file %1 is not the chain this station wrote: its first %2 entries are not the ones this station wrote.</source>
        <translation>Die Kettendatei %1 ist nicht die Kette, die diese Station geschrieben hat: Ihre ersten %2 Einträge sind nicht die dieser Station.</translation>
    </message>
    <message>
        <source>line %1 of the file: begins with &quot;R&quot; but is no archive header; the record list does not show it and the chain does not cover it</source>
        <translation>Zeile %1 der Datei: beginnt mit „R“, ist aber kein Archivkopf; die Datensatzliste zeigt sie nicht, und die Kette deckt sie nicht ab</translation>
    </message>
    <message>
        <source>: changed since it was stored</source>
        <translation>: seit dem Speichern verändert</translation>
    </message>
    <message>
        <source>: missing from the database</source>
        <translation>: fehlt in der Datenbank</translation>
    </message>
    <message>
        <source>: added; the chain has no such record</source>
        <translation>: hinzugefügt; die Kette kennt keinen solchen Datensatz</translation>
    </message>
    <message>
        <source>: out of order; the chain has this line as record %1</source>
        <translation>: an falscher Stelle; die Kette führt diese Zeile als Datensatz %1</translation>
    </message>
    <message>
        <source>: not in the chain file; the chain file is shorter than the database</source>
        <translation>: nicht in der Kettendatei; die Kettendatei ist kürzer als die Datenbank</translation>
    </message>
    <message>
        <source>: the chain file&apos;s entry was altered</source>
        <translation>: der Eintrag der Kettendatei wurde verändert</translation>
    </message>
    <message>
        <source>... and %1 more problems</source>
        <translation>... und %1 weitere Probleme</translation>
    </message>
    <message>
        <source>: chained late; its chain entry was lost in a crash and written at the next start</source>
        <translation>: nachträglich verkettet; sein Ketteneintrag ging bei einem Absturz verloren und wurde beim nächsten Start geschrieben</translation>
    </message>
    <message>
        <source>: chained late; their chain entries were lost in a crash and written at the next start</source>
        <translation>: nachträglich verkettet; ihre Ketteneinträge gingen bei einem Absturz verloren und wurden beim nächsten Start geschrieben</translation>
    </message>
    <message>
        <source>%1: %2 of %3 records do not match the chain; the first concerns record %4.</source>
        <translation>%1: %2 von %3 Datensätzen passen nicht zur Kette; der erste betrifft Datensatz %4.</translation>
    </message>
    <message>
        <source>%1: 1 line begins with &quot;R&quot; but is no archive header; the first is line %2.</source>
        <translation>%1: 1 Zeile beginnt mit „R“, ist aber kein Archivkopf; die erste ist Zeile %2.</translation>
    </message>
    <message>
        <source>%1: %2 lines begin with &quot;R&quot; but are no archive header; the first is line %3.</source>
        <translation>%1: %2 Zeilen beginnen mit „R“, sind aber kein Archivkopf; die erste ist Zeile %3.</translation>
    </message>
    <message>
        <source>%1: all %2 records match the chain.</source>
        <translation>%1: alle %2 Datensätze passen zur Kette.</translation>
    </message>
    <message>
        <source>; 1 of them was chained late, after a crash (the first is record %1).</source>
        <translation>; 1 davon wurde nach einem Absturz nachträglich verkettet (der erste ist Datensatz %1).</translation>
    </message>
    <message>
        <source>; %1 of them were chained late, after a crash (the first is record %2).</source>
        <translation>; %1 davon wurden nach einem Absturz nachträglich verkettet (der erste ist Datensatz %2).</translation>
    </message>
    <message>
        <source> Records 1 to %1 were already stored when this station started the chain; from record %2 on, each was chained as it was stored.</source>
        <translation> Die Datensätze 1 bis %1 waren schon gespeichert, als diese Station die Kette begann; ab Datensatz %2 wurde jeder beim Speichern verkettet.</translation>
    </message>
    <message>
        <source>There is no database file at %1.</source>
        <translation>Unter %1 gibt es keine Datenbankdatei.</translation>
    </message>
    <message>
        <source>The database cannot be read (%1): %2</source>
        <translation>Die Datenbank kann nicht gelesen werden (%1): %2</translation>
    </message>
    <message>
        <source>There is no chain file beside the database (%1).</source>
        <translation>Neben der Datenbank gibt es keine Kettendatei (%1).</translation>
    </message>
    <message>
        <source>The chain file cannot be read (%1).</source>
        <translation>Die Kettendatei kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The chain file is not a record chain (%1).</source>
        <translation>Die Kettendatei ist keine Datensatzkette (%1).</translation>
    </message>
    <message>
        <source>The chain file cannot be read (%1): %2</source>
        <translation>Die Kettendatei kann nicht gelesen werden (%1): %2</translation>
    </message>
    <message>
        <source>The database cannot be read (%1).</source>
        <translation>Die Datenbank kann nicht gelesen werden (%1).</translation>
    </message>
    <message>
        <source>The chain file is damaged at its entry for record %1 (%2).</source>
        <translation>Die Kettendatei ist bei ihrem Eintrag für Datensatz %1 beschädigt (%2).</translation>
    </message>
    <message>
        <source>: waiting for its chain entry, lost in a crash; the program writes it at its next start</source>
        <translation>: wartet auf seinen Ketteneintrag, der bei einem Absturz verloren ging; das Programm schreibt ihn beim nächsten Start</translation>
    </message>
    <message>
        <source>: waiting for their chain entries, lost in a crash; the program writes them at its next start</source>
        <translation>: warten auf ihre Ketteneinträge, die bei einem Absturz verloren gingen; das Programm schreibt sie beim nächsten Start</translation>
    </message>
    <message>
        <source>%1: all %2 chained records match the chain.</source>
        <translation>%1: alle %2 verketteten Datensätze passen zur Kette.</translation>
    </message>
    <message>
        <source> Record %1 waits for its chain entry after a crash.</source>
        <translation> Datensatz %1 wartet nach einem Absturz auf seinen Ketteneintrag.</translation>
    </message>
    <message>
        <source> Records %1 to %2 wait for their chain entries after a crash.</source>
        <translation> Die Datensätze %1 bis %2 warten nach einem Absturz auf ihre Ketteneinträge.</translation>
    </message>
</context>
<context>
    <name>app::TMainForm</name>
    <message>
        <source> TOLM Logger</source>
        <translation> TOLM Logger</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Supervisor</source>
        <translation>&amp;Aufsicht</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;Help File</source>
        <translation>&amp;Hilfedatei</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber</translation>
    </message>
    <message>
        <source>MEDIA MANAGEMENT INFORMATION REPORT</source>
        <translation>BERICHT ZUR DATENTRÄGERVERWALTUNG</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etikett</translation>
    </message>
    <message>
        <source>Processing Company</source>
        <translation>Ausführendes Unternehmen</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Click to clear Procesing Company Data</source>
        <translation>Klicken, um die Angaben zum ausführenden Unternehmen zu leeren</translation>
    </message>
    <message>
        <source>Media Owner</source>
        <translation>Datenträgereigentümer</translation>
    </message>
    <message>
        <source>Click to clear Media Owner Data</source>
        <translation>Klicken, um die Angaben zum Datenträgereigentümer zu leeren</translation>
    </message>
    <message>
        <source>Media Information</source>
        <translation>Datenträgerangaben</translation>
    </message>
    <message>
        <source>Degausser/Crusher Details</source>
        <translation>Angaben zum Entmagnetisierer/Vernichter</translation>
    </message>
    <message>
        <source>Find Machine</source>
        <translation>Gerät suchen</translation>
    </message>
    <message>
        <source>Click to locate the Deguasser or Crusher Machine</source>
        <translation>Klicken, um den Entmagnetisierer oder Vernichter zu suchen</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Betriebsart</translation>
    </message>
    <message>
        <source>Erase</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Crush</source>
        <translation>Vernichten</translation>
    </message>
    <message>
        <source>Erase &amp;&amp; Crush</source>
        <translation>Löschen &amp;&amp; Vernichten</translation>
    </message>
    <message>
        <source>DESTROY</source>
        <translation>VERNICHTEN</translation>
    </message>
    <message>
        <source>Reprint</source>
        <translation>Nachdruck</translation>
    </message>
    <message>
        <source>Test</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Disable</source>
        <translation>Abschalten</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Bericht</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Highlight record or records to be printed<byte value="xd"/>
and click to print</source>
        <translation>Zu druckende Datensätze markieren<byte value="xd"/>
und zum Drucken klicken</translation>
    </message>
    <message>
        <source>Resume</source>
        <translation>Fortsetzen</translation>
    </message>
    <message>
        <source>Clcik to resume after printing</source>
        <translation>Klicken, um nach dem Drucken fortzufahren</translation>
    </message>
    <message>
        <source>Certificate</source>
        <translation>Nachweis</translation>
    </message>
    <message>
        <source>Highlight record or records and click to make<byte value="xd"/>
one signed certificate of sanitization for them</source>
        <translation>Datensätze markieren und klicken, um einen<byte value="xd"/>
signierten Vernichtungsnachweis für sie zu erstellen</translation>
    </message>
    <message>
        <source>Media Processed</source>
        <translation>Bearbeitete Datenträger</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suche:</translation>
    </message>
    <message>
        <source>Destroy Time</source>
        <translation>Vernichtungsdauer</translation>
    </message>
    <message>
        <source>Enable</source>
        <translation>Einschalten</translation>
    </message>
    <message>
        <source>Mandatory: enter data here</source>
        <translation>Pflichtfeld: bitte ausfüllen</translation>
    </message>
    <message>
        <source> TOLM Logger - Debug Version: %1</source>
        <translation> TOLM Logger - Debug-Version: %1</translation>
    </message>
    <message>
        <source>Record number, media S/N or P/N, media owner or date</source>
        <translation>Datensatznummer, Datenträger-Seriennr. oder Teilenr., Eigentümer oder Datum</translation>
    </message>
</context>
</TS>
