<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>AppearanceView</name>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>System follows your device appearance and switches automatically.</source>
        <translation>„System“ folgt dem Erscheinungsbild des Geräts und wechselt von selbst.</translation>
    </message>
</context>
<context>
    <name>BackgroundSwatches</name>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Colour %1</source>
        <translation>Farbe %1</translation>
    </message>
</context>
<context>
    <name>CapsuleSwitch</name>
    <message>
        <source>On</source>
        <translation>Ein</translation>
    </message>
    <message>
        <source>Off</source>
        <translation>Aus</translation>
    </message>
    <message>
        <source>Tap to toggle</source>
        <translation>Zum Umschalten antippen</translation>
    </message>
</context>
<context>
    <name>ColorPickerDialog</name>
    <message>
        <source>Custom Color</source>
        <translation>Eigene Farbe</translation>
    </message>
    <message>
        <source>Chosen colour %1</source>
        <translation>Gewählte Farbe %1</translation>
    </message>
    <message>
        <source>Saturation and brightness</source>
        <translation>Sättigung und Helligkeit</translation>
    </message>
    <message>
        <source>Arrow keys move the colour; Shift moves it further</source>
        <translation>Pfeiltasten verschieben die Farbe, mit Umschalt weiter</translation>
    </message>
    <message>
        <source>Hue</source>
        <translation>Farbton</translation>
    </message>
    <message>
        <source>Hex</source>
        <translation>Hex</translation>
    </message>
    <message>
        <source>Hex colour</source>
        <translation>Hex-Farbe</translation>
    </message>
    <message>
        <source>Recent colour %1</source>
        <translation>Zuletzt benutzte Farbe %1</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Fertig</translation>
    </message>
</context>
<context>
    <name>CompanionCard</name>
    <message>
        <source>Lumet, open its store page</source>
        <translation>Lumet, Store-Seite öffnen</translation>
    </message>
    <message>
        <source>Lumet, special offer, open its store page</source>
        <translation>Lumet, Sonderangebot, Store-Seite öffnen</translation>
    </message>
    <message>
        <source>Special Offer</source>
        <translation>Sonderangebot</translation>
    </message>
    <message>
        <source>Capture ProRAW with DSLR-like manual controls.</source>
        <translation>ProRAW aufnehmen, mit manueller Steuerung wie bei einer Spiegelreflex.</translation>
    </message>
    <message>
        <source>Exclusive discount for Vistrel users</source>
        <translation>Exklusiver Rabatt für Vistrel-Nutzer</translation>
    </message>
</context>
<context>
    <name>CoreTexts</name>
    <message>
        <source>Panorama</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>Turn photos into swipeable posts</source>
        <translation>Fotos als wischbare Beiträge</translation>
    </message>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
    <message>
        <source>Split photos into seamless grids</source>
        <translation>Fotos nahtlos in Kacheln teilen</translation>
    </message>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Borders for uncropped posts</source>
        <translation>Ränder statt Beschnitt</translation>
    </message>
    <message>
        <source>ShotCard</source>
        <translation>ShotCard</translation>
    </message>
    <message>
        <source>Showcase your camera settings</source>
        <translation>Zeig deine Kameraeinstellungen</translation>
    </message>
    <message>
        <source>System</source>
        <translation>System</translation>
    </message>
    <message>
        <source>Light</source>
        <translation>Hell</translation>
    </message>
    <message>
        <source>Dark</source>
        <translation>Dunkel</translation>
    </message>
</context>
<context>
    <name>CropCanvas</name>
    <message>
        <source>Photo canvas</source>
        <translation>Fotofläche</translation>
    </message>
    <message>
        <source>Drag to move the photo, scroll or pinch to zoom, double-click to reset</source>
        <translation>Ziehen verschiebt das Foto, Scrollen oder Zwei-Finger-Geste zoomt, Doppelklick setzt zurück</translation>
    </message>
</context>
<context>
    <name>CustomColourButton</name>
    <message>
        <source>Custom Color</source>
        <translation>Eigene Farbe</translation>
    </message>
</context>
<context>
    <name>FeatureRequestRow</name>
    <message numerus="yes">
        <source>%n votes, you voted</source>
        <translation>
            <numerusform>%n Stimme, du hast abgestimmt</numerusform>
            <numerusform>%n Stimmen, du hast abgestimmt</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Vote, %n votes</source>
        <translation>
            <numerusform>Abstimmen, %n Stimme</numerusform>
            <numerusform>Abstimmen, %n Stimmen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>FeatureRequestView</name>
    <message>
        <source>Feature Request</source>
        <translation>Funktionswunsch</translation>
    </message>
    <message>
        <source>Propose a feature</source>
        <translation>Funktion vorschlagen</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>What should it do? (optional)</source>
        <translation>Was soll sie können? (optional)</translation>
    </message>
    <message>
        <source>%1/%2</source>
        <translation>%1/%2</translation>
    </message>
    <message>
        <source>Propose</source>
        <translation>Vorschlagen</translation>
    </message>
    <message>
        <source>Requests and votes are kept on this computer only.</source>
        <translation>Wünsche und Stimmen bleiben nur auf diesem Computer.</translation>
    </message>
    <message>
        <source>No requests yet. Propose the first one.</source>
        <translation>Noch keine Wünsche. Schlag den ersten vor.</translation>
    </message>
</context>
<context>
    <name>GridOnboardingStepView</name>
    <message>
        <source>Slice your photo
into a puzzle.</source>
        <translation>Zerleg dein Foto
in ein Puzzle.</translation>
    </message>
    <message>
        <source>Split one photo into clean grid tiles that line up on your profile.</source>
        <translation>Teil ein Foto in saubere Kacheln, die sich im Profil zum Raster fügen.</translation>
    </message>
</context>
<context>
    <name>GridShareSheet</name>
    <message>
        <source>Post to Instagram</source>
        <translation>Auf Instagram posten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>, posted</source>
        <translation>, gepostet</translation>
    </message>
    <message>
        <source>Post in reverse order</source>
        <translation>In umgekehrter Reihenfolge posten</translation>
    </message>
    <message>
        <source>Start with tile 1, finish with tile %1.</source>
        <translation>Mit Kachel 1 beginnen, mit Kachel %1 enden.</translation>
    </message>
    <message>
        <source>All tiles shared</source>
        <translation>Alle Kacheln geteilt</translation>
    </message>
    <message>
        <source>Share Tile %1</source>
        <translation>Kachel %1 teilen</translation>
    </message>
    <message numerus="yes">
        <source>%1 of %n tiles posted</source>
        <translation>
            <numerusform>%1 von %n Kachel gepostet</numerusform>
            <numerusform>%1 von %n Kacheln gepostet</numerusform>
        </translation>
    </message>
    <message>
        <source>Tile %1 of %2</source>
        <translation>Kachel %1 von %2</translation>
    </message>
</context>
<context>
    <name>GridView</name>
    <message>
        <source>Grid</source>
        <translation>Raster</translation>
    </message>
</context>
<context>
    <name>HdrMark</name>
    <message>
        <source>The files keep the photo&apos;s HDR. Click to save them without it.</source>
        <translation>Die Dateien behalten das HDR des Fotos. Klicken, um sie ohne HDR zu speichern.</translation>
    </message>
    <message>
        <source>The files are saved without the photo&apos;s HDR. Click to keep it.</source>
        <translation>Die Dateien werden ohne das HDR des Fotos gespeichert. Klicken, um es zu behalten.</translation>
    </message>
    <message>
        <source>HDR</source>
        <translation>HDR</translation>
    </message>
    <message>
        <source>HDR off</source>
        <translation>HDR aus</translation>
    </message>
</context>
<context>
    <name>HomeView</name>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
    <message>
        <source>Turn one photo into a grid, panorama, or square.</source>
        <translation>Mach aus einem Foto ein Raster, ein Panorama oder ein Quadrat.</translation>
    </message>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
</context>
<context>
    <name>OnboardingStepBadge</name>
    <message>
        <source>Page %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>OnboardingStepContent</name>
    <message>
        <source>Make every photo
feed-ready.</source>
        <translation>Jedes Foto
bereit für den Feed.</translation>
    </message>
    <message>
        <source>Split, tile, and frame your shots for Instagram, perfectly every time.</source>
        <translation>Teilen, kacheln und rahmen: deine Bilder für Instagram, jedes Mal perfekt.</translation>
    </message>
</context>
<context>
    <name>OnboardingView</name>
    <message>
        <source>Introduction</source>
        <translation>Einführung</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
    <message>
        <source>LET&apos;S GO</source>
        <translation>LOS GEHT’S</translation>
    </message>
    <message>
        <source>NEXT</source>
        <translation>WEITER</translation>
    </message>
</context>
<context>
    <name>PanoramaOnboardingStepView</name>
    <message>
        <source>One wide shot.
A seamless carousel.</source>
        <translation>Ein weites Bild.
Ein nahtloses Karussell.</translation>
    </message>
    <message>
        <source>Turn one landscape image into a swipeable multi-post panorama.</source>
        <translation>Mach aus einem Querformat ein wischbares Panorama über mehrere Beiträge.</translation>
    </message>
</context>
<context>
    <name>PanoramaView</name>
    <message>
        <source>Panorama</source>
        <translation>Panorama</translation>
    </message>
    <message>
        <source>Slides</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Aspect ratio %1</source>
        <translation>Seitenverhältnis %1</translation>
    </message>
    <message numerus="yes">
        <source>%n slides</source>
        <translation>
            <numerusform>%n Bild</numerusform>
            <numerusform>%n Bilder</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>PhotoPickerView</name>
    <message>
        <source>Select an image to start</source>
        <translation>Wähl ein Bild, um zu beginnen</translation>
    </message>
    <message>
        <source>Opens a photo, or drop one here</source>
        <translation>Öffnet ein Foto, oder leg eines hier ab</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Images</source>
        <translation>Bilder</translation>
    </message>
    <message>
        <source>All files</source>
        <translation>Alle Dateien</translation>
    </message>
</context>
<context>
    <name>RatingDialog</name>
    <message>
        <source>Enjoying Vistrel?</source>
        <translation>Gefällt dir Vistrel?</translation>
    </message>
    <message>
        <source>Click a star to rate it.</source>
        <translation>Klick auf einen Stern, um zu bewerten.</translation>
    </message>
    <message>
        <source>1 star</source>
        <translation>1 Stern</translation>
    </message>
    <message>
        <source>Not Now</source>
        <translation>Nicht jetzt</translation>
    </message>
    <message>
        <source>Submit</source>
        <translation>Senden</translation>
    </message>
    <message numerus="yes">
        <source>%n stars</source>
        <translation>
            <numerusform>%n Stern</numerusform>
            <numerusform>%n Sterne</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>RootView</name>
    <message>
        <source>Home</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
</context>
<context>
    <name>SaveActionButton</name>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
</context>
<context>
    <name>ScreenHeader</name>
    <message>
        <source>Back</source>
        <translation>Zurück</translation>
    </message>
</context>
<context>
    <name>SettingsFooter</name>
    <message>
        <source>Made with</source>
        <translation>Gemacht mit</translation>
    </message>
    <message>
        <source>in %1</source>
        <translation>in %1</translation>
    </message>
    <message>
        <source>India</source>
        <translation>Indien</translation>
    </message>
</context>
<context>
    <name>SettingsView</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Feature Request</source>
        <translation>Funktionswunsch</translation>
    </message>
    <message>
        <source>Write a Review</source>
        <translation>Bewertung schreiben</translation>
    </message>
    <message>
        <source>Share Vistrel</source>
        <translation>Vistrel teilen</translation>
    </message>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
    <message>
        <source>Vistrel</source>
        <translation>Vistrel</translation>
    </message>
</context>
<context>
    <name>ShareActionButton</name>
    <message>
        <source>Share</source>
        <translation>Teilen</translation>
    </message>
</context>
<context>
    <name>ShareSheet</name>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Open %1</source>
        <translation>%1 öffnen</translation>
    </message>
    <message>
        <source>Share 1 file</source>
        <translation>1 Datei teilen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Files to share; drag them to a browser or a folder</source>
        <translation>Dateien zum Teilen, in einen Browser oder Ordner ziehen</translation>
    </message>
    <message>
        <source>Drag the files onto a browser&apos;s upload area or into a folder.</source>
        <translation>Zieh die Dateien auf den Upload-Bereich eines Browsers oder in einen Ordner.</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Copy the files</source>
        <translation>Dateien kopieren</translation>
    </message>
    <message>
        <source>Show in Folder</source>
        <translation>Im Ordner zeigen</translation>
    </message>
    <message>
        <source>Send to %1</source>
        <translation>An %1 senden</translation>
    </message>
    <message>
        <source>Sending…</source>
        <translation>Wird gesendet …</translation>
    </message>
    <message numerus="yes">
        <source>Share %n files</source>
        <translation>
            <numerusform>%n Datei teilen</numerusform>
            <numerusform>%n Dateien teilen</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>ShotCardOnboardingStepView</name>
    <message>
        <source>Frame your shot
with its story.</source>
        <translation>Rahm dein Bild
mit seiner Geschichte.</translation>
    </message>
    <message>
        <source>Add a clean strip with your camera, settings, and handle beneath the photo.</source>
        <translation>Füg unter dem Foto einen schlichten Streifen mit Kamera, Belichtung und Handle hinzu.</translation>
    </message>
</context>
<context>
    <name>ShotCardPreviewCard</name>
    <message>
        <source>ShotCard preview</source>
        <translation>ShotCard-Vorschau</translation>
    </message>
</context>
<context>
    <name>ShotCardSections</name>
    <message>
        <source>@yourhandle</source>
        <translation>@deinhandle</translation>
    </message>
    <message>
        <source>Your Name</source>
        <translation>Dein Name</translation>
    </message>
    <message>
        <source>your.studio</source>
        <translation>dein.studio</translation>
    </message>
    <message>
        <source>Shot by You</source>
        <translation>Fotografiert von dir</translation>
    </message>
    <message>
        <source>Style</source>
        <translation>Stil</translation>
    </message>
    <message>
        <source>Padding</source>
        <translation>Rand</translation>
    </message>
    <message>
        <source>Padding %1</source>
        <translation>Rand: %1</translation>
    </message>
    <message>
        <source>Camera info</source>
        <translation>Kamerainfo</translation>
    </message>
    <message>
        <source>Show</source>
        <translation>Zeigen</translation>
    </message>
    <message>
        <source>Show camera info</source>
        <translation>Kamerainfo zeigen</translation>
    </message>
    <message>
        <source>Alignment</source>
        <translation>Ausrichtung</translation>
    </message>
    <message>
        <source>Camera info at the %1</source>
        <translation>Kamerainfo: %1</translation>
    </message>
    <message>
        <source>Exif</source>
        <translation>Exif</translation>
    </message>
    <message>
        <source>Show exposure settings</source>
        <translation>Belichtung zeigen</translation>
    </message>
    <message>
        <source>Creator</source>
        <translation>Urheber</translation>
    </message>
    <message>
        <source>Show creator</source>
        <translation>Urheber zeigen</translation>
    </message>
    <message>
        <source>Handle</source>
        <translation>Handle</translation>
    </message>
    <message>
        <source>Clear handle</source>
        <translation>Handle löschen</translation>
    </message>
</context>
<context>
    <name>ShotCardView</name>
    <message>
        <source>ShotCard</source>
        <translation>ShotCard</translation>
    </message>
    <message>
        <source>No EXIF metadata available for this photo.</source>
        <translation>Dieses Foto hat keine EXIF-Metadaten.</translation>
    </message>
    <message>
        <source>You can still export your image with ShotCard.</source>
        <translation>Du kannst dein Bild trotzdem mit ShotCard exportieren.</translation>
    </message>
</context>
<context>
    <name>SquareCropView</name>
    <message>
        <source>Square</source>
        <translation>Quadrat</translation>
    </message>
    <message>
        <source>Border Style</source>
        <translation>Randstil</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Colour %1</source>
        <translation>Farbe %1</translation>
    </message>
    <message>
        <source>Aspect Ratio</source>
        <translation>Seitenverhältnis</translation>
    </message>
    <message>
        <source>Aspect ratio %1</source>
        <translation>Seitenverhältnis %1</translation>
    </message>
</context>
<context>
    <name>SquareOnboardingStepView</name>
    <message>
        <source>Full photo.
Nothing cropped out.</source>
        <translation>Das ganze Foto.
Nichts abgeschnitten.</translation>
    </message>
    <message>
        <source>Add space around the frame so the full image stays visible.</source>
        <translation>Füg Platz um das Bild hinzu, damit es ganz sichtbar bleibt.</translation>
    </message>
</context>
<context>
    <name>ToolChooser</name>
    <message>
        <source>Open %1 in</source>
        <translation>%1 öffnen in</translation>
    </message>
    <message>
        <source>Open “%1” in</source>
        <translation>„%1“ öffnen in</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>ToolScreen</name>
    <message>
        <source>Exporting</source>
        <translation>Wird exportiert</translation>
    </message>
    <message>
        <source>Opening photo</source>
        <translation>Foto wird geöffnet</translation>
    </message>
    <message>
        <source>Open Photo</source>
        <translation>Foto öffnen</translation>
    </message>
    <message>
        <source>Open Photo (Ctrl+O)</source>
        <translation>Foto öffnen (Strg+O)</translation>
    </message>
    <message>
        <source>Drop to open</source>
        <translation>Zum Öffnen ablegen</translation>
    </message>
</context>
<context>
    <name>ToolkitPreview</name>
    <message>
        <source>iPhone 17</source>
        <extracomment>The camera name on the ShotCard card&apos;s sample strip.</extracomment>
        <translation>iPhone 17</translation>
    </message>
    <message>
        <source>ISO 100 · f2.8</source>
        <extracomment>The exposure line on the ShotCard card&apos;s sample strip.</extracomment>
        <translation>ISO 100 · f2.8</translation>
    </message>
    <message>
        <source>@vistrel</source>
        <extracomment>The creator handle on the ShotCard card&apos;s sample strip.</extracomment>
        <translation>@vistrel</translation>
    </message>
</context>
<context>
    <name>vistrel::FeatureRequestViewModel</name>
    <message>
        <source>Give your request a title.</source>
        <translation>Gib deinem Wunsch einen Titel.</translation>
    </message>
    <message>
        <source>The title is too long: at most %1 characters.</source>
        <translation>Der Titel ist zu lang: höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>The description is too long: at most %1 characters.</source>
        <translation>Die Beschreibung ist zu lang: höchstens %1 Zeichen.</translation>
    </message>
    <message>
        <source>Your request could not be saved. Please try again.</source>
        <translation>Dein Wunsch konnte nicht gespeichert werden. Bitte versuch es noch einmal.</translation>
    </message>
    <message>
        <source>You have already voted for this request.</source>
        <translation>Du hast für diesen Wunsch schon abgestimmt.</translation>
    </message>
    <message>
        <source>This request is no longer on the board.</source>
        <translation>Dieser Wunsch steht nicht mehr auf der Liste.</translation>
    </message>
    <message>
        <source>Your vote could not be saved. Please try again.</source>
        <translation>Deine Stimme konnte nicht gespeichert werden. Bitte versuch es noch einmal.</translation>
    </message>
</context>
<context>
    <name>vistrel::FileChooserPortal</name>
    <message>
        <source>A file chooser is open already.</source>
        <translation>Eine Dateiauswahl ist schon offen.</translation>
    </message>
    <message>
        <source>The desktop&apos;s session bus cannot be reached.</source>
        <translation>Der Sitzungsbus des Desktops ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>The desktop&apos;s file chooser stopped.</source>
        <translation>Die Dateiauswahl des Desktops wurde beendet.</translation>
    </message>
    <message>
        <source>The desktop&apos;s file chooser could not be shown.</source>
        <translation>Die Dateiauswahl des Desktops konnte nicht angezeigt werden.</translation>
    </message>
</context>
<context>
    <name>vistrel::GridViewModel</name>
    <message>
        <source>Unable to share</source>
        <translation>Teilen nicht möglich</translation>
    </message>
</context>
<context>
    <name>vistrel::NativeShareSheet</name>
    <message>
        <source>The clipboard cannot be reached.</source>
        <translation>Die Zwischenablage ist nicht erreichbar.</translation>
    </message>
    <message>
        <source>Copied the link</source>
        <translation>Link kopiert</translation>
    </message>
    <message>
        <source>Copied 1 file</source>
        <translation>1 Datei kopiert</translation>
    </message>
    <message>
        <source>No program took the files. Drop them onto a browser&apos;s upload area or into a folder.</source>
        <translation>Kein Programm hat die Dateien angenommen. Leg sie auf den Upload-Bereich eines Browsers oder in einen Ordner.</translation>
    </message>
    <message>
        <source>No file manager is installed to show the files.</source>
        <translation>Kein Dateimanager installiert, der die Dateien zeigen kann.</translation>
    </message>
    <message>
        <source>No application is installed to open %1.</source>
        <translation>Kein Programm installiert, das %1 öffnen kann.</translation>
    </message>
    <message numerus="yes">
        <source>Copied %n files</source>
        <translation>
            <numerusform>%n Datei kopiert</numerusform>
            <numerusform>%n Dateien kopiert</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>vistrel::PhoneShare</name>
    <message>
        <source>Could not send %1 to %2.</source>
        <translation>%1 konnte nicht an %2 gesendet werden.</translation>
    </message>
</context>
<context>
    <name>vistrel::PhotoFileChooser</name>
    <message>
        <source>Open Photo</source>
        <translation>Foto öffnen</translation>
    </message>
</context>
<context>
    <name>vistrel::SettingsViewModel</name>
    <message>
        <source>Version %1 (%2)</source>
        <translation>Version %1 (%2)</translation>
    </message>
    <message>
        <source>No web browser is installed to open %1.</source>
        <translation>Kein Webbrowser installiert, der %1 öffnen kann.</translation>
    </message>
</context>
<context>
    <name>vistrel::ShotCardViewModel</name>
    <message>
        <source>None</source>
        <translation>Kein</translation>
    </message>
    <message>
        <source>Medium</source>
        <translation>Mittel</translation>
    </message>
    <message>
        <source>Large</source>
        <translation>Groß</translation>
    </message>
    <message>
        <source>Left</source>
        <translation>Links</translation>
    </message>
    <message>
        <source>Right</source>
        <translation>Rechts</translation>
    </message>
    <message>
        <source>Some metadata could not be kept</source>
        <translation>Einige Metadaten konnten nicht übernommen werden</translation>
    </message>
</context>
<context>
    <name>vistrel::SquareCropViewModel</name>
    <message>
        <source>Vertical</source>
        <translation>Vertikal</translation>
    </message>
    <message>
        <source>Horizontal</source>
        <translation>Horizontal</translation>
    </message>
</context>
<context>
    <name>vistrel::ToolExport</name>
    <message>
        <source>Unable to share</source>
        <translation>Teilen nicht möglich</translation>
    </message>
    <message>
        <source>Unable to save</source>
        <translation>Speichern nicht möglich</translation>
    </message>
    <message>
        <source>Saved to Photos</source>
        <translation>In Fotos gespeichert</translation>
    </message>
</context>
</TS>
