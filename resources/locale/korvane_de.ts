<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BodyDecoder</name>
    <message>
        <location filename="../../src/download/bodydecoder.cpp" line="+36"/>
        <source>The update server sent the catalogue encoded as &quot;%1&quot;, which was not asked for</source>
        <translation>Der Update-Server hat den Katalog in der nicht angefragten Kodierung &quot;%1&quot; gesendet</translation>
    </message>
    <message>
        <location line="+9"/>
        <location line="+24"/>
        <source>The compressed catalogue could not be unpacked: %1</source>
        <translation>Der komprimierte Katalog konnte nicht entpackt werden: %1</translation>
    </message>
</context>
<context>
    <name>BrivexUpdate</name>
    <message>
        <location filename="../../src/catalogue/brivexupdate.cpp" line="+48"/>
        <source>The patch catalogue could not be read: %1</source>
        <translation>Der Patch-Katalog konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>Catalogue Error</source>
        <translation>Katalogfehler</translation>
    </message>
</context>
<context>
    <name>CurlDownload</name>
    <message>
        <location filename="../../src/download/curldownload.cpp" line="+79"/>
        <source>curl could not be started: %1</source>
        <translation>curl konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <location line="+59"/>
        <source>curl failed without an error message</source>
        <translation>curl schlug ohne Fehlermeldung fehl</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>curl stopped unexpectedly</source>
        <translation>curl wurde unerwartet beendet</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <location filename="../../src/gui/desktopnotifier.cpp" line="+122"/>
        <source>Updates Available</source>
        <translation>Updates verfügbar</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>%1 update(s) are available.</source>
        <translation>%1 Update(s) verfügbar.</translation>
    </message>
    <message>
        <location line="-1"/>
        <source>%1 update(s) are available (%2 security).</source>
        <translation>%1 Update(s) verfügbar, davon %2 Sicherheitsupdate(s).</translation>
    </message>
    <message>
        <location line="-41"/>
        <source>Review updates</source>
        <translation>Updates ansehen</translation>
    </message>
</context>
<context>
    <name>DownloadResult</name>
    <message>
        <location filename="../../src/download/downloadresult.cpp" line="+80"/>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>An error occurred: %1 (%2)</source>
        <translation>Ein Fehler ist aufgetreten: %1 (%2)</translation>
    </message>
    <message>
        <location line="+8"/>
        <location line="+5"/>
        <source>Network Timeout</source>
        <translation>Zeitüberschreitung im Netzwerk</translation>
    </message>
    <message>
        <location line="-4"/>
        <source>A network timeout occurred (%1).  Please make sure you are connected to the internet.</source>
        <translation>Zeitüberschreitung im Netzwerk (%1).  Bitte prüfen Sie die Verbindung zum Internet.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>A network timeout occurred (%1): %2.  Allow more time with -t.</source>
        <translation>Zeitüberschreitung im Netzwerk (%1): %2.  Erlauben Sie mit -t mehr Zeit.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The server answered %1 for %2</source>
        <translation>Der Server antwortete %1 für %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>The server sent an interim reply (%1) that the built-in client cannot pass over; curl can: run korvane with -r</source>
        <translation>Der Server sandte eine Zwischenantwort (%1), über die der eingebaute Client nicht hinwegkommt; curl kann das: korvane mit -r starten</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The proxy %1:%2 could not be found.</source>
        <translation>Der Proxy %1:%2 wurde nicht gefunden.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The proxy %1:%2 refused the connection.</source>
        <translation>Der Proxy %1:%2 hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>The catalogue address %1 has no scheme</source>
        <translation>Die Katalog-Adresse %1 hat kein Schema</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The catalogue address %1 has the scheme %2:, which cannot be fetched</source>
        <translation>Die Katalog-Adresse %1 hat das Schema %2:, das nicht geladen werden kann</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>; use http://, https:// or file://</source>
        <translation>; verwenden Sie http://, https:// oder file://</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>curl is not installed: install the curl package, or leave out -r to use the built-in client</source>
        <translation>curl ist nicht installiert: installieren Sie das Paket curl, oder lassen Sie -r weg, um den eingebauten Client zu verwenden</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The update server sent an empty patch catalogue.</source>
        <translation>Der Update-Server hat einen leeren Patch-Katalog gesendet.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The patch catalogue is larger than %1 MiB.</source>
        <translation>Der Patch-Katalog ist größer als %1 MiB.</translation>
    </message>
</context>
<context>
    <name>IconWindow</name>
    <message>
        <location filename="../../src/gui/iconwindow.cpp" line="+51"/>
        <source>update(s) are available.  Click here to review these updates.</source>
        <translation>Update(s) verfügbar.  Klicken Sie hier, um sie anzusehen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>No updates available.</source>
        <translation>Keine Updates verfügbar.</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>Check For Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>NotificationDialog</name>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="+37"/>
        <source>Security update</source>
        <translation>Sicherheitsupdate</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationdialog.ui" line="+132"/>
        <source>Connecting to Zedo update server...</source>
        <translation>Verbindung zum Zedo-Update-Server...</translation>
    </message>
    <message>
        <location line="+108"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Check for updates when you log on</source>
        <translation>Bei der Anmeldung nach Updates suchen</translation>
    </message>
    <message>
        <location line="+23"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="+2"/>
        <source>Products</source>
        <translation>Produkte</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Release Date</source>
        <translation>Erscheinungsdatum</translation>
    </message>
    <message>
        <location line="+35"/>
        <source>Product Information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Updates for %1 %2</source>
        <translation>Updates für %1 %2</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>no updates available</source>
        <translation>keine Updates verfügbar</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>Installed Patches</source>
        <translation>Installierte Patches</translation>
    </message>
</context>
<context>
    <name>NotificationPopup</name>
    <message>
        <location filename="../../src/gui/notificationpopup.ui" line="+20"/>
        <location line="+57"/>
        <source>Updates Available</source>
        <translation>Updates verfügbar</translation>
    </message>
    <message>
        <location line="+57"/>
        <location line="+18"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location line="+31"/>
        <source>Check for updates when you log on</source>
        <translation>Bei der Anmeldung nach Updates suchen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <location filename="../../src/app/switchtable.cpp" line="+21"/>
        <location line="+135"/>
        <source>Show usage, as -h does</source>
        <translation>Aufruf anzeigen, wie -h</translation>
    </message>
    <message>
        <location line="-134"/>
        <source>Tray mode: an icon, and a popup for updates</source>
        <translation>Infobereich: Symbol und Hinweis bei Updates</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Download the catalogue with curl</source>
        <translation>Den Katalog mit curl herunterladen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Catalogue URL (http://, https:// or file://)</source>
        <translation>Katalog-URL (http://, https:// oder file://)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>Download time limit, %1 to %2 (default 15, -r 30)</source>
        <translation>Zeitlimit des Downloads, %1 bis %2 (15, -r 30)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>a time limit in seconds, a whole number from %1 to %2</source>
        <translation>ein Zeitlimit in Sekunden, eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The time limit &quot;%1&quot; is not a whole number of seconds from %2 to %3.</source>
        <translation>Das Zeitlimit „%1“ ist keine ganze Zahl von Sekunden von %2 bis %3.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Report as JSON; exit 0 none, 100 updates, 1 failed</source>
        <translation>JSON-Bericht; Status 0 keine, 100 Updates, 1 Fehler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Monitoring plugin output; exit 0 OK to 3 UNKNOWN</source>
        <translation>Ausgabe als Monitoring-Plugin; Status 0 OK bis 3</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the JSON report to this file, not stdout</source>
        <translation>JSON-Bericht in diese Datei statt auf stdout</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Write the metrics for Prometheus to this file</source>
        <translation>Metriken für Prometheus in diese Datei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>the path of the metrics file</source>
        <translation>den Pfad der Metrikdatei</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Report from this stored file (-o), no check</source>
        <translation>Bericht aus dieser gespeicherten Datei (-o)</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Oldest stored report -f accepts (default 48)</source>
        <translation>Höchstalter des Berichts für -f (Standard 48)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>an age in hours, a whole number from %1 to %2</source>
        <translation>ein Alter in Stunden, eine ganze Zahl von %1 bis %2</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>The age &quot;%1&quot; is not a whole number of hours from %2 to %3.</source>
        <translation>Das Alter „%1“ ist keine ganze Zahl von Stunden von %2 bis %3.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Log level: 0 off, 1 normal, 2 verbose</source>
        <translation>Protokollstufe: 0 aus, 1 normal, 2 ausführlich</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Write the log to this file</source>
        <translation>Das Protokoll in diese Datei schreiben</translation>
    </message>
    <message>
        <location line="+51"/>
        <source>The path given to -%1 is empty.</source>
        <translation>Der bei -%1 angegebene Pfad ist leer.</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>Show the version</source>
        <translation>Version anzeigen</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="+112"/>
        <source>&quot;korvane -h&quot; lists the switches.</source>
        <translation>&quot;korvane -h&quot; zeigt die Schalter.</translation>
    </message>
    <message>
        <location filename="../../src/app/runoptions.cpp" line="+96"/>
        <source>The argument &quot;%1&quot; is not a switch of korvane.</source>
        <translation>Das Argument &quot;%1&quot; ist kein Schalter von korvane.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The switch %1 needs a value: %2.</source>
        <translation>Der Schalter %1 braucht einen Wert: %2.</translation>
    </message>
    <message>
        <location line="-12"/>
        <source>The option %1 needs a value.</source>
        <translation>Die Option %1 braucht einen Wert.</translation>
    </message>
    <message>
        <location filename="../../src/app/switchtable.cpp" line="-142"/>
        <source>a proxy URL, such as http://user:password@proxy.example.com:8080</source>
        <translation>eine Proxy-URL wie http://benutzer:passwort@proxy.example.com:8080</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>a catalogue URL (http://, https:// or file://)</source>
        <translation>eine Katalog-URL (http://, https:// oder file://)</translation>
    </message>
    <message>
        <location line="+25"/>
        <source>a log level: 0 (off), 1 (normal) or 2 (verbose)</source>
        <translation>eine Protokollstufe: 0 (aus), 1 (normal) oder 2 (ausführlich)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>the path of the log file</source>
        <translation>der Pfad der Protokolldatei</translation>
    </message>
    <message>
        <location line="-17"/>
        <location line="+4"/>
        <source>the path of the report file</source>
        <translation>der Pfad der Berichtsdatei</translation>
    </message>
    <message>
        <location filename="../../src/app/runoptions.cpp" line="-65"/>
        <source>The switches -c and -%1 cannot be used together.</source>
        <translation>Die Schalter -c und -%1 können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>The switch -o writes the JSON report; it cannot be used with -m or -c.</source>
        <translation>Der Schalter -o schreibt den JSON-Bericht; er geht nicht mit -m oder -c.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The switch -f reads a stored report; it cannot be used with -%1.</source>
        <translation>Der Schalter -f liest einen gespeicherten Bericht; er geht nicht mit -%1.</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>The switch -f needs -m, -c, -j or -x to say how to report.</source>
        <translation>Der Schalter -f braucht -m, -c, -j oder -x, die sagen, wie berichtet wird.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The switch -a is the age limit of -f; it cannot be used without it.</source>
        <translation>Der Schalter -a ist das Höchstalter für -f; er geht nicht ohne -f.</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="-56"/>
        <source>Standard output could not be written: %1.</source>
        <translation>Die Standardausgabe konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <location filename="../../src/core/logger.cpp" line="+117"/>
        <source>The log file %1 could not be written (%2); the run goes on without a log.</source>
        <translation>Die Protokolldatei %1 konnte nicht geschrieben werden (%2); der Lauf geht ohne Protokoll weiter.</translation>
    </message>
    <message>
        <location filename="../../src/app/modes.cpp" line="+71"/>
        <source>The report could not be written to %1: %2. The file there is left as it was.</source>
        <translation>Der Bericht konnte nicht nach %1 geschrieben werden: %2. Die Datei dort bleibt, wie sie war.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>the report of %1, from a check that began after this one, is left as it is.</source>
        <translation>der Bericht vom %1, von einer Prüfung, die nach dieser begann, bleibt unverändert.</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>the report of %1 is kept.</source>
        <translation>der Bericht vom %1 bleibt erhalten.</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>The %1 cannot be written to %2: %3. Nothing was checked.</source>
        <translation>%1 kann nicht nach %2 geschrieben werden: %3. Es wurde nichts geprüft.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The metrics could not be written to %1: %2.</source>
        <translation>Die Metriken konnten nicht nach %1 geschrieben werden: %2.</translation>
    </message>
    <message>
        <location line="+16"/>
        <source>The stored report is %1 hours and %2 minutes old (checked at %3); the limit is %4 hours.</source>
        <translation>Der gespeicherte Bericht ist %1 Stunden und %2 Minuten alt (geprüft am %3); die Grenze ist %4 Stunden.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>report</source>
        <translation>Der Bericht</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>metrics</source>
        <translation>Die Metrikdatei</translation>
    </message>
    <message>
        <location line="+75"/>
        <source>The stored report %1 cannot be read: %2.</source>
        <translation>Der gespeicherte Bericht %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>Report Error</source>
        <translation>Berichtsfehler</translation>
    </message>
    <message>
        <location line="+18"/>
        <source>the last check, at %1, failed: %2</source>
        <translation>die letzte Prüfung am %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <location line="-122"/>
        <source>The stored report says it was checked at %1, which is in the future.</source>
        <translation>Laut dem gespeicherten Bericht wurde am %1 geprüft, also in der Zukunft.</translation>
    </message>
    <message>
        <location filename="../../src/core/safefile.cpp" line="+30"/>
        <source>a folder</source>
        <translation>ein Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a FIFO</source>
        <translation>eine FIFO</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a socket</source>
        <translation>ein Socket</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a character device</source>
        <translation>ein zeichenorientiertes Gerät</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>a block device</source>
        <translation>ein blockorientiertes Gerät</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>not a regular file</source>
        <translation>keine reguläre Datei</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a loop of symbolic links</source>
        <translation>er ist eine Schleife symbolischer Links</translation>
    </message>
    <message>
        <location filename="../../src/app/reportfile.cpp" line="+124"/>
        <location filename="../../src/core/safefile.cpp" line="+2"/>
        <location line="+17"/>
        <source>it is %1, not a regular file</source>
        <translation>er ist %1, keine reguläre Datei</translation>
    </message>
    <message>
        <location line="-63"/>
        <source>it is a link to %1, not a report file</source>
        <translation>er ist ein Link auf %1, keine Berichtsdatei</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is %1, not a report file</source>
        <translation>er ist %1, keine Berichtsdatei</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>the folder %1 cannot be used: %2</source>
        <translation>der Ordner %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a folder</source>
        <translation>%1 ist kein Ordner</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>the folder %1 cannot be written: %2</source>
        <translation>in den Ordner %1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <location filename="../../src/core/safefile.cpp" line="+11"/>
        <source>the lock file %1 cannot be used: %2</source>
        <translation>die Sperrdatei %1 kann nicht verwendet werden: %2</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>it is a symbolic link</source>
        <translation>sie ist ein symbolischer Link</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the lock file %1 cannot be used: it is %2</source>
        <translation>die Sperrdatei %1 kann nicht verwendet werden: sie ist %2</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>the lock file %1 cannot be locked: %2</source>
        <translation>die Sperrdatei %1 kann nicht gesperrt werden: %2</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>another korvane has been writing it for %1 s (the lock file %2 is held)</source>
        <translation>ein anderes korvane schreibt ihn seit %1 s (die Sperrdatei %2 ist belegt)</translation>
    </message>
    <message>
        <location filename="../../src/app/reportfile.cpp" line="+50"/>
        <source>it is larger than %1 MiB</source>
        <translation>sie ist größer als %1 MiB</translation>
    </message>
    <message>
        <location filename="../../src/app/reportreader.cpp" line="+166"/>
        <location line="+54"/>
        <location line="+77"/>
        <source>it is not a JSON object</source>
        <translation>sie ist kein JSON-Objekt</translation>
    </message>
    <message>
        <location line="-167"/>
        <source>%1 is not a text</source>
        <translation>%1 ist kein Text</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a whole number</source>
        <translation>%1 ist keine ganze Zahl</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not true or false</source>
        <translation>%1 ist weder true noch false</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>%1 is not a list</source>
        <translation>%1 ist keine Liste</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>%1 is not an error</source>
        <translation>%1 ist kein Fehler</translation>
    </message>
    <message>
        <location line="+65"/>
        <source>%1 is given twice</source>
        <translation>%1 steht zweimal darin</translation>
    </message>
    <message>
        <location line="+36"/>
        <source>(a UTC time such as 2026-12-07T06:00:00Z)</source>
        <translation>(eine UTC-Zeit wie 2026-12-07T06:00:00Z)</translation>
    </message>
    <message>
        <location line="+28"/>
        <source>it holds more than korvane keeps of a report (%1 MiB)</source>
        <translation>er enthält mehr, als korvane von einem Bericht behält (%1 MiB)</translation>
    </message>
    <message>
        <location line="+29"/>
        <source>an entry of &quot;appliesTo&quot; is not a text</source>
        <translation>ein Eintrag von &quot;appliesTo&quot; ist kein Text</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>an entry of %1 is not an object</source>
        <translation>ein Eintrag von %1 ist kein Objekt</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>it is not a report of korvane</source>
        <translation>sie ist kein Bericht von korvane</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>%1 is missing</source>
        <translation>%1 fehlt</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>it lists more than %1 installed products</source>
        <translation>er nennt mehr als %1 installierte Produkte</translation>
    </message>
    <message>
        <location line="+156"/>
        <source>it holds a text longer than %1 MiB</source>
        <translation>er enthält einen Text, der länger als %1 MiB ist</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>it is not a JSON document (%1)</source>
        <translation>sie ist kein JSON-Dokument (%1)</translation>
    </message>
    <message>
        <location line="-57"/>
        <source>it has the layout %1, which this version of korvane (layout 1) cannot read</source>
        <translation>sie hat das Format %1, das diese Version von korvane (Format 1) nicht lesen kann</translation>
    </message>
    <message>
        <location line="+50"/>
        <source>it is empty</source>
        <translation>er ist leer</translation>
    </message>
    <message>
        <location line="-162"/>
        <source>it does not say when the check ran (written by korvane -j rather than -o?), so its age is unknown</source>
        <translation>sie sagt nicht, wann geprüft wurde (mit korvane -j statt -o geschrieben?), ihr Alter ist unbekannt</translation>
    </message>
    <message>
        <location filename="../../src/products/brivexconfig.cpp" line="+120"/>
        <source>The home directory %1 cannot be read.</source>
        <translation>Das Home-Verzeichnis %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="+37"/>
        <source> Installed products:</source>
        <translation> Installierte Produkte:</translation>
    </message>
    <message>
        <location line="+7"/>
        <source> The following updates are available:</source>
        <translation> Folgende Updates sind verfügbar:</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  Updates for %1 %2</source>
        <translation>  Updates für %1 %2</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>no updates available</source>
        <translation>keine Updates verfügbar</translation>
    </message>
    <message>
        <location line="+10"/>
        <source>  Installed Patches
</source>
        <translation>  Installierte Patches
</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="../../src/app/presentation.cpp" line="+36"/>
        <source>The check of the stored report found no installed products.</source>
        <translation>Die Prüfung des gespeicherten Berichts hat keine installierten Produkte gefunden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The check of the stored report, run as the user %1, found no installed products.</source>
        <translation>Die Prüfung des gespeicherten Berichts, ausgeführt als Benutzer %1, hat keine installierten Produkte gefunden.</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>No installed products were found for the user %1. Run korvane as the user who installed them, or read the report their check stores with -f.</source>
        <translation>Für den Benutzer %1 wurden keine installierten Produkte gefunden. Starten Sie korvane als der Benutzer, der sie installiert hat, oder lesen Sie mit -f den Bericht, den dessen Prüfung speichert.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>No Products</source>
        <translation>Keine Produkte</translation>
    </message>
    <message>
        <location filename="../../src/app/pluginreport.cpp" line="+61"/>
        <source>No installed products were found for this user.</source>
        <translation>Für diesen Benutzer wurden keine installierten Produkte gefunden.</translation>
    </message>
    <message>
        <location filename="../../src/app/presentation.cpp" line="+35"/>
        <source>No updates available.</source>
        <translation>Keine Updates verfügbar.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="+16"/>
        <source>The switch -p needs a proxy URL, such as http://user:password@proxy.example.com:8080.</source>
        <translation>Der Schalter -p braucht eine Proxy-URL, etwa http://benutzer:passwort@proxy.example.com:8080.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The proxy URL &quot;%1&quot; names no proxy host.</source>
        <translation>Die Proxy-URL &quot;%1&quot; nennt keinen Proxy-Host.</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>The proxy port &quot;%1&quot; is not a number from 1 to 65535.</source>
        <translation>Der Proxy-Port &quot;%1&quot; ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <location line="+12"/>
        <source>The proxy is used as a plain HTTP proxy; the scheme &quot;%1&quot; is ignored.</source>
        <translation>Der Proxy wird als einfacher HTTP-Proxy verwendet; das Schema &quot;%1&quot; wird ignoriert.</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <location line="+9"/>
        <source>The proxy setting is enabled and saved.</source>
        <translation>Die Proxy-Einstellung ist aktiviert und gespeichert.</translation>
    </message>
    <message>
        <location line="+13"/>
        <source>The proxy setting is disabled.</source>
        <translation>Die Proxy-Einstellung ist deaktiviert.</translation>
    </message>
    <message>
        <location line="+8"/>
        <source>Proxy settings:</source>
        <translation>Proxy-Einstellungen:</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Use proxy server: </source>
        <translation>  Proxy-Server verwenden: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  Proxy host: </source>
        <translation>  Proxy-Host: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Proxy port: </source>
        <translation>  Proxy-Port: </translation>
    </message>
    <message>
        <location line="+2"/>
        <source>  Proxy username: </source>
        <translation>  Proxy-Benutzer: </translation>
    </message>
    <message>
        <location line="+1"/>
        <source>  Proxy password: </source>
        <translation>  Proxy-Passwort: </translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="+182"/>
        <source>The log level %1 is not one of 0 (off), 1 (normal) or 2 (verbose); it is taken as 1.</source>
        <translation>Die Protokollstufe %1 ist weder 0 (aus) noch 1 (normal) noch 2 (ausführlich); sie wird als 1 genommen.</translation>
    </message>
    <message>
        <location filename="../../src/app/switchtable.cpp" line="+9"/>
        <source>The log level &quot;%1&quot; is not a number; use 0 (off), 1 (normal) or 2 (verbose).</source>
        <translation>Die Protokollstufe &quot;%1&quot; ist keine Zahl; möglich sind 0 (aus), 1 (normal) oder 2 (ausführlich).</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="-144"/>
        <source>Invalid Argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <location filename="../../src/app/switchtable.cpp" line="-41"/>
        <source>Show usage</source>
        <translation>Aufruf anzeigen</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>http://&lt;user&gt;:&lt;pass&gt;@proxy.example.com:&lt;port&gt;</source>
        <translation>http://&lt;benutzer&gt;:&lt;passwort&gt;@proxy.example.com:&lt;port&gt;</translation>
    </message>
    <message>
        <location line="+4"/>
        <source>Remove proxy settings</source>
        <translation>Proxy-Einstellungen entfernen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Show proxy settings</source>
        <translation>Proxy-Einstellungen anzeigen</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Run in console mode</source>
        <translation>Im Konsolenmodus ausführen</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="+100"/>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Your computer appears to be offline.  Please check your Internet connection and try again.</source>
        <translation>Ihr Computer scheint offline zu sein.  Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="+162"/>
        <location line="+31"/>
        <location line="+56"/>
        <location line="+9"/>
        <source>Settings Error</source>
        <translation>Fehler in den Einstellungen</translation>
    </message>
    <message>
        <location line="-8"/>
        <source>The settings could not be read from %1. The default settings are used for this run.</source>
        <translation>Die Einstellungen konnten nicht aus %1 gelesen werden. Für diesen Lauf gelten die Standardeinstellungen.</translation>
    </message>
    <message>
        <location line="-56"/>
        <source>The stored proxy password in %1 is damaged and was ignored. Please enter the proxy settings again.</source>
        <translation>Das gespeicherte Proxy-Passwort in %1 ist beschädigt und wurde ignoriert. Bitte geben Sie die Proxy-Einstellungen erneut ein.</translation>
    </message>
    <message>
        <location line="-31"/>
        <source>The site-wide settings in %1 could not be read and are ignored for this run: it must be a regular file that every user of korvane can read.</source>
        <translation>Die systemweiten Einstellungen in %1 konnten nicht gelesen werden und werden für diesen Lauf nicht beachtet: Es muss eine reguläre Datei sein, die jeder Benutzer von korvane lesen kann.</translation>
    </message>
    <message>
        <location line="+96"/>
        <source>The settings could not be written to %1.</source>
        <translation>Die Einstellungen konnten nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>No Error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error reading system configuration</source>
        <translation>Fehler beim Lesen der Systemkonfiguration</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error writing settings.</source>
        <translation>Fehler beim Schreiben der Einstellungen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Network connection error.</source>
        <translation>Fehler der Netzwerkverbindung.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A server authentication error occurred.</source>
        <translation>Bei der Anmeldung am Server ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The patch catalogue could not be read.</source>
        <translation>Der Patch-Katalog konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/logger.cpp" line="-88"/>
        <source>The log file %1 belongs to the user %2, so this run cannot write it; give a log file of your own with -l PATH.</source>
        <translation>Die Protokolldatei %1 gehört dem Benutzer %2 und kann daher nicht geschrieben werden; geben Sie mit -l PFAD eine eigene Protokolldatei an.</translation>
    </message>
    <message>
        <location line="+54"/>
        <source>Error opening log file for writing</source>
        <translation>Fehler beim Öffnen der Protokolldatei zum Schreiben</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location line="-7"/>
        <location line="+9"/>
        <location filename="../../src/gui/autostart.cpp" line="+125"/>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="+60"/>
        <source>No error occurred.</source>
        <translation>Es ist kein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An error occurred when reading from the file.</source>
        <translation>Beim Lesen der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An error occurred when writing to the file.</source>
        <translation>Beim Schreiben der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A fatal error occurred.</source>
        <translation>Ein schwerer Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Resource error.</source>
        <translation>Ressourcenfehler.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The operation was aborted.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>A timeout occurred.</source>
        <translation>Eine Zeitüberschreitung ist aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>An unspecified error occurred.</source>
        <translation>Ein unbestimmter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be removed.</source>
        <translation>Die Datei konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be renamed.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The position in the file could not be changed.</source>
        <translation>Die Position in der Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be resized.</source>
        <translation>Die Größe der Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be accessed.</source>
        <translation>Auf die Datei konnte nicht zugegriffen werden.</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>The file could not be copied.</source>
        <translation>Die Datei konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <location filename="../../src/products/brivexconfig.cpp" line="-7"/>
        <source>HOME environment variable is not set.</source>
        <translation>Die Umgebungsvariable HOME ist nicht gesetzt.</translation>
    </message>
    <message>
        <location filename="../../src/app/pluginreport.cpp" line="-37"/>
        <source>1 installed product</source>
        <translation>1 installiertes Produkt</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 installed products</source>
        <translation>%1 installierte Produkte</translation>
    </message>
    <message>
        <location line="+38"/>
        <source>no updates for %1</source>
        <translation>keine Updates für %1</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>1 update (%1 security)</source>
        <translation>1 Update (%1 Sicherheit)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 updates (%2 security)</source>
        <translation>%1 Updates (%2 Sicherheit)</translation>
    </message>
    <message>
        <location line="+3"/>
        <source>1 update (%1 security, %2 new)</source>
        <translation>1 Update (%1 Sicherheit, %2 neu)</translation>
    </message>
    <message>
        <location line="+1"/>
        <source>%1 updates (%2 security, %3 new)</source>
        <translation>%1 Updates (%2 Sicherheit, %3 neu)</translation>
    </message>
    <message>
        <location line="+5"/>
        <source>%1 for %2</source>
        <translation>%1 für %2</translation>
    </message>
    <message>
        <location filename="../../src/app/runoptions.cpp" line="-21"/>
        <source>The switches -j and -m cannot be used together.</source>
        <translation>Die Schalter -j und -m können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/autostart.cpp" line="-27"/>
        <location line="+7"/>
        <source>Error Creating Directory</source>
        <translation>Fehler beim Anlegen des Ordners</translation>
    </message>
    <message>
        <location line="-6"/>
        <source>The login autostart entry was not written: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation>Der Autostart-Eintrag für die Anmeldung wurde nicht geschrieben: weder XDG_CONFIG_HOME noch HOME nennt einen absoluten Ordner.</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Failed to create autostart folder</source>
        <translation>Der Autostart-Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>An error occured while creating startup script</source>
        <translation>Beim Anlegen des Autostart-Eintrags ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <location line="+2"/>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="+14"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Proxy Settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message>
        <location line="+6"/>
        <source>Connect through a Proxy Server</source>
        <translation>Über einen Proxy-Server verbinden</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Proxy Configuration</source>
        <translation>Proxy-Konfiguration</translation>
    </message>
    <message>
        <location line="+14"/>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location line="+24"/>
        <source>Username:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <location line="+20"/>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <location line="+42"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location line="+7"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.cpp" line="+55"/>
        <source>Missing Fields</source>
        <translation>Fehlende Angaben</translation>
    </message>
    <message>
        <location line="+0"/>
        <source>You need to specify a proxy host and port.</source>
        <translation>Bitte geben Sie einen Proxy-Host und einen Port an.</translation>
    </message>
</context>
<context>
    <name>UpdateRequest</name>
    <message>
        <location filename="../../src/download/updaterequest.cpp" line="+110"/>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine normale Datei</translation>
    </message>
    <message>
        <location line="+44"/>
        <source>The update server answered 304 Not Modified to a request for the whole catalogue.</source>
        <translation>Der Update-Server hat eine Anfrage nach dem ganzen Katalog mit 304 Not Modified beantwortet.</translation>
    </message>
    <message>
        <location line="+196"/>
        <source>The connection ended after %1 of %2 bytes.</source>
        <translation>Die Verbindung endete nach %1 von %2 Bytes.</translation>
    </message>
    <message>
        <location line="+17"/>
        <source>Read error reading from %1: %2</source>
        <translation>Lesefehler beim Lesen von %1: %2</translation>
    </message>
    <message>
        <location filename="../../src/download/redirecttarget.cpp" line="+23"/>
        <location line="+14"/>
        <source>The update server sent a redirect without a valid target address.</source>
        <translation>Der Update-Server hat ohne gültige Zieladresse umgeleitet.</translation>
    </message>
    <message>
        <location line="-7"/>
        <source>The update server redirected to %1, which is not an http or https address.</source>
        <translation>Der Update-Server hat nach %1 umgeleitet, das keine http- oder https-Adresse ist.</translation>
    </message>
    <message>
        <location filename="../../src/download/updaterequest.cpp" line="-47"/>
        <source>The update server redirected the request more than once.</source>
        <translation>Der Update-Server hat die Anfrage mehr als einmal umgeleitet.</translation>
    </message>
</context>
</TS>
