<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>BoxText</name>
    <message>
        <source>Tessivo<byte value="xd"/>The e-mail info file and active file are the same<byte value="xd"/>This could cause an eternal loop while copying info,<byte value="xd"/>and so is not allowed.  ERROR CODE 100.</source>
        <translation>Tessivo<byte value="xd"/>Le fichier d’informations e-mail et le fichier actif sont le même fichier.<byte value="xd"/>Cela pourrait provoquer une boucle sans fin lors de la copie des informations,<byte value="xd"/>et ce n’est donc pas permis.  CODE D’ERREUR 100.</translation>
    </message>
    <message>
        <source>Tessivo - no e-mail info added to the end.  Dobbrel</source>
        <translation>Tessivo – aucune information e-mail ajoutée à la fin.  Dobbrel</translation>
    </message>
    <message>
        <source>No INI settings, please configure options:</source>
        <translation>Aucun réglage INI, veuillez configurer les options&#xa0;:</translation>
    </message>
    <message>
        <source>No SigsDB file defined to use</source>
        <translation>Aucun fichier SigsDB n’est défini</translation>
    </message>
    <message>
        <source>Delete this sig<byte value="xd"/>Are you sure?</source>
        <translation>Supprimer cette sig<byte value="xd"/>En êtes-vous sûr&#xa0;?</translation>
    </message>
    <message>
        <source>This sig has already been deleted by another program.</source>
        <translation>Cette sig a déjà été supprimée par un autre programme.</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>Invalid filename</source>
        <translation>Nom de fichier non valide</translation>
    </message>
    <message>
        <source>Too many open files</source>
        <translation>Trop de fichiers ouverts</translation>
    </message>
    <message>
        <source>File access denied</source>
        <translation>Accès au fichier refusé</translation>
    </message>
    <message>
        <source>Read beyond end of file</source>
        <translation>Lecture au-delà de la fin du fichier</translation>
    </message>
    <message>
        <source>Disk full</source>
        <translation>Disque plein</translation>
    </message>
    <message>
        <source>Invalid numeric input</source>
        <translation>Saisie numérique non valide</translation>
    </message>
    <message>
        <source>Not a regular file</source>
        <translation>Pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>File too large</source>
        <translation>Fichier trop volumineux</translation>
    </message>
    <message>
        <source>Not enough memory</source>
        <translation>Mémoire insuffisante</translation>
    </message>
    <message>
        <source>I/O error %1</source>
        <translation>Erreur d’E/S %1</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d’écrire dans %1</translation>
    </message>
    <message>
        <source>Cannot open file %1</source>
        <translation>Impossible d’ouvrir le fichier %1</translation>
    </message>
    <message>
        <source>Cannot create file %1</source>
        <translation>Impossible de créer le fichier %1</translation>
    </message>
    <message>
        <source>%1: changed while it was read; try again</source>
        <translation>%1&#xa0;: modifié pendant sa lecture&#xa0;; veuillez réessayer</translation>
    </message>
    <message>
        <source>The active sig file %1 is the sigs database; writing there would replace every sig, and so is not allowed</source>
        <translation>Le fichier de sig actif %1 est la base de sigs&#xa0;; y écrire remplacerait toutes les sigs, ce n’est donc pas permis</translation>
    </message>
    <message>
        <source>The active sig file %1 is the settings file; writing there would replace every setting, and so is not allowed</source>
        <translation>Le fichier de sig actif %1 est le fichier de réglages&#xa0;; y écrire remplacerait tous les réglages, ce n’est donc pas permis</translation>
    </message>
    <message>
        <source>The sigs database %1 is the settings file; saving sigs there would replace every setting, and so is not allowed</source>
        <translation>La base de sigs %1 est le fichier de réglages&#xa0;; y enregistrer les sigs remplacerait tous les réglages, ce n’est donc pas permis</translation>
    </message>
    <message>
        <source>1 second</source>
        <translation>1&#xa0;seconde</translation>
    </message>
    <message>
        <source>%1 seconds</source>
        <translation>%1&#xa0;secondes</translation>
    </message>
    <message>
        <source>%1 ms</source>
        <translation>%1&#xa0;ms</translation>
    </message>
    <message>
        <source>The sigs database %1 holds data after an end-of-file mark (Ctrl-Z). That data is not shown; saving keeps it unchanged.</source>
        <translation>La base de sigs %1 contient des données après une marque de fin de fichier (Ctrl-Z). Ces données ne sont pas affichées&#xa0;; l’enregistrement les conserve telles quelles.</translation>
    </message>
    <message>
        <source>The sigs database %1 could not be read completely, so it is not written over: load it again first</source>
        <translation>La base de sigs %1 n’a pas pu être lue entièrement, elle n’est donc pas écrasée&#xa0;: rechargez-la d’abord</translation>
    </message>
    <message>
        <source>Cannot read the settings file %1: %2</source>
        <translation>Impossible de lire le fichier de réglages %1&#xa0;: %2</translation>
    </message>
    <message>
        <source>Cannot load the sigs database %1: %2.<byte value="xd"/>Choose another one in File, Options; the setting is kept in %3</source>
        <translation>Impossible de charger la base de sigs %1&#xa0;: %2.<byte value="xd"/>Choisissez-en une autre dans Fichier, Options&#xa0;; le réglage est conservé dans %3</translation>
    </message>
    <message>
        <source>Sorry, no match found</source>
        <translation>Désolé, aucune correspondance trouvée</translation>
    </message>
    <message>
        <source>Tessivo - no SigsDBFile selected, this MUST be selected</source>
        <translation>Tessivo – aucun fichier SigsDB choisi, il FAUT en choisir un</translation>
    </message>
    <message>
        <source>The sigs database %1 cannot be changed: it cannot be locked (%2)</source>
        <translation>La base de sigs %1 ne peut pas être modifiée&#xa0;: elle ne peut pas être verrouillée (%2)</translation>
    </message>
    <message>
        <source>The sigs database %1 is being changed by another program (it stayed locked for %2); nothing was changed, try again</source>
        <translation>La base de sigs %1 est en cours de modification par un autre programme (elle est restée verrouillée pendant %2)&#xa0;; rien n’a été modifié, veuillez réessayer</translation>
    </message>
    <message>
        <source>The settings were saved, but the sigs database %1 is not ready: another program kept it locked. Press OK in File, Options again to make it ready.</source>
        <translation>Les réglages ont été enregistrés, mais la base de sigs %1 n’est pas prête&#xa0;: un autre programme la gardait verrouillée. Appuyez de nouveau sur OK dans Fichier, Options pour la rendre prête.</translation>
    </message>
    <message>
        <source>The e-mail info file %1 is the sigs database; its sigs are no e-mail info, and so it is not used</source>
        <translation>Le fichier d’infos e-mail %1 est la base de sigs&#xa0;; ses sigs ne sont pas des infos e-mail, il n’est donc pas utilisé</translation>
    </message>
    <message>
        <source>The change was made but may not be on disk yet</source>
        <translation>La modification a été faite, mais n’est peut-être pas encore sur le disque</translation>
    </message>
    <message>
        <source>File access denied: a link another user made in a shared folder</source>
        <translation>Accès au fichier refusé&#xa0;: un lien créé par un autre utilisateur dans un dossier partagé</translation>
    </message>
    <message>
        <source>Is a folder, not a file</source>
        <translation>Est un dossier, pas un fichier</translation>
    </message>
    <message>
        <source>the value of %1 is %2 bytes long, over the %3 a setting may hold</source>
        <translation>la valeur de %1 fait %2&#xa0;octets, plus que les %3 qu’un réglage peut contenir</translation>
    </message>
    <message>
        <source>The text is longer than a sig may be (%1 bytes): the new sig keeps its first %2 bytes, and the last %3 are left out.</source>
        <translation>Le texte est plus long qu’une sig ne peut l’être (%1&#xa0;octets)&#xa0;: la nouvelle sig garde ses %2 premiers octets, et les %3 derniers sont omis.</translation>
    </message>
    <message>
        <source>The text holds %1 NUL or Ctrl-Z characters, which a sig cannot hold; the new sig leaves them out.</source>
        <translation>Le texte contient %1&#xa0;caractères NUL ou Ctrl-Z, qu’une sig ne peut pas contenir&#xa0;; la nouvelle sig les omet.</translation>
    </message>
    <message>
        <source>The file system of %1 has no trash this user may use, so %2 was left where it is</source>
        <translation>Le système de fichiers de %1 n’a pas de corbeille que cet utilisateur peut utiliser&#xa0;; %2 a donc été laissé à sa place</translation>
    </message>
    <message>
        <source>A setting cannot be used</source>
        <translation>Un réglage ne peut pas être utilisé</translation>
    </message>
    <message>
        <source>The rewrite journal %1 found for %2 is not one this program made for it (%3): it was not used and nothing was changed. Remove it, or have its owner remove it, to change %2 again.</source>
        <translation>Le journal de réécriture %1 trouvé pour %2 n’a pas été créé par ce programme pour ce fichier (%3) : il n’a pas été utilisé et rien n’a été modifié. Supprimez-le, ou faites-le supprimer par son propriétaire, pour pouvoir modifier %2 de nouveau.</translation>
    </message>
    <message>
        <source>The rewrite journal %1 of an unfinished change of %2 is damaged (%3): %2 may hold part old and part new content, and nothing was changed. Check %2, then remove %1.</source>
        <translation>Le journal de réécriture %1 d’une modification inachevée de %2 est endommagé (%3) : %2 peut contenir en partie l’ancien et en partie le nouveau contenu, et rien n’a été modifié. Vérifiez %2, puis supprimez %1.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>c’est un lien symbolique</translation>
    </message>
    <message>
        <source>it cannot be read: %1</source>
        <translation>il ne peut pas être lu : %1</translation>
    </message>
    <message>
        <source>it is not a regular file</source>
        <translation>ce n’est pas un fichier ordinaire</translation>
    </message>
    <message>
        <source>it has other names</source>
        <translation>il a d’autres noms</translation>
    </message>
    <message>
        <source>its owner may not write the file</source>
        <translation>son propriétaire n’a pas le droit d’écrire le fichier</translation>
    </message>
    <message>
        <source>others may write it</source>
        <translation>d’autres peuvent l’écrire</translation>
    </message>
    <message>
        <source>its group may write it</source>
        <translation>son groupe peut l’écrire</translation>
    </message>
    <message>
        <source>it is in the way and this user may not remove it</source>
        <translation>il gêne et cet utilisateur n’a pas le droit de le supprimer</translation>
    </message>
    <message>
        <source>its header is cut short</source>
        <translation>son en-tête est tronqué</translation>
    </message>
    <message>
        <source>its header cannot be read</source>
        <translation>son en-tête est illisible</translation>
    </message>
    <message>
        <source>it was written for another file</source>
        <translation>il a été écrit pour un autre fichier</translation>
    </message>
    <message>
        <source>its size does not match its header</source>
        <translation>sa taille ne correspond pas à son en-tête</translation>
    </message>
    <message>
        <source>its content is changed</source>
        <translation>son contenu a été modifié</translation>
    </message>
    <message>
        <source>the file points at a journal of another name</source>
        <translation>le fichier renvoie à un journal d’un autre nom</translation>
    </message>
    <message>
        <source>%1 cannot be changed: another program kept reading it; nothing was changed, try again</source>
        <translation>%1 ne peut pas être modifié : un autre programme n’a pas cessé de le lire ; rien n’a été modifié, réessayez</translation>
    </message>
    <message>
        <source>%1 cannot be read: another program kept changing it; try again</source>
        <translation>%1 ne peut pas être lu : un autre programme n’a pas cessé de le modifier ; réessayez</translation>
    </message>
    <message>
        <source>%1 cannot be read: changes of it keep being cut short; try again</source>
        <translation>%1 ne peut pas être lu : ses modifications sont sans cesse interrompues ; réessayez</translation>
    </message>
    <message>
        <source>%1 was left part way through a change by a program that was stopped; only a user who may write it can complete the change (%2)</source>
        <translation>%1 a été laissé au milieu d’une modification par un programme arrêté ; seul un utilisateur qui a le droit de l’écrire peut achever la modification (%2)</translation>
    </message>
    <message>
        <source>%1. The change is kept whole in %2 and will be completed when %3 is next read or changed: do not make it again.</source>
        <translation>%1. La modification est conservée entière dans %2 et sera achevée à la prochaine lecture ou modification de %3 : ne la refaites pas.</translation>
    </message>
    <message>
        <source>%1 is the SigsDB file itself, not a copy of it; nothing was merged</source>
        <translation>%1 est le fichier SigsDB lui-même, pas une copie ; rien n’a été fusionné</translation>
    </message>
    <message>
        <source>%1 is a symbolic link, not a copy a sync program left; nothing was merged</source>
        <translation>%1 est un lien symbolique, pas une copie laissée par un programme de synchronisation ; rien n’a été fusionné</translation>
    </message>
    <message>
        <source>%1 is not a regular file; nothing was merged</source>
        <translation>%1 n’est pas un fichier ordinaire ; rien n’a été fusionné</translation>
    </message>
    <message>
        <source>%1 belongs to another user; nothing was merged (tessivo-cli merge --force merges it if you trust it)</source>
        <translation>%1 appartient à un autre utilisateur ; rien n’a été fusionné (tessivo-cli merge --force la fusionne si vous lui faites confiance)</translation>
    </message>
    <message>
        <source>%1 was merged into %2 but could not be moved to the trash (%3): remove it yourself; merging it again changes nothing</source>
        <translation>%1 a été fusionné dans %2 mais n’a pas pu être mis à la corbeille (%3) : supprimez-le vous-même ; le fusionner de nouveau ne change rien</translation>
    </message>
    <message>
        <source>The file was changed by another program while it was being saved, so nothing was written over it</source>
        <translation>Le fichier a été modifié par un autre programme pendant son enregistrement, et rien n’a été écrit par-dessus</translation>
    </message>
    <message>
        <source>%1 was replaced by another program while it was being saved, and the file it put there could not be put back: it is %2</source>
        <translation>%1 a été remplacé par un autre programme pendant son enregistrement, et le fichier qu’il y a mis n’a pas pu être remis en place&#xa0;: il se trouve en %2</translation>
    </message>
    <message>
        <source>The sigs database %1 changed on disk and could not be read again: %2</source>
        <translation>La base de sigs %1 a changé sur le disque et n’a pas pu être relue&#xa0;: %2</translation>
    </message>
    <message>
        <source>%1 belongs to another user. Merge it anyway? Merge it only if you trust that user with your sigs.</source>
        <translation>%1 appartient à un autre utilisateur. La fusionner quand même&#xa0;? Ne la fusionnez que si vous confiez vos sigs à cet utilisateur.</translation>
    </message>
</context>
<context>
    <name>BusyWork</name>
    <message>
        <source>Please wait</source>
        <translation>Veuillez patienter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Cancelling...</source>
        <translation>Annulation...</translation>
    </message>
    <message>
        <source>Another program may be changing the sigs database: waiting until it is done.</source>
        <translation>Un autre programme modifie peut-être la base de sigs&#xa0;: attente de la fin de ses modifications.</translation>
    </message>
</context>
<context>
    <name>FileFilter</name>
    <message>
        <source>Text files</source>
        <translation>Fichiers texte</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Tous les fichiers</translation>
    </message>
    <message>
        <source>Sigs database file</source>
        <translation>Base de sigs</translation>
    </message>
    <message>
        <source>Sig files (*.SIG)</source>
        <translation>Fichiers de sig (*.SIG)</translation>
    </message>
    <message>
        <source>Text files (*.TXT)</source>
        <translation>Fichiers texte (*.TXT)</translation>
    </message>
    <message>
        <source>All files (*.*)</source>
        <translation>Tous les fichiers (*.*)</translation>
    </message>
</context>
<context>
    <name>tessivo::ConflictBar</name>
    <message>
        <source>Conflict copies</source>
        <translation>Copies en conflit</translation>
    </message>
    <message>
        <source>&amp;Merge</source>
        <translation>F&amp;usionner</translation>
    </message>
    <message>
        <source>&amp;Later</source>
        <translation>&amp;Plus tard</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Fe&amp;rmer</translation>
    </message>
</context>
<context>
    <name>tessivo::TAboutBox</name>
    <message>
        <source>About</source>
        <translation>À propos de Tessivo</translation>
    </message>
    <message>
        <source>Tessivo - 32 bit</source>
        <translation>Tessivo – 32 bits</translation>
    </message>
    <message>
        <source>Version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>© 2026 the Tessivo developers, MIT licence</source>
        <translation>© 2026 les développeurs de Tessivo, licence MIT</translation>
    </message>
    <message>
        <source>See docs for more info.</source>
        <translation>Plus d’informations dans la documentation.</translation>
    </message>
    <message>
        <source>Visit the Tessivo homepage at: </source>
        <translation>Le site de Tessivo&#xa0;: </translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Tessivo icon</source>
        <translation>Icône de Tessivo</translation>
    </message>
    <message>
        <source>Opens the home page in the web browser</source>
        <translation>Ouvre le site dans le navigateur web</translation>
    </message>
</context>
<context>
    <name>tessivo::TAddSigDialog</name>
    <message>
        <source>Add quote</source>
        <translation>Ajouter une citation</translation>
    </message>
    <message>
        <source>OK/Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>New sig text</source>
        <translation>Texte de la nouvelle sig</translation>
    </message>
</context>
<context>
    <name>tessivo::TEditTextForm</name>
    <message>
        <source>Edit e-mail info text</source>
        <translation>Modifier le texte d’informations e-mail</translation>
    </message>
    <message>
        <source>&amp;Import text</source>
        <translation>&amp;Importer</translation>
    </message>
    <message>
        <source>&amp;Clear text</source>
        <translation>&amp;Effacer</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Ca&amp;ncel</source>
        <translation>&amp;Annuler</translation>
    </message>
    <message>
        <source>E-mail info text</source>
        <translation>Texte d’informations e-mail</translation>
    </message>
</context>
<context>
    <name>tessivo::TFileOptions</name>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>SigsDB file</source>
        <translation>Fichier SigsDB</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir...</translation>
    </message>
    <message>
        <source>Send sig to</source>
        <translation>Envoyer la sig vers</translation>
    </message>
    <message>
        <source>Clipboard</source>
        <translation>Presse-papiers</translation>
    </message>
    <message>
        <source>Active sig file:</source>
        <translation>Fichier actif&#xa0;:</translation>
    </message>
    <message>
        <source>Insert sig ID (-- )</source>
        <translation>Insérer l’ID de sig (-- )</translation>
    </message>
    <message>
        <source>Use e-mail info file</source>
        <translation>Utiliser le fichier d’infos e-mail</translation>
    </message>
    <message>
        <source>&amp;Edit text...</source>
        <translation>&amp;Modifier le texte...</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>Active sig file</source>
        <translation>Fichier de sig actif</translation>
    </message>
    <message>
        <source>Browse for the SigsDB file</source>
        <translation>Choisir le fichier SigsDB</translation>
    </message>
    <message>
        <source>Browse for the active sig file</source>
        <translation>Choisir le fichier de sig actif</translation>
    </message>
    <message>
        <source>Loading the sigs database...</source>
        <translation>Chargement de la base de sigs...</translation>
    </message>
</context>
<context>
    <name>tessivo::TFind</name>
    <message>
        <source>Search for</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Text to find</source>
        <translation>Texte à chercher</translation>
    </message>
    <message>
        <source>Case-sensitive</source>
        <translation>Respecter la casse</translation>
    </message>
    <message>
        <source>&amp;Find first</source>
        <translation>&amp;Rechercher</translation>
    </message>
    <message>
        <source>Find &amp;next</source>
        <translation>&amp;Suivant</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Annuler</translation>
    </message>
</context>
<context>
    <name>tessivo::TTessivoMain</name>
    <message>
        <source>Add a quote</source>
        <translation>Ajouter une citation</translation>
    </message>
    <message>
        <source>Delete current quote</source>
        <translation>Supprimer la citation affichée</translation>
    </message>
    <message>
        <source>Go to first quote in file</source>
        <translation>Aller à la première citation du fichier</translation>
    </message>
    <message>
        <source>Go to previous quote</source>
        <translation>Aller à la citation précédente</translation>
    </message>
    <message>
        <source>Go to next quote</source>
        <translation>Aller à la citation suivante</translation>
    </message>
    <message>
        <source>Go to last quote in file</source>
        <translation>Aller à la dernière citation du fichier</translation>
    </message>
    <message>
        <source>Change options</source>
        <translation>Modifier les options</translation>
    </message>
    <message>
        <source>Search for quotes with a text string in</source>
        <translation>Rechercher les citations qui contiennent un texte</translation>
    </message>
    <message>
        <source>Choose a random quote</source>
        <translation>Choisir une citation au hasard</translation>
    </message>
    <message>
        <source>Choose current sig</source>
        <translation>Choisir la sig affichée</translation>
    </message>
    <message>
        <source>Copy to clipboard</source>
        <translation>Copier dans le presse-papiers</translation>
    </message>
    <message>
        <source>Cut</source>
        <translation>Couper</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Copier</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fichier</translation>
    </message>
    <message>
        <source>&amp;Options</source>
        <translation>&amp;Options...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>&amp;Quitter</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>É&amp;dition</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>Co&amp;uper</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Copier</translation>
    </message>
    <message>
        <source>&amp;Find...</source>
        <translation>&amp;Rechercher...</translation>
    </message>
    <message>
        <source>&amp;Sigs</source>
        <translation>&amp;Sigs</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Ajouter</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Supprimer</translation>
    </message>
    <message>
        <source>&amp;First</source>
        <translation>Pre&amp;mière</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>P&amp;récédente</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>Sui&amp;vante</translation>
    </message>
    <message>
        <source>&amp;Last</source>
        <translation>&amp;Dernière</translation>
    </message>
    <message>
        <source>&amp;Choose current</source>
        <translation>&amp;Choisir l’actuelle</translation>
    </message>
    <message>
        <source>Copy to clip&amp;board</source>
        <translation>Copier dans le &amp;presse-papiers</translation>
    </message>
    <message>
        <source>Choose &amp;random</source>
        <translation>Choisir au &amp;hasard</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Aide</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>À &amp;propos de Tessivo</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Sommaire</translation>
    </message>
    <message>
        <source>No sigs</source>
        <translation>Aucune sig</translation>
    </message>
    <message>
        <source>Sig text</source>
        <translation>Texte de la sig</translation>
    </message>
    <message>
        <source>Toolbar</source>
        <translation>Barre d’outils</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Supprimer</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Première</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Précédente</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivante</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Dernière</translation>
    </message>
    <message>
        <source>Options</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Find</source>
        <translation>Rechercher</translation>
    </message>
    <message>
        <source>Random</source>
        <translation>Au hasard</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>A sync program left copies of the sigs database %1 beside it, as two machines changed it while apart: %2. Merge keeps every sig added on either machine and moves each copy to the trash.</source>
        <translation>Un programme de synchronisation a laissé des copies de la base de sigs %1 à côté d’elle, car deux machines l’ont modifiée séparément&#xa0;: %2. Fusionner garde chaque sig ajoutée sur l’une ou l’autre machine et met chaque copie à la corbeille.</translation>
    </message>
    <message>
        <source>%1 was merged (sigs brought in: %2) and moved to the trash.</source>
        <translation>%1 a été fusionnée (sigs apportées&#xa0;: %2) et mise à la corbeille.</translation>
    </message>
    <message>
        <source>Sigs in the database now: %1.</source>
        <translation>Sigs désormais dans la base&#xa0;: %1.</translation>
    </message>
    <message>
        <source>No change log describes it: only the sigs it had more were added, none was deleted.</source>
        <translation>Aucun journal de modifications ne la décrit&#xa0;: seules les sigs qu’elle avait en plus ont été ajoutées, aucune n’a été supprimée.</translation>
    </message>
</context>
</TS>
