; The installer of the VemraQuorl reader tools: a 32-bit program like the tools it installs,
; so it reads and writes the registry's 32-bit view, the one the programs use.
; makensis -DSTAGE=<staged files> -DOUTFILE=<installer> -DPRODUCT_NSH=<Product.nsh>
;          -DFILES_NSH=<Files.nsh> (all four made by release/Installer.cmake)
; Exit codes under /S: 0 done; 3 a chosen component was refused or a registration failed
; (install.log says which); 4 a newer version is installed, nothing changed.
Unicode true
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh
!include "${PRODUCT_NSH}"
!include "${FILES_NSH}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT_NAME}"
; The first release's names for its uninstall entry and Start-menu folder: an install made by
; it is taken over like any earlier one, and its entry and shortcuts go.
!define LEGACY_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VemraQuorlTools"
!define LEGACY_MENU_FOLDER "$SMPROGRAMS\VemraQuorl Tools"
!define SIMREADER_DLL "$INSTDIR\simreader\simreader.dll"
!define RECORDER_DLL "$INSTDIR\recorder\quorlrec.dll"
!define CLASS_SERVER_KEY "CLSID\${QUORL_CLSID}\InprocServer32"
!define TYPELIB_VERSION_KEY "TypeLib\${QUORL_LIBID}\${QUORL_LIBVER}"
!define TYPELIB_WIN32_KEY "${TYPELIB_VERSION_KEY}\0\win32"
!define RECORDER_SERVER_KEY "CLSID\${RECORDER_CLSID}\InprocServer32"
; Kept in the installation folder for Add/Remove Programs' Modify.
!define SETUP_COPY "$INSTDIR\setup.exe"
!define EXIT_REFUSED 3
!define EXIT_NEWER_INSTALLED 4

Name "${PRODUCT_NAME} ${PRODUCT_VERSION}"
OutFile "${OUTFILE}"
; -DSIGN_COMMAND=<command> (scripts/release.sh --sign): the uninstaller signed before it is
; packed into the installer, and the installer once it is made.
!ifdef SIGN_COMMAND
  !uninstfinalize '${SIGN_COMMAND} "%1"'
  !finalize '${SIGN_COMMAND} "%1"'
!endif
InstallDir "$PROGRAMFILES32\${PRODUCT_NAME}"
; An earlier install's folder: an upgrade or a repair goes there (/D= still chooses another).
InstallDirRegKey HKLM "${UNINSTALL_KEY}" "InstallLocation"
RequestExecutionLevel admin
ShowInstDetails show
ShowUninstDetails show
VIProductVersion "${PRODUCT_VERSION}.0"
VIFileVersion "${PRODUCT_VERSION}.0"
VIAddVersionKey /LANG=0 "ProductName" "${PRODUCT_NAME}"
VIAddVersionKey /LANG=0 "CompanyName" "${COMPANY}"
VIAddVersionKey /LANG=0 "LegalCopyright" "${COMPANY}"
VIAddVersionKey /LANG=0 "FileDescription" "${PRODUCT_NAME} installer"
VIAddVersionKey /LANG=0 "FileVersion" "${PRODUCT_VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${PRODUCT_VERSION}"

Page components
Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Var Log             ; install.log in the installation folder, UTF-16 with a byte-order mark
Var PreviousDir     ; an earlier install's folder, empty when there is none
Var PreviousVersion
Var PreviousIsLegacy ; 1 when the earlier install is the first release's (LEGACY_UNINSTALL_KEY)

; -------------------------------------------------------------------------------- the log

; OpenLog <folder> <what>: appends to <folder>\install.log a dated heading for this run.
!macro OpenLog folder what
  FileOpen $Log "${folder}\install.log" a
  FileSeek $Log 0 END
  ${GetTime} "" "L" $R1 $R2 $R3 $R4 $R5 $R6 $R7
  FileWriteUTF16LE /BOM $Log "$R3-$R2-$R1 $R5:$R6:$R7 ${what}$\r$\n"
!macroend

; Note <text>: one line in the details and in the log.
!macro Note text
  DetailPrint "${text}"
  FileWriteUTF16LE $Log "${text}$\r$\n"
!macroend
!define Note "!insertmacro Note"

; Refuse <text>: what was skipped or failed and why: a message box, or under /S the log and
; the exit code.
!macro Refuse text
  ${Note} "${text}"
  MessageBox MB_OK|MB_ICONEXCLAMATION "${text}" /SD IDOK
  SetErrorLevel ${EXIT_REFUSED}
!macroend
!define Refuse "!insertmacro Refuse"

; ------------------------------------------------------------- files, folders, shortcuts

; The actions Files.nsh's lists take: <folder> is "" or "\sub\folder".
!macro InstallFile folder name
  SetOutPath "$INSTDIR${folder}"
  File "${STAGE}${folder}\${name}"
!macroend
!macro RemoveFile folder name
  Delete "$INSTDIR${folder}\${name}"
!macroend

!macro RMDir folder
  RMDir "$INSTDIR${folder}"
!macroend

; SelfRegisteringPrograms <action>: each program registers its own application identifier
; (/RegServer, /UnregServer). TestVemraQuorl takes its switch only at the very end of its
; command line: a blank after it would open its window.
!macro SelfRegisteringPrograms action
  !insertmacro ${action} "sample_VemraQuorl.exe"
  !insertmacro ${action} "TestVemraQuorl.exe"
!macroend
!macro RegServer exe
  ExecWait '"$INSTDIR\${exe}" /RegServer' $0
  ${If} $0 == 0
    ${Note} "${exe} /RegServer: exit code 0"
  ${Else}
    ${Refuse} "${exe} /RegServer failed: exit code $0."
  ${EndIf}
!macroend
!macro UnregServer exe
  ExecWait '"$INSTDIR\${exe}" /UnregServer' $0
  ${Note} "${exe} /UnregServer: exit code $0"
!macroend

; Shortcuts <action>: !insertmacro <action> "<name>" "<target>" for each Start-menu entry.
!macro Shortcuts action
  !insertmacro ${action} "VemraQuorl reader sample (Chinese)" "$INSTDIR\sample_VemraQuorl.exe"
  !insertmacro ${action} "VemraQuorl reader test (English)" "$INSTDIR\TestVemraQuorl.exe"
  !insertmacro ${action} "Start here" "$INSTDIR\START-HERE.txt"
!macroend
!macro CreateShortcut name target
  CreateShortcut "${MENU_FOLDER}\${name}.lnk" "${target}"
!macroend
!macro RemoveShortcut name target
  Delete "${MENU_FOLDER}\${name}.lnk"
!macroend

; ------------------------------------------------------------- registrations we remove

; <result> is 1 when the registration's path (the key's default value) is empty, that is
; nothing is registered, or names <dll>; 0 when it names another DLL.
!macro IsFreeOrOurs key dll result
  ReadRegStr ${result} HKCR "${key}" ""
  ${If} ${result} == ""
  ${OrIf} ${result} == "${dll}"
    StrCpy ${result} 1
  ${Else}
    StrCpy ${result} 0
  ${EndIf}
!macroend

; RemoveInterface <iid>: the interface's key that registering our type library wrote, in the
; 32-bit view, and in the 64-bit view too when $R9 is "both" (no 64-bit registration of the
; library remains, whose interfaces these would be). Only a key naming our library goes.
!macro RemoveInterface iid
  ReadRegStr $R8 HKCR "Interface\${iid}\TypeLib" ""
  ${If} $R8 == "${QUORL_LIBID}"
    DeleteRegKey HKCR "Interface\${iid}"
  ${EndIf}
  ${If} $R9 == both
    SetRegView 64
    ReadRegStr $R8 HKCR "Interface\${iid}\TypeLib" ""
    ${If} $R8 == "${QUORL_LIBID}"
      DeleteRegKey HKCR "Interface\${iid}"
    ${EndIf}
    SetRegView 32
  ${EndIf}
!macroend

; The functions both the installer (a component no longer chosen) and the uninstaller use.
!macro RemovalFunctions un
; QuorlCtrl's class and type library, each only while it names our simulated reader (a real
; component may have taken either since); the other's registration, and any 64-bit one, stay.
Function ${un}UnregisterSimReader
  ReadRegStr $1 HKCR "${CLASS_SERVER_KEY}" ""
  ${If} $1 == "${SIMREADER_DLL}"
    DeleteRegKey HKCR "CLSID\${QUORL_CLSID}"
    ${Note} "Simulated reader: class QuorlCtrl unregistered"
  ${ElseIf} $1 != ""
    ${Note} "Simulated reader: class QuorlCtrl names another DLL ($1), left as it is"
  ${EndIf}
  ReadRegStr $1 HKCR "${TYPELIB_WIN32_KEY}" ""
  ${If} $1 == "${SIMREADER_DLL}"
    DeleteRegKey HKCR "${TYPELIB_WIN32_KEY}"
    EnumRegKey $2 HKCR "${TYPELIB_VERSION_KEY}\0" 0
    ${If} $2 == ""
      DeleteRegKey HKCR "${TYPELIB_VERSION_KEY}"
      DeleteRegKey /ifempty HKCR "TypeLib\${QUORL_LIBID}"
      StrCpy $R9 both
      ${Note} "Simulated reader: type library VemraQuorlLib unregistered"
    ${Else}
      StrCpy $R9 32
      ${Note} "Simulated reader: type library VemraQuorlLib unregistered; its $2 registration and interfaces left as they are"
    ${EndIf}
    !insertmacro QuorlInterfaces RemoveInterface
  ${ElseIf} $1 != ""
    ${Note} "Simulated reader: type library VemraQuorlLib names another DLL ($1), left as it is"
  ${EndIf}
FunctionEnd

; Recording through our recorder is turned off first: that puts QuorlCtrl's registration back
; as the recorder found it.
Function ${un}TurnRecordingOff
  ReadRegStr $1 HKCR "${RECORDER_SERVER_KEY}" ""
  ${If} $1 == "${RECORDER_DLL}"
  ${AndIf} ${FileExists} "${RECORDER_DLL}"
    ExecWait '"$SYSDIR\regsvr32.exe" /s /u /n /i "${RECORDER_DLL}"' $0
    ${Note} "Recording turned off: regsvr32 exit code $0"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RemovalFunctions ""
!insertmacro RemovalFunctions "un."

; The first release's Start-menu entries.
!macro LegacyShortcuts
  Delete "${LEGACY_MENU_FOLDER}\sample_VemraQuorl.lnk"
  Delete "${LEGACY_MENU_FOLDER}\TestVemraQuorl.lnk"
  Delete "${LEGACY_MENU_FOLDER}\Start here.lnk"
  Delete "${LEGACY_MENU_FOLDER}\Uninstall.lnk"
!macroend

; ---------------------------------------------------------------------------- sections

Section "Programs" SecPrograms
  SectionIn RO
  SetShellVarContext all
  CreateDirectory "$INSTDIR"
  !insertmacro OpenLog "$INSTDIR" "${PRODUCT_NAME} ${PRODUCT_VERSION} into $INSTDIR"
  ; Installed elsewhere before: that copy goes first (its uninstaller keeps the user's files),
  ; so that one install remains and its registrations are not taken for another DLL's.
  ${If} $PreviousDir != ""
    ${If} $PreviousDir != $INSTDIR
      ${Note} "Version $PreviousVersion installed in $PreviousDir: removed first"
      ExecWait '"$PreviousDir\uninstall.exe" /S _?=$PreviousDir' $0
      ${Note} "Its uninstaller: exit code $0"
      Delete "$PreviousDir\uninstall.exe"
      RMDir "$PreviousDir"
    ${Else}
      ${Note} "Version $PreviousVersion installed here: replaced"
    ${EndIf}
  ${EndIf}
  ${If} $PreviousIsLegacy == 1
    DeleteRegKey HKLM "${LEGACY_UNINSTALL_KEY}"
    !insertmacro LegacyShortcuts
    RMDir "${LEGACY_MENU_FOLDER}"
    ${Note} "The first release's uninstall entry and Start-menu folder removed"
  ${EndIf}
  !insertmacro ProgramsFiles InstallFile
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ${If} $EXEPATH != "${SETUP_COPY}"
    CopyFiles /SILENT "$EXEPATH" "${SETUP_COPY}"
  ${EndIf}

  !insertmacro SelfRegisteringPrograms RegServer
  CreateDirectory "${MENU_FOLDER}"
  !insertmacro Shortcuts CreateShortcut
SectionEnd

; The simulated reader takes QuorlCtrl's class and type library: only when neither is
; registered to another DLL (a real component's, whose programs rely on it).
Section /o "Simulated reader (no hardware needed)" SecSimReader
  !insertmacro IsFreeOrOurs "${CLASS_SERVER_KEY}" "${SIMREADER_DLL}" $1
  !insertmacro IsFreeOrOurs "${TYPELIB_WIN32_KEY}" "${SIMREADER_DLL}" $2
  ${If} $1 != 1
  ${OrIf} $2 != 1
    ReadRegStr $1 HKCR "${CLASS_SERVER_KEY}" ""
    ReadRegStr $2 HKCR "${TYPELIB_WIN32_KEY}" ""
    ${Refuse} "Simulated reader not installed: QuorlCtrl is registered to another DLL (class: $1; type library: $2)."
    Return
  ${EndIf}
  !insertmacro SimReaderFiles InstallFile
  ClearErrors
  RegDLL "${SIMREADER_DLL}"
  ${If} ${Errors}
    ${Refuse} "Simulated reader: its registration failed."
  ${Else}
    ${Note} "Simulated reader registered: ${SIMREADER_DLL}"
  ${EndIf}
SectionEnd

; Installed only: recording is turned on by hand (recorder\README.txt).
Section /o "Recorder (records sessions with a real reader)" SecRecorder
  !insertmacro RecorderFiles InstallFile
  ${Note} "Recorder installed (recording is off): ${RECORDER_DLL}"
SectionEnd

; A component installed before and not chosen now (Modify) is removed.
Section "-components not chosen"
  ${IfNot} ${SectionIsSelected} ${SecSimReader}
  ${AndIf} ${FileExists} "${SIMREADER_DLL}"
    Call UnregisterSimReader
    !insertmacro SimReaderFiles RemoveFile
    ${Note} "Simulated reader removed"
  ${EndIf}
  ${IfNot} ${SectionIsSelected} ${SecRecorder}
  ${AndIf} ${FileExists} "${RECORDER_DLL}"
    Call TurnRecordingOff
    !insertmacro RecorderFiles RemoveFile
    ${Note} "Recorder removed"
  ${EndIf}
  !insertmacro ReleaseFolders RMDir
SectionEnd

Section "-finish"
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\sample_VemraQuorl.exe,0"
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "EstimatedSize" $0
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "ModifyPath" '"${SETUP_COPY}"'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
  ${Note} "done"
  FileClose $Log
SectionEnd

; /SIMREADER and /RECORDER choose those components (the components page does, too); those
; installed before stay chosen.
Function .onInit
  SetRegView 32
  ReadRegStr $PreviousDir HKLM "${UNINSTALL_KEY}" "InstallLocation"
  ReadRegStr $PreviousVersion HKLM "${UNINSTALL_KEY}" "DisplayVersion"
  StrCpy $PreviousIsLegacy 0
  ${If} $PreviousDir == ""
    ReadRegStr $PreviousDir HKLM "${LEGACY_UNINSTALL_KEY}" "InstallLocation"
    ReadRegStr $PreviousVersion HKLM "${LEGACY_UNINSTALL_KEY}" "DisplayVersion"
    ${If} $PreviousDir != ""
      StrCpy $PreviousIsLegacy 1
      ; InstallDirRegKey reads today's entry only: the default folder becomes the earlier one
      ; (a folder chosen with /D stays chosen).
      ${If} $INSTDIR == "$PROGRAMFILES32\${PRODUCT_NAME}"
        StrCpy $INSTDIR $PreviousDir
      ${EndIf}
    ${EndIf}
  ${EndIf}
  ${If} $PreviousDir != ""
    ${VersionCompare} "$PreviousVersion" "${PRODUCT_VERSION}" $0
    ${If} $0 == 1
      !insertmacro OpenLog "$PreviousDir" "${PRODUCT_NAME} ${PRODUCT_VERSION}: not installed"
      ${Note} "Version $PreviousVersion, newer, is installed in $PreviousDir: uninstall it first to install ${PRODUCT_VERSION}."
      FileClose $Log
      MessageBox MB_OK|MB_ICONSTOP "${PRODUCT_NAME} $PreviousVersion, newer than this installer's ${PRODUCT_VERSION}, is installed in $PreviousDir. Uninstall it first to install ${PRODUCT_VERSION}." /SD IDOK
      SetErrorLevel ${EXIT_NEWER_INSTALLED}
      Quit
    ${EndIf}
  ${EndIf}
  ${If} $PreviousDir != ""
  ${AndIf} ${FileExists} "$PreviousDir\simreader\simreader.dll"
    !insertmacro SelectSection ${SecSimReader}
  ${EndIf}
  ${If} $PreviousDir != ""
  ${AndIf} ${FileExists} "$PreviousDir\recorder\quorlrec.dll"
    !insertmacro SelectSection ${SecRecorder}
  ${EndIf}
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/SIMREADER" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecSimReader}
  ${EndIf}
  ClearErrors
  ${GetOptions} $0 "/RECORDER" $1
  ${IfNot} ${Errors}
    !insertmacro SelectSection ${SecRecorder}
  ${EndIf}
FunctionEnd

; -------------------------------------------------------------------------- uninstaller

Function un.onInit
  SetRegView 32
FunctionEnd

; NoteKept <folder>: a line for each file left in it that we did not install (the user's).
; $R0 counts them.
!macro NoteKept folder
  FindFirst $R1 $R2 "$INSTDIR${folder}\*"
  ${DoWhile} $R2 != ""
    ${IfNot} ${FileExists} "$INSTDIR${folder}\$R2\*"
    ${AndIf} "${folder}\$R2" != "\install.log"
    ${AndIf} "${folder}\$R2" != "\uninstall.exe"
      ${Note} "Kept $INSTDIR${folder}\$R2: not installed by ${PRODUCT_NAME}"
      IntOp $R0 $R0 + 1
    ${EndIf}
    FindNext $R1 $R2
  ${Loop}
  FindClose $R1
  RMDir "$INSTDIR${folder}"
!macroend

Section "Uninstall"
  SetShellVarContext all
  !insertmacro OpenLog "$INSTDIR" "Removing ${PRODUCT_NAME} from $INSTDIR"
  !insertmacro SelfRegisteringPrograms UnregServer
  Call un.TurnRecordingOff
  Call un.UnregisterSimReader

  !insertmacro ProgramsFiles RemoveFile
  !insertmacro SimReaderFiles RemoveFile
  !insertmacro RecorderFiles RemoveFile
  Delete "${SETUP_COPY}"
  Delete "$INSTDIR\uninstall.exe"
  StrCpy $R0 0
  !insertmacro ReleaseFolders NoteKept
  !insertmacro NoteKept ""

  !insertmacro Shortcuts RemoveShortcut
  RMDir "${MENU_FOLDER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
  ${Note} "done"
  FileClose $Log
  ; The log stays beside the files kept, to say why the folder does.
  ${If} $R0 == 0
    Delete "$INSTDIR\install.log"
    RMDir "$INSTDIR"
  ${EndIf}
SectionEnd
