; Tarvello's installer for 64-bit Windows: installs the program for the current user alone,
; without administrator rights, into %LOCALAPPDATA%\Programs\Tarvello, with a Start-menu
; shortcut and an entry in Apps & features. `setup.exe /S` installs silently; so does
; `Uninstall.exe /S` uninstall, as the entry's QuietUninstallString says.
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

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Tarvello"

Name "Tarvello"
Caption "Tarvello ${VERSION}"
BrandingText "Tarvello ${VERSION}"
OutFile "${OUTFILE}"
Icon "${__FILEDIR__}\tarvello.ico"
UninstallIcon "${__FILEDIR__}\tarvello.ico"
InstallDir "$LOCALAPPDATA\Programs\Tarvello"
; An update goes where the last installation went.
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails nevershow
ShowUninstDetails nevershow

; The pages in Norwegian (Bokmål) on a Norwegian Windows, in English elsewhere.
LoadLanguageFile "${NSISDIR}\Contrib\Language files\English.nlf"
LoadLanguageFile "${NSISDIR}\Contrib\Language files\Norwegian.nlf"
LangString ShortcutComment ${LANG_ENGLISH} "Work out VAT: the amount excluding VAT, the VAT and the amount including VAT"
LangString ShortcutComment ${LANG_NORWEGIAN} "Regn ut merverdiavgift: beløp uten MVA, MVA og beløp med MVA"

; What Explorer shows in the installer's properties. Windows wants four numbers.
VIProductVersion "${VERSION}.0"
VIFileVersion "${VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "Tarvello"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "FileDescription" "Tarvello ${VERSION} Setup"
VIAddVersionKey /LANG=0 "CompanyName" "Tarvello"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) Tarvello. MIT licence."

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
    SetShellVarContext current
    SetOutPath "$INSTDIR"
    File "/oname=tarvello.exe" "${PROGRAM}"
    WriteUninstaller "$INSTDIR\Uninstall.exe"
    CreateShortCut "$SMPROGRAMS\Tarvello.lnk" "$INSTDIR\tarvello.exe" "" \
        "$INSTDIR\tarvello.exe" 0 SW_SHOWNORMAL "" "$(ShortcutComment)"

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
    Delete "$SMPROGRAMS\Tarvello.lnk"
    Delete "$INSTDIR\tarvello.exe"
    Delete "$INSTDIR\Uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
