; The installer of the VemraQuorl reader tools: a 32-bit program like the tools it installs,
; so it reads and writes the registry's 32-bit view, the one the programs use.
; makensis -DSTAGE=<staged files> -DOUTFILE=<installer> -DPRODUCT_NSH=<Product.nsh>
;          -DFILES_NSH=<Files.nsh> -DHISTORY_NSH=<History.nsh> (all made by release/Installer.cmake)
; Exit codes under /S: 0 done; 3 a chosen component was refused or a registration failed
; (install.log says which); 4 a newer version is installed, nothing changed.
Unicode true
!include LogicLib.nsh
!include FileFunc.nsh
!include WordFunc.nsh
!include Sections.nsh
!include "${PRODUCT_NSH}"
!include "${FILES_NSH}"
!include "${HISTORY_NSH}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\${PRODUCT_NAME}"
!define MENU_FOLDER "$SMPROGRAMS\${PRODUCT_NAME}"
; The first release's names for its uninstall entry and Start-menu folder: an install made by
; it is taken over like any earlier one, and its entry and shortcuts go.
!define LEGACY_UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VemraQuorlTools"
!define LEGACY_MENU_FOLDER "$SMPROGRAMS\VemraQuorl Tools"
!define SIMREADER_DLL "$INSTDIR\simreader\simreader.dll"
!define RECORDER_DLL "$INSTDIR\recorder\quorlrec.dll"
; The same in the copy whose registrations RemovalFunctions remove ($CopyDir).
!define COPY_SIMREADER_DLL "$CopyDir\simreader\simreader.dll"
!define COPY_RECORDER_DLL "$CopyDir\recorder\quorlrec.dll"
; The simulated reader whose DllInstall removes a copy's registrations: the installer's own
; (unpacked for that in .onInit), the uninstaller's the installed one.
!define SIMREADER_REMOVER_ "$PLUGINSDIR\simreader.dll"
!define SIMREADER_REMOVER_un. "$INSTDIR\simreader\simreader.dll"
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
Var CopyDir         ; the installation folder RemovalFunctions act on: ours, or an earlier one
Var Kept            ; how many of the user's files the removal of an earlier copy left in its folder

; -------------------------------------------------------------------------------- the log

; OpenLog <folder> <what>: appends to <folder>\install.log a dated heading for this run.
!macro OpenLog folder what
  FileOpen $Log "${folder}\install.log" a
  FileSeek $Log 0 END
  ${GetTime} "" "L" $R1 $R2 $R3 $R4 $R5 $R6 $R7
  FileWriteUTF16LE /BOM $Log "$R3-$R2-$R1 $R5:$R6:$R7 ${what}$\r$\n"
!macroend

; ConvertLog <folder>: an earlier release wrote its install.log in the ANSI code page; its
; lines are read back through that code page and written anew as UTF-16, so that the log
; the next lines go to stays one readable file. $0 is 1 when a log was converted.
Function ConvertLog
  Exch $1
  Push $2
  Push $3
  Push $4
  StrCpy $0 0
  ClearErrors
  FileOpen $2 "$1\install.log" r
  ${IfNot} ${Errors}
    FileReadByte $2 $3
    FileReadByte $2 $4
    FileClose $2
    ${If} "$3 $4" != "255 254"
      Delete "$1\install.log.ansi"
      Rename "$1\install.log" "$1\install.log.ansi"
      FileOpen $2 "$1\install.log.ansi" r
      FileOpen $4 "$1\install.log" w
      FileWriteUTF16LE /BOM $4 ""
      ${Do}
        ClearErrors
        FileRead $2 $3
        ${If} ${Errors}
          ${ExitDo}
        ${EndIf}
        FileWriteUTF16LE $4 $3
      ${Loop}
      FileClose $2
      FileClose $4
      Delete "$1\install.log.ansi"
      StrCpy $0 1
    ${EndIf}
  ${EndIf}
  Pop $4
  Pop $3
  Pop $2
  Pop $1
FunctionEnd

; OpenConvertedLog <folder> <what>: OpenLog, after an earlier release's log there is converted.
!macro OpenConvertedLog folder what
  Push "${folder}"
  Call ConvertLog
  !insertmacro OpenLog "${folder}" "${what}"
  ${If} $0 == 1
    ${Note} "install.log: the lines before this run's converted from the ANSI code page to UTF-16"
  ${EndIf}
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
!macro InstallFile folder name shipped
  SetOutPath "$INSTDIR${folder}"
  File "${STAGE}${folder}\${name}"
!macroend
!macro RemoveFile folder name shipped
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
  ExecWait '"$CopyDir\${exe}" /UnregServer' $0
  ${Note} "$CopyDir\${exe} /UnregServer: exit code $0"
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

; The functions both the installer (a component no longer chosen, an earlier copy) and the
; uninstaller use, on the copy in $CopyDir.
!macro RemovalFunctions un
; QuorlCtrl's class and type library as the simulated reader registered them naming the copy's
; DLL: removed by this release's simulated reader (DllInstall), value by value, so that what
; another component wrote there since stays, whichever release registered them. <dll> is this
; release's simulated reader.
Function ${un}UnregisterSimReader
  ${If} ${FileExists} "${SIMREADER_REMOVER_${un}}"
    ExecWait '"$SYSDIR\regsvr32.exe" /s /u /n "/i:${COPY_SIMREADER_DLL}" "${SIMREADER_REMOVER_${un}}"' $0
    ${Note} "Simulated reader's registration of ${COPY_SIMREADER_DLL} removed where it was ours: regsvr32 exit code $0"
  ${EndIf}
FunctionEnd

; Recording through our recorder is turned off first: that puts QuorlCtrl's registration back
; as the recorder found it.
Function ${un}TurnRecordingOff
  ReadRegStr $1 HKCR "${RECORDER_SERVER_KEY}" ""
  ${If} $1 == "${COPY_RECORDER_DLL}"
  ${AndIf} ${FileExists} "${COPY_RECORDER_DLL}"
    ExecWait '"$SYSDIR\regsvr32.exe" /s /u /n /i "${COPY_RECORDER_DLL}"' $0
    ${Note} "Recording turned off: regsvr32 exit code $0"
  ${EndIf}
FunctionEnd
!macroend
!insertmacro RemovalFunctions ""
!insertmacro RemovalFunctions "un."

; ------------------------------------------------------------------- an earlier copy

; RemoveEarlierFile: the file $R2 ("\folder\name") of the earlier copy in $PreviousDir goes,
; unless it is a text we shipped ($R3 its shipped copy, or "") that the user has changed
; since: that is kept, beside the new one when we install into the same folder.
Function RemoveEarlierFile
  StrCpy $R4 "$PreviousDir$R2"
  ${IfNot} ${FileExists} "$R4"
    Return
  ${EndIf}
  ${If} $R3 != ""
    Call SameBytes
    ${If} $R5 != 1
      ${If} $PreviousDir == $INSTDIR
        ${GetParent} "$R4" $R6
        ${GetBaseName} "$R4" $R7
        ${GetFileExt} "$R4" $R8
        StrCpy $R9 "$R6\$R7 (edited).$R8"
        StrCpy $R5 1
        ${DoWhile} ${FileExists} "$R9"
          IntOp $R5 $R5 + 1
          StrCpy $R9 "$R6\$R7 (edited $R5).$R8"
        ${Loop}
        Rename "$R4" "$R9"
        ${Note} "$R4 was changed after version $PreviousVersion installed it: kept as $R9, the new one beside it"
      ${Else}
        ${Note} "$R4 was changed after version $PreviousVersion installed it: left there"
      ${EndIf}
      Return
    ${EndIf}
  ${EndIf}
  Delete "$R4"
FunctionEnd

; SameBytes: $R5 is 1 when the files $R4 and $R3 hold the same bytes (0 when either cannot
; be read: the file is then kept).
Function SameBytes
  Push $0
  Push $1
  Push $2
  Push $3
  StrCpy $R5 0
  ClearErrors
  FileOpen $0 "$R4" r
  FileOpen $1 "$R3" r
  ${IfNot} ${Errors}
    FileSeek $0 0 END $2
    FileSeek $1 0 END $3
    ${If} $2 == $3
      FileSeek $0 0 SET
      FileSeek $1 0 SET
      StrCpy $R5 1
      ${Do}
        ClearErrors
        FileReadByte $0 $2
        ${If} ${Errors}
          ${ExitDo}
        ${EndIf}
        FileReadByte $1 $3
        ${If} $2 != $3
          StrCpy $R5 0
          ${ExitDo}
        ${EndIf}
      ${Loop}
    ${EndIf}
  ${EndIf}
  FileClose $0
  FileClose $1
  Pop $3
  Pop $2
  Pop $1
  Pop $0
FunctionEnd

; The actions the lists take on the earlier copy: EarlierFile for Files.nsh's and History.nsh's
; files, EarlierFolder for their folders.
!macro EarlierFile folder name shipped
  StrCpy $R2 "${folder}\${name}"
  !if "${shipped}" == ""
    StrCpy $R3 ""
  !else
    File "/oname=$PLUGINSDIR\shipped" "${shipped}"
    StrCpy $R3 "$PLUGINSDIR\shipped"
  !endif
  Call RemoveEarlierFile
!macroend
!macro EarlierFolder folder
  RMDir "$PreviousDir${folder}"
!macroend
; A release with a list of its own (History.nsh): its files go; $R1 becomes 1. (This
; release's own list is the one for its own number.)
!macro EarlierRelease version suffix
  ${If} $PreviousVersion == "${version}"
  ${AndIf} $PreviousVersion != "${PRODUCT_VERSION}"
    !insertmacro EarlierFiles_${suffix} EarlierFile
    !insertmacro EarlierFolders_${suffix} EarlierFolder
    StrCpy $R1 1
  ${EndIf}
!macroend

; NoteKeptEarlier: ${Locate}'s callback for each file left in the earlier folder ($R9).
Function NoteKeptEarlier
  ${If} $R9 != "$PreviousDir\install.log"
    ${Note} "Kept $R9: not a file of version $PreviousVersion as it shipped it"
    IntOp $Kept $Kept + 1
  ${EndIf}
  Push $0
FunctionEnd

; RemoveEarlierCopy: the copy of $PreviousVersion in $PreviousDir, its registrations first
; (while its files are there to say which are its), then the files its release shipped, from
; that release's list (this release's own when it has none: the same version, or one before
; the lists were kept). What is left is the user's, each file said in the log ($Kept counts).
Function RemoveEarlierCopy
  StrCpy $CopyDir $PreviousDir
  !insertmacro SelfRegisteringPrograms UnregServer
  Call TurnRecordingOff
  Call UnregisterSimReader
  StrCpy $R1 0
  !insertmacro EarlierReleases EarlierRelease
  ${If} $R1 == 0
    ${If} $PreviousVersion != "${PRODUCT_VERSION}"
      ${Note} "Version $PreviousVersion: no list of its files, the files of ${PRODUCT_VERSION} removed instead"
    ${EndIf}
    !insertmacro ProgramsFiles EarlierFile
    !insertmacro SimReaderFiles EarlierFile
    !insertmacro RecorderFiles EarlierFile
    !insertmacro EarlierFile "" "uninstall.exe" ""
    !insertmacro EarlierFile "" "setup.exe" ""
    !insertmacro ReleaseFolders EarlierFolder
  ${EndIf}
  StrCpy $Kept 0
  ${Locate} "$PreviousDir" "/L=F /G=1" NoteKeptEarlier
FunctionEnd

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
  ; An earlier copy goes first, removed here from the list of what its release shipped (an
  ; earlier release's uninstaller is never run: the first one's deleted the user's scenarios),
  ; so that one install remains and its registrations are not taken for another DLL's.
  ; Moved: the earlier folder's own log says what was kept there.
  ${If} $PreviousDir != ""
  ${AndIf} $PreviousDir != $INSTDIR
    !insertmacro OpenConvertedLog "$PreviousDir" "${PRODUCT_NAME} ${PRODUCT_VERSION}: version $PreviousVersion removed from here, installed in $INSTDIR"
    Call RemoveEarlierCopy
    ${Note} "done"
    FileClose $Log
    ${If} $Kept == 0
      Delete "$PreviousDir\install.log"
      RMDir "$PreviousDir"
    ${EndIf}
  ${EndIf}
  !insertmacro OpenConvertedLog "$INSTDIR" "${PRODUCT_NAME} ${PRODUCT_VERSION} into $INSTDIR"
  ${If} $PreviousDir != ""
    ${If} $PreviousDir != $INSTDIR
      ${Note} "Version $PreviousVersion installed in $PreviousDir: removed first, $Kept files of yours kept there (its install.log names them)"
    ${Else}
      ${Note} "Version $PreviousVersion installed here: replaced"
      Call RemoveEarlierCopy
    ${EndIf}
  ${EndIf}
  StrCpy $CopyDir $INSTDIR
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

; The simulated reader takes QuorlCtrl's class and type library only while they hold nothing
; but a registration of its own: its DllRegisterServer refuses (and writes nothing) when a real
; component's is there, whose programs rely on it. Refused, its files go again.
Section /o "Simulated reader (no hardware needed)" SecSimReader
  !insertmacro SimReaderFiles InstallFile
  ClearErrors
  RegDLL "${SIMREADER_DLL}"
  ${If} ${Errors}
    ${Refuse} "Simulated reader not installed: QuorlCtrl is registered to another DLL or component (its class or type library holds what the simulated reader's registration does not write), left as it is."
    !insertmacro SimReaderFiles RemoveFile
    !insertmacro ReleaseFolders RMDir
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
  InitPluginsDir
  File "/oname=${SIMREADER_REMOVER_}" "${STAGE}\simreader\simreader.dll"
  StrCpy $CopyDir $INSTDIR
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
  StrCpy $CopyDir $INSTDIR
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
