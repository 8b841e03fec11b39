<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BoxText</name>
    <message>
        <source>Tessivo<byte value="xd"/>The e-mail info file and active file are the same<byte value="xd"/>This could cause an eternal loop while copying info,<byte value="xd"/>and so is not allowed.  ERROR CODE 100.</source>
        <translation>Tessivo<byte value="xd"/>Die E-Mail-Info-Datei und die aktive Datei sind dieselbe.<byte value="xd"/>Das könnte beim Kopieren der Info eine Endlosschleife auslösen<byte value="xd"/>und ist daher nicht erlaubt.  FEHLERCODE 100.</translation>
    </message>
    <message>
        <source>Tessivo - no e-mail info added to the end.  Dobbrel</source>
        <translation>Tessivo – keine E-Mail-Info am Ende angefügt.  Dobbrel</translation>
    </message>
    <message>
        <source>No INI settings, please configure options:</source>
        <translation>Keine INI-Einstellungen vorhanden, bitte die Optionen einstellen:</translation>
    </message>
    <message>
        <source>No SigsDB file defined to use</source>
        <translation>Es ist keine SigsDB-Datei festgelegt</translation>
    </message>
    <message>
        <source>Delete this sig<byte value="xd"/>Are you sure?</source>
        <translation>Diese Sig löschen<byte value="xd"/>Sind Sie sicher?</translation>
    </message>
    <message>
        <source>This sig has already been deleted by another program.</source>
        <translation>Diese Sig wurde bereits von einem anderen Programm gelöscht.</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Datei nicht gefunden</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Ungültiger Dateiname</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Zu viele offene Dateien</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Dateizugriff verweigert</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lesen über das Dateiende hinaus</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Datenträger voll</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Ungültige numerische Eingabe</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Keine reguläre Datei</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Datei zu groß</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Nicht genügend Arbeitsspeicher</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>E/A-Fehler %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>In %1 kann nicht geschrieben werden</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Die Datei %1 kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Die Datei %1 kann nicht angelegt werden</translation>
    </message>
    <message>
        <source>%1: changed while it was read; try again</source>
        <translation>%1: wurde während des Lesens geändert; bitte erneut versuchen</translation>
    </message>
    <message>
        <source>The active sig file %1 is the sigs database; writing there would replace every sig, and so is not allowed</source>
        <translation>Die aktive Sig-Datei %1 ist die Sig-Datenbank; dorthin zu schreiben würde alle Sigs ersetzen und ist daher nicht erlaubt</translation>
    </message>
    <message>
        <source>The active sig file %1 is the settings file; writing there would replace every setting, and so is not allowed</source>
        <translation>Die aktive Sig-Datei %1 ist die Einstellungsdatei; dorthin zu schreiben würde alle Einstellungen ersetzen und ist daher nicht erlaubt</translation>
    </message>
    <message>
        <source>The sigs database %1 is the settings file; saving sigs there would replace every setting, and so is not allowed</source>
        <translation>Die Sig-Datenbank %1 ist die Einstellungsdatei; Sigs dort zu speichern würde alle Einstellungen ersetzen und ist daher nicht erlaubt</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1 Sekunde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1 Sekunden</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1 ms</translation>
    </message>
    <message>
        <source>The sigs database %1 holds data after an end-of-file mark (Ctrl-Z). That data is not shown; saving keeps it unchanged.</source>
        <translation>Die Sig-Datenbank %1 enthält Daten nach einer Dateiende-Marke (Strg+Z). Diese Daten werden nicht angezeigt; beim Speichern bleiben sie unverändert erhalten.</translation>
    </message>
    <message>
        <source>The sigs database %1 could not be read completely, so it is not written over: load it again first</source>
        <translation>Die Sig-Datenbank %1 konnte nicht vollständig gelesen werden und wird daher nicht überschrieben: bitte zuerst neu laden</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1: %2</source>
        <translation>Die Einstellungsdatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Cannot load the sigs database %1: %2.<byte value="xd"/>Choose another one in File, Options; the setting is kept in %3</source>
        <translation>Die Sig-Datenbank %1 kann nicht geladen werden: %2.<byte value="xd"/>Wählen Sie unter Datei, Optionen eine andere; die Einstellung steht in %3</translation>
    </message>
    <message>
        <source>Sorry, no match found</source>
        <translation>Leider keine Übereinstimmung gefunden</translation>
    </message>
    <message>
        <source>Tessivo - no SigsDBFile selected, this MUST be selected</source>
        <translation>Tessivo – keine SigsDB-Datei gewählt, sie MUSS gewählt werden</translation>
    </message>
    <message>
        <source>The sigs database %1 cannot be changed: it cannot be locked (%2)</source>
        <translation>Die Sig-Datenbank %1 kann nicht geändert werden: Sie kann nicht gesperrt werden (%2)</translation>
    </message>
    <message>
        <source>The sigs database %1 is being changed by another program (it stayed locked for %2); nothing was changed, try again</source>
        <translation>Die Sig-Datenbank %1 wird gerade von einem anderen Programm geändert (sie blieb %2 lang gesperrt); es wurde nichts geändert, bitte erneut versuchen</translation>
    </message>
    <message>
        <source>The settings were saved, but the sigs database %1 is not ready: another program kept it locked. Press OK in File, Options again to make it ready.</source>
        <translation>Die Einstellungen wurden gespeichert, aber die Sig-Datenbank %1 ist noch nicht bereit: Ein anderes Programm hielt sie gesperrt. Drücken Sie unter Datei, Optionen erneut OK, um sie bereitzustellen.</translation>
    </message>
    <message>
        <source>The e-mail info file %1 is the sigs database; its sigs are no e-mail info, and so it is not used</source>
        <translation>Die E-Mail-Infodatei %1 ist die Sig-Datenbank; ihre Sigs sind keine E-Mail-Info, daher wird sie nicht verwendet</translation>
    </message>
    <message>
        <source>The change was made but may not be on disk yet</source>
        <translation>Die Änderung wurde vorgenommen, ist aber möglicherweise noch nicht auf dem Datenträger</translation>
    </message>
    <message>
        <source>File access denied: a link another user made in a shared folder</source>
        <translation>Dateizugriff verweigert: eine Verknüpfung, die ein anderer Benutzer in einem gemeinsamen Ordner angelegt hat</translation>
    </message>
    <message>
        <source>Is a folder, not a file</source>
        <translation>Ist ein Ordner, keine Datei</translation>
    </message>
    <message>
        <source>the value of %1 is %2 bytes long, over the %3 a setting may hold</source>
        <translation>der Wert von %1 ist %2 Bytes lang, mehr als die %3, die eine Einstellung fassen kann</translation>
    </message>
    <message>
        <source>The text is longer than a sig may be (%1 bytes): the new sig keeps its first %2 bytes, and the last %3 are left out.</source>
        <translation>Der Text ist länger, als eine Sig sein darf (%1 Bytes): Die neue Sig behält seine ersten %2 Bytes, die letzten %3 werden weggelassen.</translation>
    </message>
    <message>
        <source>The text holds %1 NUL or Ctrl-Z characters, which a sig cannot hold; the new sig leaves them out.</source>
        <translation>Der Text enthält %1 NUL- oder Strg-Z-Zeichen, die eine Sig nicht enthalten kann; die neue Sig lässt sie weg.</translation>
    </message>
    <message>
        <source>The rewrite journal %1 found for %2 is not one this program made for it (%3): it was not used and nothing was changed. Remove it, or have its owner remove it, to change %2 again.</source>
        <translation>Das Umschreibe-Journal %1 für %2 wurde nicht von diesem Programm dafür angelegt (%3): Es wurde nicht verwendet, und nichts wurde geändert. Entfernen Sie es, oder lassen Sie es von seinem Besitzer entfernen, um %2 wieder ändern zu können.</translation>
    </message>
    <message>
        <source>The rewrite journal %1 of an unfinished change of %2 is damaged (%3): %2 may hold part old and part new content, and nothing was changed. Check %2, then remove %1.</source>
        <translation>Das Umschreibe-Journal %1 einer unvollendeten Änderung von %2 ist beschädigt (%3): %2 kann teils alten, teils neuen Inhalt enthalten, und nichts wurde geändert. Prüfen Sie %2 und entfernen Sie dann %1.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>es ist ein symbolischer Link</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>es kann nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>es ist keine reguläre Datei</translation>
    </message>
    <message>
        <source>it has other names</source>
        <translation>es hat weitere Namen</translation>
    </message>
    <message>
        <source>its owner may not write the file</source>
        <translation>sein Besitzer darf die Datei nicht schreiben</translation>
    </message>
    <message>
        <source>others may write it</source>
        <translation>andere dürfen es schreiben</translation>
    </message>
    <message>
        <source>its group may write it</source>
        <translation>seine Gruppe darf es schreiben</translation>
    </message>
    <message>
        <source>it is in the way and this user may not remove it</source>
        <translation>es steht im Weg, und dieser Benutzer darf es nicht entfernen</translation>
    </message>
    <message>
        <source>its header is cut short</source>
        <translation>sein Kopf ist unvollständig</translation>
    </message>
    <message>
        <source>its header cannot be read</source>
        <translation>sein Kopf ist nicht lesbar</translation>
    </message>
    <message>
        <source>it was written for another file</source>
        <translation>es wurde für eine andere Datei geschrieben</translation>
    </message>
    <message>
        <source>its size does not match its header</source>
        <translation>seine Größe passt nicht zu seinem Kopf</translation>
    </message>
    <message>
        <source>its content is changed</source>
        <translation>sein Inhalt wurde verändert</translation>
    </message>
    <message>
        <source>the file points at a journal of another name</source>
        <translation>die Datei verweist auf ein Journal anderen Namens</translation>
    </message>
    <message>
        <source>%1 cannot be changed: another program kept reading it; nothing was changed, try again</source>
        <translation>%1 kann nicht geändert werden: Ein anderes Programm las die Datei die ganze Zeit; es wurde nichts geändert, bitte erneut versuchen</translation>
    </message>
    <message>
        <source>%1 cannot be read: another program kept changing it; try again</source>
        <translation>%1 kann nicht gelesen werden: Ein anderes Programm änderte die Datei die ganze Zeit; bitte erneut versuchen</translation>
    </message>
    <message>
        <source>%1 cannot be read: changes of it keep being cut short; try again</source>
        <translation>%1 kann nicht gelesen werden: Änderungen daran werden immer wieder abgebrochen; bitte erneut versuchen</translation>
    </message>
    <message>
        <source>%1 was left part way through a change by a program that was stopped; only a user who may write it can complete the change (%2)</source>
        <translation>%1 wurde von einem abgebrochenen Programm mitten in einer Änderung zurückgelassen; nur ein Benutzer, der die Datei schreiben darf, kann die Änderung vollenden (%2)</translation>
    </message>
    <message>
        <source>%1. The change is kept whole in %2 and will be completed when %3 is next read or changed: do not make it again.</source>
        <translation>%1. Die Änderung ist vollständig in %2 aufbewahrt und wird vollendet, wenn %3 das nächste Mal gelesen oder geändert wird: Nehmen Sie sie nicht noch einmal vor.</translation>
    </message>
    <message>
        <source>%1 is the SigsDB file itself, not a copy of it; nothing was merged</source>
        <translation>%1 ist die SigsDB-Datei selbst, keine Kopie davon; es wurde nichts zusammengeführt</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, not a copy a sync program left; nothing was merged</source>
        <translation>%1 ist ein symbolischer Link, keine Kopie eines Synchronisationsprogramms; es wurde nichts zusammengeführt</translation>
    </message>
    <message>
        <source>%1 is not a regular file; nothing was merged</source>
        <translation>%1 ist keine reguläre Datei; es wurde nichts zusammengeführt</translation>
    </message>
    <message>
        <source>%1 belongs to another user; nothing was merged (tessivo-cli merge --force merges it if you trust it)</source>
        <translation>%1 gehört einem anderen Benutzer; es wurde nichts zusammengeführt (tessivo-cli merge --force führt sie zusammen, wenn Sie ihr vertrauen)</translation>
    </message>
    <message>
        <source>%1 was merged into %2 but could not be moved to the trash (%3): remove it yourself; merging it again changes nothing</source>
        <translation>%1 wurde in %2 zusammengeführt, konnte aber nicht in den Papierkorb verschoben werden (%3): Entfernen Sie sie selbst; ein erneutes Zusammenführen ändert nichts</translation>
    </message>
    <message>
        <source>The file system of %1 has no trash this user may use, so %2 was left where it is</source>
        <translation>Das Dateisystem von %1 hat keinen Papierkorb, den dieser Benutzer verwenden darf; %2 bleibt daher, wo es ist</translation>
    </message>
    <message>
        <source>A setting cannot be used</source>
        <translation>Eine Einstellung kann nicht verwendet werden</translation>
    </message>
    <message>
        <source>The file was changed by another program while it was being saved, so nothing was written over it</source>
        <translation>Die Datei wurde von einem anderen Programm geändert, während sie gespeichert wurde, daher wurde nichts überschrieben</translation>
    </message>
    <message>
        <source>%1 was replaced by another program while it was being saved, and the file it put there could not be put back: it is %2</source>
        <translation>%1 wurde von einem anderen Programm ersetzt, während sie gespeichert wurde, und dessen Datei konnte nicht zurückgelegt werden: Sie liegt jetzt unter %2</translation>
    </message>
    <message>
        <source>The sigs database %1 changed on disk and could not be read again: %2</source>
        <translation>Die Sig-Datenbank %1 wurde auf der Festplatte geändert und konnte nicht erneut gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 belongs to another user. Merge it anyway? Merge it only if you trust that user with your sigs.</source>
        <translation>%1 gehört einem anderen Benutzer. Trotzdem zusammenführen? Führen Sie sie nur zusammen, wenn Sie diesem Benutzer Ihre Sigs anvertrauen.</translation>
    </message>
</context>
<context>
    <name>BusyWork</name>
    <message>
        <source>Please wait</source>
        <translation>Bitte warten</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Wird abgebrochen...</translation>
    </message>
    <message>
        <source>Another program may be changing the sigs database: waiting until it is done.</source>
        <translation>Ein anderes Programm ändert womöglich die Sig-Datenbank: Es wird gewartet, bis es fertig ist.</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Text files</source>
        <translation>Textdateien</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
    <message>
        <source>Sigs database file</source>
        <translation>Sig-Datenbank</translation>
    </message>
    <message>
        <source>Sig files (*.SIG)</source>
        <translation>Sig-Dateien (*.SIG)</translation>
    </message>
    <message>
        <source>Text files (*.TXT)</source>
        <translation>Textdateien (*.TXT)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Alle Dateien (*.*)</translation>
    </message>
</context>
<context>
    <name>tessivo::ConflictBar</name>
    <message>
        <source>Conflict copies</source>
        <translation>Konfliktkopien</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>&amp;Zusammenführen</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>S&amp;päter</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
</context>
<context>
    <name>tessivo::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>Über Tessivo</translation>
    </message>
    <message>
        <source>Tessivo - 32 bit</source>
        <translation>Tessivo – 32 Bit</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>© 2026 the Tessivo developers, MIT licence</source>
        <translation>© 2026 die Tessivo-Entwickler, MIT-Lizenz</translation>
    </message>
    <message>
        <source>See docs for more info.</source>
        <translation>Mehr dazu in der Dokumentation.</translation>
    </message>
    <message>
        <source>Visit the Tessivo homepage at: </source>
        <translation>Die Tessivo-Homepage finden Sie unter: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tessivo icon</source>
        <translation>Tessivo-Symbol</translation>
    </message>
    <message>
        <source>Opens the home page in the web browser</source>
        <translation>Öffnet die Homepage im Webbrowser</translation>
    </message>
</context>
<context>
    <name>tessivo::TAddSigDialog</name>
    <message>
        <source>Add quote</source>
        <translation>Zitat hinzufügen</translation>
    </message>
    <message>
        <source>OK/Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>New sig text</source>
        <translation>Text der neuen Sig</translation>
    </message>
</context>
<context>
    <name>tessivo::TEditTextForm</name>
    <message>
        <source>Edit e-mail info text</source>
        <translation>E-Mail-Info-Text bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Import text</source>
        <translation>Text &amp;importieren</translation>
    </message>
    <message>
        <source>&amp;Clear text</source>
        <translation>Text &amp;leeren</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
    <message>
        <source>E-mail info text</source>
        <translation>E-Mail-Info-Text</translation>
    </message>
</context>
<context>
    <name>tessivo::TFileOptions</name>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>SigsDB file</source>
        <translation>SigsDB-Datei</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Durchsuchen...</translation>
    </message>
    <message>
        <source>Send sig to</source>
        <translation>Sig senden an</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Zwischenablage</translation>
    </message>
    <message>
        <source>Active sig file:</source>
        <translation>Aktive Sig-Datei:</translation>
    </message>
    <message>
        <source>Insert sig ID (-- )</source>
        <translation>Sig-Kennung einfügen (-- )</translation>
    </message>
    <message>
        <source>Use e-mail info file</source>
        <translation>E-Mail-Info-Datei verwenden</translation>
    </message>
    <message>
        <source>&amp;Edit text...</source>
        <translation>Text &amp;bearbeiten...</translation>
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
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Active sig file</source>
        <translation>Aktive Sig-Datei</translation>
    </message>
    <message>
        <source>Browse for the SigsDB file</source>
        <translation>SigsDB-Datei auswählen</translation>
    </message>
    <message>
        <source>Browse for the active sig file</source>
        <translation>Aktive Sig-Datei auswählen</translation>
    </message>
    <message>
        <source>Loading the sigs database...</source>
        <translation>Die Sig-Datenbank wird geladen...</translation>
    </message>
</context>
<context>
    <name>tessivo::TFind</name>
    <message>
        <source>Search for</source>
        <translation>Suchen nach</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Suchtext</translation>
    </message>
    <message>
        <source>Case-sensitive</source>
        <translation>Groß-/Kleinschreibung beachten</translation>
    </message>
    <message>
        <source>&amp;Find first</source>
        <translation>&amp;Erste suchen</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Weitersuchen</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Abbrechen</translation>
    </message>
</context>
<context>
    <name>tessivo::TTessivoMain</name>
    <message>
        <source>Add a quote</source>
        <translation>Ein Zitat hinzufügen</translation>
    </message>
    <message>
        <source>Delete current quote</source>
        <translation>Das angezeigte Zitat löschen</translation>
    </message>
    <message>
        <source>Go to first quote in file</source>
        <translation>Zum ersten Zitat der Datei</translation>
    </message>
    <message>
        <source>Go to previous quote</source>
        <translation>Zum vorherigen Zitat</translation>
    </message>
    <message>
        <source>Go to next quote</source>
        <translation>Zum nächsten Zitat</translation>
    </message>
    <message>
        <source>Go to last quote in file</source>
        <translation>Zum letzten Zitat der Datei</translation>
    </message>
    <message>
        <source>Change options</source>
        <translation>Optionen ändern</translation>
    </message>
    <message>
        <source>Search for quotes with a text string in</source>
        <translation>Nach Zitaten suchen, die einen Text enthalten</translation>
    </message>
    <message>
        <source>Choose a random quote</source>
        <translation>Ein zufälliges Zitat wählen</translation>
    </message>
    <message>
        <source>Choose current sig</source>
        <translation>Die angezeigte Sig wählen</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>In die Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Optionen...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Suchen...</translation>
    </message>
    <message>
        <source>&amp;Sigs</source>
        <translation>&amp;Sigs</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>&amp;Erste</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Vorherige</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Nächste</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>Le&amp;tzte</translation>
    </message>
    <message>
        <source>&amp;Choose current</source>
        <translation>Angezeigte &amp;wählen</translation>
    </message>
    <message>
        <source>Copy to clip&amp;board</source>
        <translation>In die &amp;Zwischenablage kopieren</translation>
    </message>
    <message>
        <source>Choose &amp;random</source>
        <translation>Zu&amp;fällig wählen</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>&amp;Über Tessivo</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>No sigs</source>
        <translation>Keine Sigs</translation>
    </message>
    <message>
        <source>Sig text</source>
        <translation>Sig-Text</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Werkzeugleiste</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Optionen</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Zufällig</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>A sync program left copies of the sigs database %1 beside it, as two machines changed it while apart: %2. Merge keeps every sig added on either machine and moves each copy to the trash.</source>
        <translation>Ein Sync-Programm hat neben der Sig-Datenbank %1 Kopien von ihr abgelegt, weil zwei Rechner sie getrennt voneinander geändert haben: %2. Zusammenführen behält jede Sig, die auf einem der Rechner hinzugefügt wurde, und verschiebt jede Kopie in den Papierkorb.</translation>
    </message>
    <message>
        <source>%1 was merged (sigs brought in: %2) and moved to the trash.</source>
        <translation>%1 wurde zusammengeführt (übernommene Sigs: %2) und in den Papierkorb verschoben.</translation>
    </message>
    <message>
        <source>Sigs in the database now: %1.</source>
        <translation>Sigs jetzt in der Datenbank: %1.</translation>
    </message>
    <message>
        <source>No change log describes it: only the sigs it had more were added, none was deleted.</source>
        <translation>Kein Änderungsprotokoll beschreibt sie: Nur die Sigs, die sie zusätzlich hatte, wurden hinzugefügt, keine wurde gelöscht.</translation>
    </message>
</context>
</TS>
