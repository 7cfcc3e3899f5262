; Tarvello's installer for 64-bit Windows: installs the program for the current user alone,
; without administrator rights, into %LOCALAPPDATA%\Programs\Tarvello, with a Start-menu
; shortcut and an entry in Apps & features. Its pages are in Norwegian (Bokmål), as the program
; is: a welcome, the folder, the progress, and a last page that offers to start Tarvello.
; `setup.exe /S` installs silently; so does `Uninstall.exe /S` uninstall, as the entry's
; QuietUninstallString says.
;
; An update replaces a program that may be running. Both the installer and the uninstaller first
; ask every running copy to close as a user would, and wait for them (closeRunningCopies below);
; one that does not close leaves everything as it was, with a message by hand and a non-zero exit
; code when silent. The entry's version is written once the files are in place, so it never
; names a version that is not installed.
;
; The uninstaller removes what the installer made (the program, itself, the shortcut, the
; registry entry, the folder once it is empty) and nothing else: the settings in
; %APPDATA%\Tarvello belong to the user and stay.
;
; Built by cmake/WindowsPackages.cmake:
;   makensis -DVERSION=0.1.0 -DPROGRAM=.../tarvello.exe -DOUTFILE=.../tarvello-0.1.0-setup.exe tarvello.nsi

Unicode true
Target amd64-unicode
RequestExecutionLevel user
ManifestDPIAware true
SetCompressor /SOLID lzma

!ifndef VERSION
  !error "VERSION is not defined: makensis -DVERSION=x.y.z"
!endif
!ifndef PROGRAM
  !error "PROGRAM is not defined: makensis -DPROGRAM=path/of/tarvello.exe"
!endif
!ifndef OUTFILE
  !error "OUTFILE is not defined: makensis -DOUTFILE=path/of/the/installer.exe"
!endif

!include FileFunc.nsh
!include LogicLib.nsh
!include MUI2.nsh
!include WinMessages.nsh

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello"
; The class of the calculator's window (win32/CalculatorFrame.cpp), by which its running copies
; are found.
!define WINDOW_CLASS "TarvelloCalculator"
; How long the running copies have to close, in tenths of a second.
!define CLOSE_WAIT 50
; The exit code of an installer or uninstaller that stopped because a copy did not close.
!define EXIT_STILL_RUNNING 2

Name "Tarvello"
Caption "Tarvello ${VERSION}"
UninstallCaption "Tarvello ${VERSION}"
BrandingText "Tarvello ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Tarvello"
; An update goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow
; A file that cannot be written stops the installation (by hand: try again, or stop) rather than
; being skipped: an installation is whole or it is not made.
AllowSkipFiles off

; What Explorer shows in the installer's properties. Windows wants four numbers.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tarvello"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Tarvello ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "Tarvello"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) Tarvello. MIT licence."

; --- Pages (the Modern UI) ---
!define MUI_ICON "${__FILEDIR__}/tarvello.ico"
!define MUI_UNICON "${__FILEDIR__}/tarvello.ico"
!define MUI_ABORTWARNING
!define MUI_UNABORTWARNING

!define MUI_WELCOMEPAGE_TITLE "Velkommen til installasjonen av Tarvello ${VERSION}"
!define MUI_WELCOMEPAGE_TEXT "Tarvello regner ut merverdiavgift: beløp uten MVA, MVA og beløp med MVA.$\r$\n$\r$\nProgrammet installeres for deg alene og trenger ingen administratorrettigheter. Er Tarvello åpent, blir det lukket før filene byttes ut.$\r$\n$\r$\n$_CLICK"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "Tarvello er installert"
!define MUI_FINISHPAGE_TEXT "Tarvello ${VERSION} er klar til bruk, og du finner programmet på Start-menyen.$\r$\n$\r$\nTrykk Ferdig for å lukke veiviseren."
!define MUI_FINISHPAGE_RUN "$INSTDIR\tarvello.exe"
!define MUI_FINISHPAGE_RUN_TEXT "&Start Tarvello"
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "Norwegian"

LangString ShortcutComment ${LANG_NORWEGIAN} "Regn ut merverdiavgift: beløp uten MVA, MVA og beløp med MVA"
LangString Closing ${LANG_NORWEGIAN} "Lukker Tarvello ..."
; The buttons of the message are Windows's own, in the language of Windows: the text names none.
LangString NotClosed ${LANG_NORWEGIAN} "Tarvello er fortsatt åpent og ble ikke lukket, så installasjonen kan ikke fortsette.$\r$\n$\r$\nLukk Tarvello og prøv igjen, eller avbryt installasjonen. Da blir ingenting endret."
LangString un.NotClosed ${LANG_NORWEGIAN} "Tarvello er fortsatt åpent og ble ikke lukket, så avinstallasjonen kan ikke fortsette.$\r$\n$\r$\nLukk Tarvello og prøv igjen, eller avbryt avinstallasjonen. Da blir ingenting fjernet."
LangString StoppedRunning ${LANG_NORWEGIAN} "Avbrutt: Tarvello er fortsatt åpent."

; Asks every running copy of Tarvello to close as a user would, with a close request to its
; window (WM_CLOSE: the program saves its window's placement and ends), one window after the
; other, and waits for each window to go, then for the installed program's file to be free to
; replace (its process has ended). A copy that has not gone within CLOSE_WAIT gets the message:
; by hand, Retry asks again; Cancel, and a silent run, stop here with the exit code
; EXIT_STILL_RUNNING. Called before anything is changed.
!macro CLOSE_RUNNING_COPIES un
Function ${un}closeRunningCopies
    Push $R0
    Push $R1
    Push $R2
  ask:
    StrCpy $R1 0 ; tenths of a second waited
  nextWindow:
    FindWindow $R0 "${WINDOW_CLASS}"
    ${If} $R0 <> 0
        DetailPrint "$(Closing)"
        SendMessage $R0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
        ${DoWhile} $R1 < ${CLOSE_WAIT}
            IsWindow $R0 0 nextWindow
            Sleep 100
            IntOp $R1 $R1 + 1
        ${Loop}
        Goto notClosed
    ${EndIf}
    ; A window goes before its process has ended, and the running program's file cannot be
    ; written or removed until then.
    ${If} ${FileExists} "$INSTDIR\tarvello.exe"
        ${Do}
            ClearErrors
            FileOpen $R2 "$INSTDIR\tarvello.exe" a
            ${IfNot} ${Errors}
                FileClose $R2
                ${ExitDo}
            ${EndIf}
            IntCmp $R1 ${CLOSE_WAIT} notClosed 0 notClosed
            Sleep 100
            IntOp $R1 $R1 + 1
        ${Loop}
    ${EndIf}
    Pop $R2
    Pop $R1
    Pop $R0
    Return
  notClosed:
    MessageBox MB_RETRYCANCEL|MB_ICONEXCLAMATION "$(${un}NotClosed)" /SD IDCANCEL IDRETRY ask
    Pop $R2
    Pop $R1
    Pop $R0
    SetErrorLevel ${EXIT_STILL_RUNNING}
    Abort "$(StoppedRunning)"
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_COPIES ""
!insertmacro CLOSE_RUNNING_COPIES "un."

Section
    SetShellVarContext current
    Call closeRunningCopies
    SetOutPath "$INSTDIR"
    File "/oname=tarvello.exe" "${PROGRAM}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Tarvello.lnk" "$INSTDIR\tarvello.exe" "" \
        "$INSTDIR\tarvello.exe" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"

    ; The files are in place: now the entry may name their version.
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "Tarvello"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "Tarvello"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\tarvello.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    ; In KB: the two files this installer put in the folder, whatever else the folder holds.
    ${GetSize} "$INSTDIR" "/M=tarvello.exe /S=0B /G=0" $0 $1 $2
    ${GetSize} "$INSTDIR" "/M=Uninstall.exe /S=0B /G=0" $3 $1 $2
    IntOp $0 $0 + $3
    IntOp $0 $0 + 1023
    IntOp $0 $0 / 1024
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

; Only the files the installer wrote, one by one, so that a folder chosen by hand keeps
; whatever else it held; the folder goes only when it is empty.
Section "Uninstall"
    SetShellVarContext current
    Call un.closeRunningCopies
    Delete "$SMPROGRAMS\Tarvello.lnk"
    Delete "$INSTDIR\tarvello.exe"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
