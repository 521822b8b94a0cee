; The Windows installer: for the current user alone, no administrator rights, German.
;   makensis -DNAME=... -DAPP_ID=... -DVERSION=... -DSIZE=... -DSTAGE=DIR -DICON=FILE.ico
;            -DOUTFILE=FILE installer.nsi
; STAGE holds what the zip holds: the program and everything it needs beside it; SIZE is
; what it takes, in megabytes with a decimal comma, as a German reader writes it.
; /S installs (and the uninstaller removes) without asking; /D=FOLDER, last, chooses where.
; 64-bit, as the program is: a 32-bit setup would need Windows-on-Windows.
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${APP_ID}"
; A book (*.buch) opens in the editor with a double-click, for the current user alone.
!define CLASSES "Software\Classes"
!define PROG_ID "Vardenholm.Buch"

Name "${NAME}"
OutFile "${OUTFILE}"
; The user's own programs folder, where a program installed without rights belongs.
InstallDir "$LOCALAPPDATA\Programs\${NAME}"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
; No line about the tool that made the installer at the foot of its pages.
BrandingText " "
; NSIS writes sizes with a decimal point; the pages say the size themselves, with a comma.
SpaceTexts none
VIProductVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=1031 "ProductName" "${NAME}"
VIAddVersionKey /LANG=1031 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "FileDescription" "${NAME} einrichten"
VIAddVersionKey /LANG=1031 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=1031 "LegalCopyright" "Vardenholm"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_WELCOMEPAGE_TITLE "Willkommen beim ${NAME}"
!define MUI_WELCOMEPAGE_TEXT "Dieser Assistent richtet den ${NAME} ${VERSION} ein, den Editor \
für die Bücher von Vardenholm.$\r$\n$\r$\nEr wird nur für Sie eingerichtet, in Ihrem eigenen \
Programmordner; dazu braucht es keine Administratorrechte, und andere Programme bleiben, wie \
sie sind. Das Programm braucht etwa ${SIZE} MB.$\r$\n$\r$\nKlicken Sie auf Weiter, um \
fortzufahren."
!define MUI_DIRECTORYPAGE_TEXT_TOP "Der ${NAME} wird in den folgenden Ordner eingerichtet. \
Er braucht dort etwa ${SIZE} MB. Um einen anderen Ordner zu wählen, klicken Sie auf \
Durchsuchen."
!define MUI_FINISHPAGE_RUN "$INSTDIR\${APP_ID}.exe"
; The desktop shortcut, asked for where there is room for the whole question.
!define MUI_FINISHPAGE_SHOWREADME ""
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!define MUI_FINISHPAGE_SHOWREADME_TEXT "Verknüpfung auf dem Desktop anlegen"
!define MUI_FINISHPAGE_SHOWREADME_FUNCTION DesktopShortcut
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "German"

Function DesktopShortcut
    SetShellVarContext current
    CreateShortcut "$DESKTOP\${NAME}.lnk" "$INSTDIR\${APP_ID}.exe"
FunctionEnd

Section "${NAME}" program
    SectionIn RO
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File /r "${STAGE}/*"
    WriteUninstaller "$INSTDIR\Deinstallieren.exe"
    CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\${APP_ID}.exe"
    ; Listed among the installed apps, under the current user, with the room it takes.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Vardenholm"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${APP_ID}.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Deinstallieren.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Deinstallieren.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
    ; The file type, its icon and how it opens; the editor among the programs "Öffnen mit"
    ; offers for it.
    WriteRegStr HKCU "${CLASSES}\${PROG_ID}" "" "Vardenholm-Buch"
    WriteRegStr HKCU "${CLASSES}\${PROG_ID}\DefaultIcon" "" '"$INSTDIR\${APP_ID}.exe",0'
    WriteRegStr HKCU "${CLASSES}\${PROG_ID}\shell\open\command" "" \
        '"$INSTDIR\${APP_ID}.exe" "%1"'
    WriteRegStr HKCU "${CLASSES}\.buch" "" "${PROG_ID}"
    WriteRegStr HKCU "${CLASSES}\.buch\OpenWithProgids" "${PROG_ID}" ""
    WriteRegStr HKCU "${CLASSES}\Applications\${APP_ID}.exe" "FriendlyAppName" "${NAME}"
    WriteRegStr HKCU "${CLASSES}\Applications\${APP_ID}.exe\SupportedTypes" ".buch" ""
    WriteRegStr HKCU "${CLASSES}\Applications\${APP_ID}.exe\shell\open\command" "" \
        '"$INSTDIR\${APP_ID}.exe" "%1"'
    ; The desktop shows the new icon and double-click at once.
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$DESKTOP\${NAME}.lnk"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
    ; Exactly the association it made: ".buch" stays where another program has taken it.
    DeleteRegKey HKCU "${CLASSES}\${PROG_ID}"
    DeleteRegKey HKCU "${CLASSES}\Applications\${APP_ID}.exe"
    DeleteRegValue HKCU "${CLASSES}\.buch\OpenWithProgids" "${PROG_ID}"
    DeleteRegKey /ifempty HKCU "${CLASSES}\.buch\OpenWithProgids"
    ReadRegStr $0 HKCU "${CLASSES}\.buch" ""
    StrCmp $0 "${PROG_ID}" 0 +2
        DeleteRegValue HKCU "${CLASSES}\.buch" ""
    DeleteRegKey /ifempty HKCU "${CLASSES}\.buch"
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
    ; Only what the installer put there: a folder the user chose may hold other files. The
    ; player's drafts and word list lie elsewhere, in the application data, and stay.
    RMDir /r "$INSTDIR\platforms"
    RMDir /r "$INSTDIR\styles"
    RMDir /r "$INSTDIR\translations"
    RMDir /r "$INSTDIR\fonts"
    RMDir /r "$INSTDIR\dictionaries"
    Delete "$INSTDIR\LICENSE-hunspell.txt"
    RMDir /r "$INSTDIR\thesaurus"
    Delete "$INSTDIR\LICENSE-mythes.txt"
    Delete "$INSTDIR\LICENSE-dtl.txt"
    Delete "$INSTDIR\*.dll"
    Delete "$INSTDIR\${APP_ID}.exe"
    Delete "$INSTDIR\qt.conf"
    Delete "$INSTDIR\Deinstallieren.exe"
    RMDir "$INSTDIR"
SectionEnd
