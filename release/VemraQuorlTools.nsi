; The installer of the VemraQuorl reader tools: a 32-bit program like the tools it installs,
; so it reads and writes the registry's 32-bit view, the one the programs use.
; makensis -DSTAGE=<folder with the files> -DOUTFILE=<installer> -DPRODUCT_NSH=<Product.nsh>
Unicode true
!include LogicLib.nsh
!include FileFunc.nsh
!include Sections.nsh
!include "${PRODUCT_NSH}"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\VemraQuorlTools"
!define MENU_FOLDER "$SMPROGRAMS\VemraQuorl Tools"
!define SIMREADER_DLL "$INSTDIR\simreader\simreader.dll"
!define RECORDER_DLL "$INSTDIR\recorder\quorlrec.dll"
!define CLASS_SERVER_KEY "CLSID\${QUORL_CLSID}\InprocServer32"
!define TYPELIB_WIN32_KEY "TypeLib\${QUORL_LIBID}\${QUORL_LIBVER}\0\win32"
!define RECORDER_SERVER_KEY "CLSID\${RECORDER_CLSID}\InprocServer32"

Name "${PRODUCT_NAME} ${PRODUCT_VERSION}"
OutFile "${OUTFILE}"
InstallDir "$PROGRAMFILES32\VemraQuorl Tools"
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

Var Log ; install.log in the installation folder; the uninstaller, which asks nothing, keeps none

; Note <text>: one line in the details and in the log.
!macro Note text
  DetailPrint "${text}"
  FileWrite $Log "${text}$\r$\n"
!macroend
!define Note "!insertmacro Note"

; Refuse <text>: what was skipped and why: a message box, or only the log under /S.
!macro Refuse text
  ${Note} "${text}"
  MessageBox MB_OK|MB_ICONEXCLAMATION "${text}" /SD IDOK
!macroend
!define Refuse "!insertmacro Refuse"

; ---------------------------------------------------------------- registrations we check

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

; <result> is 1 when the registration's path names <dll>.
!macro IsOurs key dll result
  ReadRegStr ${result} HKCR "${key}" ""
  ${If} ${result} == "${dll}"
    StrCpy ${result} 1
  ${Else}
    StrCpy ${result} 0
  ${EndIf}
!macroend

; ---------------------------------------------------------------------------- sections

Section "Programs" SecPrograms
  SectionIn RO
  SetShellVarContext all
  SetOutPath "$INSTDIR"
  FileOpen $Log "$INSTDIR\install.log" w
  ${Note} "${PRODUCT_NAME} ${PRODUCT_VERSION} into $INSTDIR"
  File "${STAGE}\sample_VemraQuorl.exe"
  File "${STAGE}\TestVemraQuorl.exe"
  File "${STAGE}\START-HERE.txt"
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; Each program registers its own application identifier. TestVemraQuorl takes its switch
  ; only at the very end of its command line: a blank after it would open its window.
  ExecWait '"$INSTDIR\sample_VemraQuorl.exe" /RegServer' $0
  ${Note} "sample_VemraQuorl.exe /RegServer: exit code $0"
  ExecWait '"$INSTDIR\TestVemraQuorl.exe" /RegServer' $0
  ${Note} "TestVemraQuorl.exe /RegServer: exit code $0"

  CreateDirectory "${MENU_FOLDER}"
  CreateShortcut "${MENU_FOLDER}\sample_VemraQuorl.lnk" "$INSTDIR\sample_VemraQuorl.exe"
  CreateShortcut "${MENU_FOLDER}\TestVemraQuorl.lnk" "$INSTDIR\TestVemraQuorl.exe"
  CreateShortcut "${MENU_FOLDER}\Start here.lnk" "$INSTDIR\START-HERE.txt"
  CreateShortcut "${MENU_FOLDER}\Uninstall.lnk" "$INSTDIR\uninstall.exe"

  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT_NAME}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "DisplayVersion" "${PRODUCT_VERSION}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "Publisher" "${COMPANY}"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKLM "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKLM "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKLM "${UNINSTALL_KEY}" "NoRepair" 1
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
  SetOutPath "$INSTDIR\simreader"
  File "${STAGE}\simreader\simreader.dll"
  File "${STAGE}\simreader\README.txt"
  SetOutPath "$INSTDIR\simreader\scenarios"
  File "${STAGE}\simreader\scenarios\*.scenario"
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
  SetOutPath "$INSTDIR\recorder"
  File "${STAGE}\recorder\quorlrec.dll"
  File "${STAGE}\recorder\README.txt"
  ${Note} "Recorder installed (recording is off): ${RECORDER_DLL}"
SectionEnd

Section "-finish"
  ${Note} "done"
  FileClose $Log
SectionEnd

; /SIMREADER and /RECORDER choose those components (the components page does, too).
Function .onInit
  SetRegView 32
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

; Removes only the registrations that still name our DLL: a real component may have taken
; the class or the type library since.
Function un.RemoveSimReader
  IfFileExists "${SIMREADER_DLL}" 0 done
  !insertmacro IsOurs "${CLASS_SERVER_KEY}" "${SIMREADER_DLL}" $1
  !insertmacro IsOurs "${TYPELIB_WIN32_KEY}" "${SIMREADER_DLL}" $2
  ${If} $1 == 1
  ${AndIf} $2 == 1
    UnRegDLL "${SIMREADER_DLL}"
    ${Note} "Simulated reader unregistered"
  ${ElseIf} $1 == 1
    DeleteRegKey HKCR "CLSID\${QUORL_CLSID}"
    ${Note} "Simulated reader: class removed; the type library names another DLL, left as it is"
  ${ElseIf} $2 == 1
    ${Note} "Simulated reader: the class names another DLL; both registrations left as they are"
  ${Else}
    ${Note} "Simulated reader: registered to another DLL since; left as it is"
  ${EndIf}
  Delete "$INSTDIR\simreader\scenarios\*.scenario"
  RMDir "$INSTDIR\simreader\scenarios"
  Delete "$INSTDIR\simreader\simreader.dll"
  Delete "$INSTDIR\simreader\README.txt"
  RMDir "$INSTDIR\simreader"
done:
FunctionEnd

; Recording through our DLL is turned off first: that puts QuorlCtrl's registration back as
; the recorder found it.
Function un.RemoveRecorder
  IfFileExists "${RECORDER_DLL}" 0 done
  !insertmacro IsOurs "${RECORDER_SERVER_KEY}" "${RECORDER_DLL}" $1
  ${If} $1 == 1
    ExecWait '"$SYSDIR\regsvr32.exe" /s /u /n /i "${RECORDER_DLL}"' $0
    ${Note} "Recording turned off: regsvr32 exit code $0"
  ${EndIf}
  Delete "${RECORDER_DLL}"
  Delete "$INSTDIR\recorder\README.txt"
  RMDir "$INSTDIR\recorder"
done:
FunctionEnd

Section "Uninstall"
  SetShellVarContext all
  ${Note} "Removing ${PRODUCT_NAME} from $INSTDIR"
  ExecWait '"$INSTDIR\sample_VemraQuorl.exe" /UnregServer' $0
  ${Note} "sample_VemraQuorl.exe /UnregServer: exit code $0"
  ExecWait '"$INSTDIR\TestVemraQuorl.exe" /UnregServer' $0
  ${Note} "TestVemraQuorl.exe /UnregServer: exit code $0"
  Call un.RemoveRecorder
  Call un.RemoveSimReader

  Delete "$INSTDIR\sample_VemraQuorl.exe"
  Delete "$INSTDIR\TestVemraQuorl.exe"
  Delete "$INSTDIR\START-HERE.txt"
  Delete "$INSTDIR\install.log"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"

  Delete "${MENU_FOLDER}\sample_VemraQuorl.lnk"
  Delete "${MENU_FOLDER}\TestVemraQuorl.lnk"
  Delete "${MENU_FOLDER}\Start here.lnk"
  Delete "${MENU_FOLDER}\Uninstall.lnk"
  RMDir "${MENU_FOLDER}"
  DeleteRegKey HKLM "${UNINSTALL_KEY}"
SectionEnd
