<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BrivexUpdate</name>
    <message>
        <source>The patch catalogue could not be read: %1</source>
        <translation>Der Patch-Katalog konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>Catalogue Error</source>
        <translation>Katalogfehler</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source> Installed products:</source>
        <translation> Installierte Produkte:</translation>
    </message>
    <message>
        <source> The following updates are available:</source>
        <translation> Folgende Updates sind verfügbar:</translation>
    </message>
    <message>
        <source>  Updates for %1 %2</source>
        <translation>  Updates für %1 %2</translation>
    </message>
    <message>
        <source>no updates available</source>
        <translation>keine Updates verfügbar</translation>
    </message>
    <message>
        <source>  Installed Patches
</source>
        <translation>  Installierte Patches
</translation>
    </message>
    <message>
        <source>none</source>
        <translation>keine</translation>
    </message>
    <message>
        <source>No Products</source>
        <translation>Keine Produkte</translation>
    </message>
    <message>
        <source>No installed products were found for this user.</source>
        <translation>Für diesen Benutzer wurden keine installierten Produkte gefunden.</translation>
    </message>
    <message>
        <source>No updates available.</source>
        <translation>Keine Updates verfügbar.</translation>
    </message>
    <message>
        <source>Korvane</source>
        <translation>Korvane</translation>
    </message>
    <message>
        <source>The report window is not available in this version. Run "korvane -c" for the report on the console.</source>
        <translation>Das Berichtsfenster ist in dieser Version nicht verfügbar. Mit "korvane -c" erscheint der Bericht auf der Konsole.</translation>
    </message>
    <message>
        <source>The switch -p needs a proxy URL, such as http://user:password@proxy.example.com:8080.</source>
        <translation>Der Schalter -p braucht eine Proxy-URL, etwa http://benutzer:passwort@proxy.example.com:8080.</translation>
    </message>
    <message>
        <source>The proxy URL "%1" names no proxy host.</source>
        <translation>Die Proxy-URL "%1" nennt keinen Proxy-Host.</translation>
    </message>
    <message>
        <source>The proxy port "%1" is not a number from 1 to 65535.</source>
        <translation>Der Proxy-Port "%1" ist keine Zahl von 1 bis 65535.</translation>
    </message>
    <message>
        <source>The proxy is used as a plain HTTP proxy; the scheme "%1" is ignored.</source>
        <translation>Der Proxy wird als einfacher HTTP-Proxy verwendet; das Schema "%1" wird ignoriert.</translation>
    </message>
    <message>
        <source>Proxy Error</source>
        <translation>Proxy-Fehler</translation>
    </message>
    <message>
        <source>The proxy settings were not changed.</source>
        <translation>Die Proxy-Einstellungen wurden nicht geändert.</translation>
    </message>
    <message>
        <source>Proxy</source>
        <translation>Proxy</translation>
    </message>
    <message>
        <source>The proxy setting is enabled and saved.</source>
        <translation>Die Proxy-Einstellung ist aktiviert und gespeichert.</translation>
    </message>
    <message>
        <source>The proxy setting is disabled.</source>
        <translation>Die Proxy-Einstellung ist deaktiviert.</translation>
    </message>
    <message>
        <source>Proxy settings:</source>
        <translation>Proxy-Einstellungen:</translation>
    </message>
    <message>
        <source>  Use proxy server: </source>
        <translation>  Proxy-Server verwenden: </translation>
    </message>
    <message>
        <source>  Proxy host: </source>
        <translation>  Proxy-Host: </translation>
    </message>
    <message>
        <source>  Proxy port: </source>
        <translation>  Proxy-Port: </translation>
    </message>
    <message>
        <source>  Proxy username: </source>
        <translation>  Proxy-Benutzer: </translation>
    </message>
    <message>
        <source>  Proxy password: </source>
        <translation>  Proxy-Passwort: </translation>
    </message>
    <message>
        <source>The log level %1 is not one of 0 (off), 1 (normal) or 2 (verbose); it is taken as 1.</source>
        <translation>Die Protokollstufe %1 ist weder 0 (aus) noch 1 (normal) noch 2 (ausführlich); sie wird als 1 genommen.</translation>
    </message>
    <message>
        <source>The switch -v needs a log level: 0 (off), 1 (normal) or 2 (verbose).</source>
        <translation>Der Schalter -v braucht eine Protokollstufe: 0 (aus), 1 (normal) oder 2 (ausführlich).</translation>
    </message>
    <message>
        <source>The log level "%1" is not a number; use 0 (off), 1 (normal) or 2 (verbose).</source>
        <translation>Die Protokollstufe "%1" ist keine Zahl; möglich sind 0 (aus), 1 (normal) oder 2 (ausführlich).</translation>
    </message>
    <message>
        <source>Invalid Argument</source>
        <translation>Ungültiges Argument</translation>
    </message>
    <message>
        <source>Show usage</source>
        <translation>Aufruf anzeigen</translation>
    </message>
    <message>
        <source>http://&lt;user&gt;:&lt;pass&gt;@proxy.example.com:&lt;port&gt;</source>
        <translation>http://&lt;benutzer&gt;:&lt;passwort&gt;@proxy.example.com:&lt;port&gt;</translation>
    </message>
    <message>
        <source>Remove proxy settings</source>
        <translation>Proxy-Einstellungen entfernen</translation>
    </message>
    <message>
        <source>Show proxy settings</source>
        <translation>Proxy-Einstellungen anzeigen</translation>
    </message>
    <message>
        <source>Run in console mode</source>
        <translation>Im Konsolenmodus ausführen</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <source>Your computer appears to be offline.  Please check your Internet connection and try again.</source>
        <translation>Ihr Computer scheint offline zu sein.  Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Settings Error</source>
        <translation>Fehler in den Einstellungen</translation>
    </message>
    <message>
        <source>The settings could not be read from %1. The default settings are used for this run.</source>
        <translation>Die Einstellungen konnten nicht aus %1 gelesen werden. Für diesen Lauf gelten die Standardeinstellungen.</translation>
    </message>
    <message>
        <source>The stored proxy password in %1 is damaged and was ignored. Please enter the proxy settings again.</source>
        <translation>Das gespeicherte Proxy-Passwort in %1 ist beschädigt und wurde ignoriert. Bitte geben Sie die Proxy-Einstellungen erneut ein.</translation>
    </message>
    <message>
        <source>The settings could not be written to %1.</source>
        <translation>Die Einstellungen konnten nicht in %1 geschrieben werden.</translation>
    </message>
    <message>
        <source>No Error</source>
        <translation>Kein Fehler</translation>
    </message>
    <message>
        <source>Error reading system configuration</source>
        <translation>Fehler beim Lesen der Systemkonfiguration</translation>
    </message>
    <message>
        <source>Error writing settings.</source>
        <translation>Fehler beim Schreiben der Einstellungen.</translation>
    </message>
    <message>
        <source>Network connection error.</source>
        <translation>Fehler der Netzwerkverbindung.</translation>
    </message>
    <message>
        <source>A server authentication error occurred.</source>
        <translation>Bei der Anmeldung am Server ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>The patch catalogue could not be read.</source>
        <translation>Der Patch-Katalog konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>Error opening log file for writing</source>
        <translation>Fehler beim Öffnen der Protokolldatei zum Schreiben</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Fehler</translation>
    </message>
    <message>
        <source>File Error</source>
        <translation>Dateifehler</translation>
    </message>
    <message>
        <source>No error occurred.</source>
        <translation>Es ist kein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An error occurred when reading from the file.</source>
        <translation>Beim Lesen der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>An error occurred when writing to the file.</source>
        <translation>Beim Schreiben der Datei ist ein Fehler aufgetreten.</translation>
    </message>
    <message>
        <source>A fatal error occurred.</source>
        <translation>Ein schwerer Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>Resource error.</source>
        <translation>Ressourcenfehler.</translation>
    </message>
    <message>
        <source>The file could not be opened.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>The operation was aborted.</source>
        <translation>Der Vorgang wurde abgebrochen.</translation>
    </message>
    <message>
        <source>A timeout occurred.</source>
        <translation>Eine Zeitüberschreitung ist aufgetreten.</translation>
    </message>
    <message>
        <source>An unspecified error occurred.</source>
        <translation>Ein unbestimmter Fehler ist aufgetreten.</translation>
    </message>
    <message>
        <source>The file could not be removed.</source>
        <translation>Die Datei konnte nicht entfernt werden.</translation>
    </message>
    <message>
        <source>The file could not be renamed.</source>
        <translation>Die Datei konnte nicht umbenannt werden.</translation>
    </message>
    <message>
        <source>The position in the file could not be changed.</source>
        <translation>Die Position in der Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>The file could not be resized.</source>
        <translation>Die Größe der Datei konnte nicht geändert werden.</translation>
    </message>
    <message>
        <source>The file could not be accessed.</source>
        <translation>Auf die Datei konnte nicht zugegriffen werden.</translation>
    </message>
    <message>
        <source>The file could not be copied.</source>
        <translation>Die Datei konnte nicht kopiert werden.</translation>
    </message>
    <message>
        <source>HOME environment variable is not set.</source>
        <translation>Die Umgebungsvariable HOME ist nicht gesetzt.</translation>
    </message>
    <message>
        <source>The home directory "%1" cannot be searched.</source>
        <translation>Das Home-Verzeichnis "%1" kann nicht durchsucht werden.</translation>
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
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Proxy Settings</source>
        <translation>Proxy-Einstellungen</translation>
    </message>
    <message>
        <source>Connect through a Proxy Server</source>
        <translation>Über einen Proxy-Server verbinden</translation>
    </message>
    <message>
        <source>Proxy Configuration</source>
        <translation>Proxy-Konfiguration</translation>
    </message>
    <message>
        <source>Host:</source>
        <translation>Host:</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Benutzer:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Passwort:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Missing Fields</source>
        <translation>Fehlende Angaben</translation>
    </message>
    <message>
        <source>You need to specify a proxy host and port.</source>
        <translation>Bitte geben Sie einen Proxy-Host und einen Port an.</translation>
    </message>
</context>
<context>
    <name>UpdateRequest</name>
    <message>
        <source>The update server sent a redirect without a valid target address.</source>
        <translation>Der Update-Server hat ohne gültige Zieladresse umgeleitet.</translation>
    </message>
    <message>
        <source>The update server redirected to %1, which is not an http or https address.</source>
        <translation>Der Update-Server hat nach %1 umgeleitet, das keine http- oder https-Adresse ist.</translation>
    </message>
    <message>
        <source>Network Error</source>
        <translation>Netzwerkfehler</translation>
    </message>
    <message>
        <source>An error occurred: %1 (%2)</source>
        <translation>Ein Fehler ist aufgetreten: %1 (%2)</translation>
    </message>
    <message>
        <source>The update server sent an empty patch catalogue.</source>
        <translation>Der Update-Server hat einen leeren Patch-Katalog gesendet.</translation>
    </message>
    <message>
        <source>A network timeout occurred.  Please make sure you are connected to the internet.</source>
        <translation>Zeitüberschreitung im Netzwerk.  Bitte prüfen Sie die Verbindung zum Internet.</translation>
    </message>
    <message>
        <source>Network Timeout</source>
        <translation>Zeitüberschreitung im Netzwerk</translation>
    </message>
    <message>
        <source>The update server redirected the request more than once.</source>
        <translation>Der Update-Server hat die Anfrage mehr als einmal umgeleitet.</translation>
    </message>
    <message>
        <source>curl could not be started</source>
        <translation>curl konnte nicht gestartet werden</translation>
    </message>
    <message>
        <source>curl did not finish within %1 seconds</source>
        <translation>curl ist nicht innerhalb von %1 Sekunden fertig geworden</translation>
    </message>
    <message>
        <source>curl failed without an error message</source>
        <translation>curl ist ohne Fehlermeldung gescheitert</translation>
    </message>
    <message>
        <source>curl stopped unexpectedly</source>
        <translation>curl wurde unerwartet beendet</translation>
    </message>
</context>
</TS>