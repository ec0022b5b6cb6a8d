<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BrivexUpdate</name>
    <message>
        <location filename="../../src/catalogue/brivexupdate.cpp" line="28"/>
        <source>The patch catalogue could not be read: %1</source>
        <translation>Der Patch-Katalog konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/brivexupdate.cpp" line="27"/>
        <source>Catalogue Error</source>
        <translation>Katalogfehler</translation>
    </message>
</context>
<context>
    <name>IconWindow</name>
    <message>
        <location filename="../../src/gui/iconwindow.cpp" line="52"/>
        <source>update(s) are available.  Click here to review these updates.</source>
        <translation>Update(s) verfügbar.  Klicken Sie hier, um sie anzusehen.</translation>
    </message>
    <message>
        <location filename="../../src/gui/iconwindow.cpp" line="54"/>
        <source>No updates available.</source>
        <translation>Keine Updates verfügbar.</translation>
    </message>
    <message>
        <location filename="../../src/gui/iconwindow.cpp" line="103"/>
        <source>Check For Updates</source>
        <translation>Nach Updates suchen</translation>
    </message>
    <message>
        <location filename="../../src/gui/iconwindow.cpp" line="105"/>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>NotificationDialog</name>
    <message>
        <source>Security update</source>
        <translation>Sicherheitsupdate</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationdialog.ui" line="132"/>
        <source>Connecting to Zedo update server...</source>
        <translation>Verbindung zum Zedo-Update-Server...</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationdialog.ui" line="240"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationdialog.ui" line="271"/>
        <source>Check for updates when you log on</source>
        <translation>Bei der Anmeldung nach Updates suchen</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationdialog.ui" line="294"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="28"/>
        <source>Products</source>
        <translation>Produkte</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="30"/>
        <source>Release Date</source>
        <translation>Erscheinungsdatum</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="50"/>
        <source>Product Information</source>
        <translation>Produktinformationen</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="64"/>
        <source>Updates for %1 %2</source>
        <translation>Updates für %1 %2</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="77"/>
        <source>no updates available</source>
        <translation>keine Updates verfügbar</translation>
    </message>
    <message>
        <location filename="../../src/gui/reporthtml.cpp" line="86"/>
        <source>Installed Patches</source>
        <translation>Installierte Patches</translation>
    </message>
</context>
<context>
    <name>NotificationPopup</name>
    <message>
        <location filename="../../src/gui/notificationpopup.ui" line="20"/>
        <location filename="../../src/gui/notificationpopup.ui" line="77"/>
        <source>Updates Available</source>
        <translation>Updates verfügbar</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationpopup.ui" line="134"/>
        <location filename="../../src/gui/notificationpopup.ui" line="152"/>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <location filename="../../src/gui/notificationpopup.ui" line="180"/>
        <source>Check for updates when you log on</source>
        <translation>Bei der Anmeldung nach Updates suchen</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>&quot;%1&quot; is not a text</source>
        <translation>&quot;%1&quot; ist kein Text</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a list</source>
        <translation>&quot;%1&quot; ist keine Liste</translation>
    </message>
    <message>
        <source>an entry of &quot;%1&quot; is not an object</source>
        <translation>ein Eintrag von &quot;%1&quot; ist kein Objekt</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a UTC time</source>
        <translation>&quot;%1&quot; ist keine UTC-Zeit</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an error</source>
        <translation>&quot;%1&quot; ist kein Fehler</translation>
    </message>
    <message>
        <source>Show usage, as -h does</source>
        <translation>Aufruf anzeigen, wie -h</translation>
    </message>
    <message>
        <source>Tray mode: an icon, and a popup for updates</source>
        <translation>Infobereich: Symbol und Hinweis bei Updates</translation>
    </message>
    <message>
        <source>Download the catalogue with curl</source>
        <translation>Den Katalog mit curl herunterladen</translation>
    </message>
    <message>
        <source>Catalogue URL (http://, https:// or file://)</source>
        <translation>Katalog-URL (http://, https:// oder file://)</translation>
    </message>
    <message>
        <source>Download time limit, 1 to 600 (default 15, -r 30)</source>
        <translation>Zeitlimit des Downloads, 1 bis 600 (15, -r 30)</translation>
    </message>
    <message>
        <source>Report as JSON; exit 0 none, 100 updates, 1 failed</source>
        <translation>JSON-Bericht; Status 0 keine, 100 Updates, 1 Fehler</translation>
    </message>
    <message>
        <source>Monitoring plugin output; exit 0 OK to 3 UNKNOWN</source>
        <translation>Ausgabe als Monitoring-Plugin; Status 0 OK bis 3</translation>
    </message>
    <message>
        <source>Write the JSON report to this file, not stdout</source>
        <translation>JSON-Bericht in diese Datei statt auf stdout</translation>
    </message>
    <message>
        <source>Report from this stored file (-o), no check</source>
        <translation>Bericht aus dieser gespeicherten Datei (-o)</translation>
    </message>
    <message>
        <source>Oldest stored report -f accepts (default 48)</source>
        <translation>Höchstalter des Berichts für -f (Standard 48)</translation>
    </message>
    <message>
        <source>Log level: 0 off, 1 normal, 2 verbose</source>
        <translation>Protokollstufe: 0 aus, 1 normal, 2 ausführlich</translation>
    </message>
    <message>
        <source>Write the log to this file</source>
        <translation>Das Protokoll in diese Datei schreiben</translation>
    </message>
    <message>
        <source>Show the version</source>
        <translation>Version anzeigen</translation>
    </message>
    <message>
        <source>&quot;korvane -h&quot; lists the switches.</source>
        <translation>&quot;korvane -h&quot; zeigt die Schalter.</translation>
    </message>
    <message>
        <source>The argument &quot;%1&quot; is not a switch of korvane.</source>
        <translation>Das Argument &quot;%1&quot; ist kein Schalter von korvane.</translation>
    </message>
    <message>
        <source>The switch %1 needs a value: %2.</source>
        <translation>Der Schalter %1 braucht einen Wert: %2.</translation>
    </message>
    <message>
        <source>The option %1 needs a value.</source>
        <translation>Die Option %1 braucht einen Wert.</translation>
    </message>
    <message>
        <source>a proxy URL, such as http://user:password@proxy.example.com:8080</source>
        <translation>eine Proxy-URL wie http://benutzer:passwort@proxy.example.com:8080</translation>
    </message>
    <message>
        <source>a catalogue URL (http://, https:// or file://)</source>
        <translation>eine Katalog-URL (http://, https:// oder file://)</translation>
    </message>
    <message>
        <source>a time limit in seconds, a whole number from 1 to 600</source>
        <translation>ein Zeitlimit in Sekunden, eine ganze Zahl von 1 bis 600</translation>
    </message>
    <message>
        <source>a log level: 0 (off), 1 (normal) or 2 (verbose)</source>
        <translation>eine Protokollstufe: 0 (aus), 1 (normal) oder 2 (ausführlich)</translation>
    </message>
    <message>
        <source>the path of the log file</source>
        <translation>der Pfad der Protokolldatei</translation>
    </message>
    <message>
        <source>the path of the report file</source>
        <translation>der Pfad der Berichtsdatei</translation>
    </message>
    <message>
        <source>an age in hours, a whole number from 1 to 8760</source>
        <translation>ein Alter in Stunden, eine ganze Zahl von 1 bis 8760</translation>
    </message>
    <message>
        <source>The age &quot;%1&quot; is not a whole number of hours from 1 to 8760.</source>
        <translation>Das Alter &quot;%1&quot; ist keine ganze Zahl von Stunden von 1 bis 8760.</translation>
    </message>
    <message>
        <source>The switch -o writes the JSON report; it cannot be used with -m or -c.</source>
        <translation>Der Schalter -o schreibt den JSON-Bericht; er geht nicht mit -m oder -c.</translation>
    </message>
    <message>
        <source>The switch -f reads a stored report; it cannot be used with -%1.</source>
        <translation>Der Schalter -f liest einen gespeicherten Bericht; er geht nicht mit -%1.</translation>
    </message>
    <message>
        <source>The switch -f needs -m, -c or -j to say how to report.</source>
        <translation>Der Schalter -f braucht -m, -c oder -j für die Art des Berichts.</translation>
    </message>
    <message>
        <source>The switch -a is the age limit of -f; it cannot be used without it.</source>
        <translation>Der Schalter -a ist das Höchstalter für -f; er geht nicht ohne -f.</translation>
    </message>
    <message>
        <source>Standard output could not be written: %1.</source>
        <translation>Die Standardausgabe konnte nicht geschrieben werden: %1.</translation>
    </message>
    <message>
        <source>The log file %1 could not be written (%2); the run goes on without a log.</source>
        <translation>Die Protokolldatei %1 konnte nicht geschrieben werden (%2); der Lauf geht ohne Protokoll weiter.</translation>
    </message>
    <message>
        <source>The report could not be written to %1: %2. The file there is left as it was.</source>
        <translation>Der Bericht konnte nicht nach %1 geschrieben werden: %2. Die Datei dort bleibt, wie sie war.</translation>
    </message>
    <message>
        <source>the report of %1 is kept.</source>
        <translation>der Bericht vom %1 bleibt erhalten.</translation>
    </message>
    <message>
        <source>The stored report %1 cannot be read: %2.</source>
        <translation>Der gespeicherte Bericht %1 kann nicht gelesen werden: %2.</translation>
    </message>
    <message>
        <source>Report Error</source>
        <translation>Berichtsfehler</translation>
    </message>
    <message>
        <source>the last check, at %1, failed: %2</source>
        <translation>die letzte Prüfung am %1 ist fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>The stored report says it was checked at %1, which is in the future.</source>
        <translation>Laut dem gespeicherten Bericht wurde am %1 geprüft, also in der Zukunft.</translation>
    </message>
    <message>
        <source>The stored report is %1 hours old (checked at %2); the limit is %3 hours.</source>
        <translation>Der gespeicherte Bericht ist %1 Stunden alt (geprüft am %2); die Grenze ist %3 Stunden.</translation>
    </message>
    <message>
        <source>it does not exist</source>
        <translation>sie existiert nicht</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>sie ist keine normale Datei</translation>
    </message>
    <message>
        <source>it is larger than %1 MiB</source>
        <translation>sie ist größer als %1 MiB</translation>
    </message>
    <message>
        <source>it is not a JSON document (%1 at offset %2)</source>
        <translation>sie ist kein JSON-Dokument (%1 bei Position %2)</translation>
    </message>
    <message>
        <source>it is not a JSON object</source>
        <translation>sie ist kein JSON-Objekt</translation>
    </message>
    <message>
        <source>it is not a report of korvane</source>
        <translation>sie ist kein Bericht von korvane</translation>
    </message>
    <message>
        <source>it has the layout %1, which this version of korvane (layout 1) cannot read</source>
        <translation>sie hat das Format %1, das diese Version von korvane (Format 1) nicht lesen kann</translation>
    </message>
    <message>
        <source>it does not say when the check ran (written by korvane -j rather than -o?), so its age is unknown</source>
        <translation>sie sagt nicht, wann geprüft wurde (mit korvane -j statt -o geschrieben?), ihr Alter ist unbekannt</translation>
    </message>
    <message>
        <source>The home directory %1 cannot be read.</source>
        <translation>Das Home-Verzeichnis %1 kann nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="19"/>
        <source> Installed products:</source>
        <translation> Installierte Produkte:</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="25"/>
        <source> The following updates are available:</source>
        <translation> Folgende Updates sind verfügbar:</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="27"/>
        <source>  Updates for %1 %2</source>
        <translation>  Updates für %1 %2</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="38"/>
        <source>no updates available</source>
        <translation>keine Updates verfügbar</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="48"/>
        <source>  Installed Patches
</source>
        <translation>  Installierte Patches
</translation>
    </message>
    <message>
        <location filename="../../src/app/consolereport.cpp" line="52"/>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <location filename="../../src/app/modes.cpp" line="45"/>
        <source>No Products</source>
        <translation>Keine Produkte</translation>
    </message>
    <message>
        <location filename="../../src/app/modes.cpp" line="46"/>
        <source>No installed products were found for this user.</source>
        <translation>Für diesen Benutzer wurden keine installierten Produkte gefunden.</translation>
    </message>
    <message>
        <location filename="../../src/app/modes.cpp" line="51"/>
        <source>No updates available.</source>
        <translation>Keine Updates verfügbar.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="16"/>
        <source>The switch -p needs a proxy URL, such as http://user:password@proxy.example.com:8080.</source>
        <translation>Der Schalter -p braucht eine Proxy-URL, etwa http://benutzer:passwort@proxy.example.com:8080.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="21"/>
        <source>The proxy URL &quot;%1&quot; names no proxy host.</source>
        <translation>Die Proxy-URL &quot;%1&quot; nennt keinen Proxy-Host.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="26"/>
        <source>The proxy port &quot;%1&quot; is not a number from 1 to 65535.</source>
        <translation>Der Proxy-Port &quot;%1&quot; ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="38"/>
        <source>The proxy is used as a plain HTTP proxy; the scheme &quot;%1&quot; is ignored.</source>
        <translation>Der Proxy wird als einfacher HTTP-Proxy verwendet; das Schema &quot;%1&quot; wird ignoriert.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="49"/>
        <source>Proxy Error</source>
        <translation>Proxy-Fehler</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="50"/>
        <source>The proxy settings were not changed.</source>
        <translation>Die Proxy-Einstellungen wurden nicht geändert.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="60"/>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="66"/>
        <source>The proxy setting is enabled and saved.</source>
        <translation>Die Proxy-Einstellung ist aktiviert und gespeichert.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="77"/>
        <source>The proxy setting is disabled.</source>
        <translation>Die Proxy-Einstellung ist deaktiviert.</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="86"/>
        <source>Proxy settings:</source>
        <translation>Proxy-Einstellungen:</translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="87"/>
        <source>  Use proxy server: </source>
        <translation>  Proxy-Server verwenden: </translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="89"/>
        <source>  Proxy host: </source>
        <translation>  Proxy-Host: </translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="90"/>
        <source>  Proxy port: </source>
        <translation>  Proxy-Port: </translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="92"/>
        <source>  Proxy username: </source>
        <translation>  Proxy-Benutzer: </translation>
    </message>
    <message>
        <location filename="../../src/app/proxyswitches.cpp" line="93"/>
        <source>  Proxy password: </source>
        <translation>  Proxy-Passwort: </translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="38"/>
        <source>The log level %1 is not one of 0 (off), 1 (normal) or 2 (verbose); it is taken as 1.</source>
        <translation>Die Protokollstufe %1 ist weder 0 (aus) noch 1 (normal) noch 2 (ausführlich); sie wird als 1 genommen.</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="41"/>
        <source>The switch -v needs a log level: 0 (off), 1 (normal) or 2 (verbose).</source>
        <translation>Der Schalter -v braucht eine Protokollstufe: 0 (aus), 1 (normal) oder 2 (ausführlich).</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="43"/>
        <source>The log level &quot;%1&quot; is not a number; use 0 (off), 1 (normal) or 2 (verbose).</source>
        <translation>Die Protokollstufe &quot;%1&quot; ist keine Zahl; möglich sind 0 (aus), 1 (normal) oder 2 (ausführlich).</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="46"/>
        <source>Invalid Argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="83"/>
        <source>Show usage</source>
        <translation>Aufruf anzeigen</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="85"/>
        <source>http://&lt;user&gt;:&lt;pass&gt;@proxy.example.com:&lt;port&gt;</source>
        <translation>http://&lt;benutzer&gt;:&lt;passwort&gt;@proxy.example.com:&lt;port&gt;</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="87"/>
        <source>Remove proxy settings</source>
        <translation>Proxy-Einstellungen entfernen</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="89"/>
        <source>Show proxy settings</source>
        <translation>Proxy-Einstellungen anzeigen</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="91"/>
        <source>Run in console mode</source>
        <translation>Im Konsolenmodus ausführen</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="122"/>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <location filename="../../src/app/startup.cpp" line="123"/>
        <source>Your computer appears to be offline.  Please check your Internet connection and try again.</source>
        <translation>Ihr Computer scheint offline zu sein.  Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="77"/>
        <location filename="../../src/core/common.cpp" line="85"/>
        <location filename="../../src/core/common.cpp" line="122"/>
        <source>Settings Error</source>
        <translation>Fehler in den Einstellungen</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="78"/>
        <source>The settings could not be read from %1. The default settings are used for this run.</source>
        <translation>Die Einstellungen konnten nicht aus %1 gelesen werden. Für diesen Lauf gelten die Standardeinstellungen.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="86"/>
        <source>The stored proxy password in %1 is damaged and was ignored. Please enter the proxy settings again.</source>
        <translation>Das gespeicherte Proxy-Passwort in %1 ist beschädigt und wurde ignoriert. Bitte geben Sie die Proxy-Einstellungen erneut ein.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="123"/>
        <source>The settings could not be written to %1.</source>
        <translation>Die Einstellungen konnten nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="141"/>
        <source>No Error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="143"/>
        <source>Error reading system configuration</source>
        <translation>Fehler beim Lesen der Systemkonfiguration</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="145"/>
        <source>Error writing settings.</source>
        <translation>Fehler beim Schreiben der Einstellungen.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="147"/>
        <source>Network connection error.</source>
        <translation>Fehler der Netzwerkverbindung.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="149"/>
        <source>A server authentication error occurred.</source>
        <translation>Bei der Anmeldung am Server ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/common.cpp" line="151"/>
        <source>The patch catalogue could not be read.</source>
        <translation>Der Patch-Katalog konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/logger.cpp" line="51"/>
        <source>Error opening log file for writing</source>
        <translation>Fehler beim Öffnen der Protokolldatei zum Schreiben</translation>
    </message>
    <message>
        <location filename="../../src/core/logger.cpp" line="52"/>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <location filename="../../src/core/logger.cpp" line="54"/>
        <location filename="../../src/gui/autostart.cpp" line="141"/>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="62"/>
        <source>No error occurred.</source>
        <translation>Es ist kein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="64"/>
        <source>An error occurred when reading from the file.</source>
        <translation>Beim Lesen der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="66"/>
        <source>An error occurred when writing to the file.</source>
        <translation>Beim Schreiben der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="68"/>
        <source>A fatal error occurred.</source>
        <translation>Ein schwerer Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="70"/>
        <source>Resource error.</source>
        <translation>Ressourcenfehler.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="72"/>
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="74"/>
        <source>The operation was aborted.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="76"/>
        <source>A timeout occurred.</source>
        <translation>Eine Zeitüberschreitung ist aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="78"/>
        <source>An unspecified error occurred.</source>
        <translation>Ein unbestimmter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="80"/>
        <source>The file could not be removed.</source>
        <translation>Die Datei konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="82"/>
        <source>The file could not be renamed.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="84"/>
        <source>The position in the file could not be changed.</source>
        <translation>Die Position in der Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="86"/>
        <source>The file could not be resized.</source>
        <translation>Die Größe der Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="88"/>
        <source>The file could not be accessed.</source>
        <translation>Auf die Datei konnte nicht zugegriffen werden.</translation>
    </message>
    <message>
        <location filename="../../src/core/utils.cpp" line="90"/>
        <source>The file could not be copied.</source>
        <translation>Die Datei konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <location filename="../../src/products/brivexconfig.cpp" line="112"/>
        <source>HOME environment variable is not set.</source>
        <translation>Die Umgebungsvariable HOME ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>1 installed product</source>
        <translation>1 installiertes Produkt</translation>
    </message>
    <message>
        <source>%1 installed products</source>
        <translation>%1 installierte Produkte</translation>
    </message>
    <message>
        <source>no updates for %1</source>
        <translation>keine Updates für %1</translation>
    </message>
    <message>
        <source>1 update (%1 security)</source>
        <translation>1 Update (%1 Sicherheit)</translation>
    </message>
    <message>
        <source>%1 updates (%2 security)</source>
        <translation>%1 Updates (%2 Sicherheit)</translation>
    </message>
    <message>
        <source>%1 for %2</source>
        <translation>%1 für %2</translation>
    </message>
    <message>
        <source>The switch -t needs a time limit in seconds, a whole number from 1 to 600.</source>
        <translation>Der Schalter -t braucht ein Zeitlimit in Sekunden, eine ganze Zahl von 1 bis 600.</translation>
    </message>
    <message>
        <source>The time limit "%1" is not a whole number of seconds from 1 to 600.</source>
        <translation>Das Zeitlimit "%1" ist keine ganze Zahl von Sekunden von 1 bis 600.</translation>
    </message>
    <message>
        <source>The download keeps its usual time limit: 15 seconds, with curl 30 seconds.</source>
        <translation>Der Download behält sein übliches Zeitlimit: 15 Sekunden, mit curl 30 Sekunden.</translation>
    </message>
    <message>
        <source>The switches -j and -m cannot be used together.</source>
        <translation>Die Schalter -j und -m können nicht zusammen verwendet werden.</translation>
    </message>
    <message>
        <location filename="../../src/gui/autostart.cpp" line="114"/>
        <location filename="../../src/gui/autostart.cpp" line="121"/>
        <source>Error Creating Directory</source>
        <translation>Fehler beim Anlegen des Ordners</translation>
    </message>
    <message>
        <location filename="../../src/gui/autostart.cpp" line="115"/>
        <source>The login autostart entry was not written: neither XDG_CONFIG_HOME nor HOME names an absolute folder.</source>
        <translation>Der Autostart-Eintrag für die Anmeldung wurde nicht geschrieben: weder XDG_CONFIG_HOME noch HOME nennt einen absoluten Ordner.</translation>
    </message>
    <message>
        <location filename="../../src/gui/autostart.cpp" line="122"/>
        <source>Failed to create autostart folder</source>
        <translation>Der Autostart-Ordner konnte nicht angelegt werden</translation>
    </message>
    <message>
        <location filename="../../src/gui/autostart.cpp" line="142"/>
        <source>An error occured while creating startup script</source>
        <translation>Beim Anlegen des Autostart-Eintrags ist ein Fehler aufgetreten</translation>
    </message>
    <message>
        <location filename="../../src/gui/autostart.cpp" line="144"/>
        <source>Error: %1</source>
        <translation>Fehler: %1</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="14"/>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="28"/>
        <source>Proxy Settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="34"/>
        <source>Connect through a Proxy Server</source>
        <translation>Über einen Proxy-Server verbinden</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="41"/>
        <source>Proxy Configuration</source>
        <translation>Proxy-Konfiguration</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="55"/>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="75"/>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="99"/>
        <source>Username:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="119"/>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="161"/>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.ui" line="168"/>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.cpp" line="55"/>
        <source>Missing Fields</source>
        <translation>Fehlende Angaben</translation>
    </message>
    <message>
        <location filename="../../src/gui/settingsdialog.cpp" line="55"/>
        <source>You need to specify a proxy host and port.</source>
        <translation>Bitte geben Sie einen Proxy-Host und einen Port an.</translation>
    </message>
</context>
<context>
    <name>UpdateRequest</name>
    <message>
        <source>The server answered %1 for %2</source>
        <translation>Der Server antwortete %1 für %2</translation>
    </message>
    <message>
        <source>The server sent an interim reply (%1) that the built-in client cannot pass over; curl can: run korvane with -r</source>
        <translation>Der Server sandte eine Zwischenantwort (%1), über die der eingebaute Client nicht hinwegkommt; curl kann das: korvane mit -r starten</translation>
    </message>
    <message>
        <source>The proxy %1:%2 could not be found.</source>
        <translation>Der Proxy %1:%2 wurde nicht gefunden.</translation>
    </message>
    <message>
        <source>The proxy %1:%2 refused the connection.</source>
        <translation>Der Proxy %1:%2 hat die Verbindung abgelehnt.</translation>
    </message>
    <message>
        <source>Check the proxy settings with korvane -s, or remove them with korvane -k.</source>
        <translation>Prüfen Sie die Proxy-Einstellungen mit korvane -s, oder entfernen Sie sie mit korvane -k.</translation>
    </message>
    <message>
        <source>The catalogue address %1 has no scheme</source>
        <translation>Die Katalog-Adresse %1 hat kein Schema</translation>
    </message>
    <message>
        <source>The catalogue address %1 has the scheme %2:, which cannot be fetched</source>
        <translation>Die Katalog-Adresse %1 hat das Schema %2:, das nicht geladen werden kann</translation>
    </message>
    <message>
        <source>; use http://, https:// or file://</source>
        <translation>; verwenden Sie http://, https:// oder file://</translation>
    </message>
    <message>
        <source>curl is not installed: install the curl package, or leave out -r to use the built-in client</source>
        <translation>curl ist nicht installiert: installieren Sie das Paket curl, oder lassen Sie -r weg, um den eingebauten Client zu verwenden</translation>
    </message>
    <message>
        <source>curl could not be started: %1</source>
        <translation>curl konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>The patch catalogue is larger than %1 MiB.</source>
        <translation>Der Patch-Katalog ist größer als %1 MiB.</translation>
    </message>
    <message>
        <source>%1 is not a regular file</source>
        <translation>%1 ist keine normale Datei</translation>
    </message>
    <message>
        <source>The connection ended after %1 of %2 bytes.</source>
        <translation>Die Verbindung endete nach %1 von %2 Bytes.</translation>
    </message>
    <message>
        <source>Read error reading from %1: %2</source>
        <translation>Lesefehler beim Lesen von %1: %2</translation>
    </message>
    <message>
        <source>Catalogue Error</source>
        <translation>Katalogfehler</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/redirecttarget.cpp" line="23"/>
        <location filename="../../src/catalogue/redirecttarget.cpp" line="37"/>
        <source>The update server sent a redirect without a valid target address.</source>
        <translation>Der Update-Server hat ohne gültige Zieladresse umgeleitet.</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/redirecttarget.cpp" line="30"/>
        <source>The update server redirected to %1, which is not an http or https address.</source>
        <translation>Der Update-Server hat nach %1 umgeleitet, das keine http- oder https-Adresse ist.</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/downloadresult.cpp" line="16"/>
        <location filename="../../src/catalogue/downloadresult.cpp" line="24"/>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/downloadresult.cpp" line="17"/>
        <source>An error occurred: %1 (%2)</source>
        <translation>Ein Fehler ist aufgetreten: %1 (%2)</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/downloadresult.cpp" line="25"/>
        <source>The update server sent an empty patch catalogue.</source>
        <translation>Der Update-Server hat einen leeren Patch-Katalog gesendet.</translation>
    </message>
    <message>
        <source>A network timeout occurred (%1).  Please make sure you are connected to the internet.</source>
        <translation>Zeitüberschreitung im Netzwerk (%1).  Bitte prüfen Sie die Verbindung zum Internet.</translation>
    </message>
    <message>
        <source>A network timeout occurred (%1): %2.  Allow more time with -t.</source>
        <translation>Zeitüberschreitung im Netzwerk (%1): %2.  Erlauben Sie mit -t mehr Zeit.</translation>
    </message>
    <message>
        <source>the limit set by -t is %1 s</source>
        <translation>das mit -t gesetzte Zeitlimit beträgt %1 s</translation>
    </message>
    <message>
        <source>the default limit is %1 s</source>
        <translation>das voreingestellte Zeitlimit beträgt %1 s</translation>
    </message>
    <message>
        <source>the default limit with -r is %1 s</source>
        <translation>das voreingestellte Zeitlimit mit -r beträgt %1 s</translation>
    </message>
    <message>
        <source>%1 bytes arrived</source>
        <translation>%1 Bytes sind angekommen</translation>
    </message>
    <message>
        <source>%1 of %2 bytes arrived</source>
        <translation>%1 von %2 Bytes sind angekommen</translation>
    </message>
    <message>
        <source>%1 MB arrived</source>
        <translation>%1 MB sind angekommen</translation>
    </message>
    <message>
        <source>%1 of %2 MB arrived</source>
        <translation>%1 von %2 MB sind angekommen</translation>
    </message>
    <message>
        <source>The compressed catalogue could not be unpacked: %1</source>
        <translation>Der komprimierte Katalog konnte nicht entpackt werden: %1</translation>
    </message>
    <message>
        <source>The update server sent the catalogue encoded as &quot;%1&quot;, which was not asked for</source>
        <translation>Der Update-Server hat den Katalog in der nicht angefragten Kodierung &quot;%1&quot; gesendet</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/updaterequest.cpp" line="120"/>
        <source>Network Timeout</source>
        <translation>Zeitüberschreitung im Netzwerk</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/updaterequest.cpp" line="130"/>
        <source>The update server redirected the request more than once.</source>
        <translation>Der Update-Server hat die Anfrage mehr als einmal umgeleitet.</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/curldownload.cpp" line="32"/>
        <source>curl could not be started</source>
        <translation>curl konnte nicht gestartet werden</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/curldownload.cpp" line="51"/>
        <source>curl failed without an error message</source>
        <translation>curl schlug ohne Fehlermeldung fehl</translation>
    </message>
    <message>
        <location filename="../../src/catalogue/curldownload.cpp" line="53"/>
        <source>curl stopped unexpectedly</source>
        <translation>curl wurde unerwartet beendet</translation>
    </message>
</context>
<context>
    <name>DesktopNotifier</name>
    <message>
        <source>Updates Available</source>
        <translation>Updates verfügbar</translation>
    </message>
    <message>
        <source>%1 update(s) are available.</source>
        <translation>%1 Update(s) verfügbar.</translation>
    </message>
    <message>
        <source>%1 update(s) are available (%2 security).</source>
        <translation>%1 Update(s) verfügbar, davon %2 Sicherheitsupdate(s).</translation>
    </message>
    <message>
        <source>Review updates</source>
        <translation>Updates ansehen</translation>
    </message>
</context>
</TS>
