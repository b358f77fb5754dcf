; The Windows installer: installs 阴阳历转换 for the current user, without administrator rights, with a Start-menu
; entry and an entry under Apps; its uninstaller removes all of it. makensis gets /DEXE=, /DICON=, /DOUTFILE=.
; The program is 64-bit, and so is the installer: it runs where the program runs.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define NAME "阴阳历转换"
!define PUBLISHER "岚舟"
!define VERSION "1.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\LunarConverter"

Name "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\LunarConverter"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\lunar_converter.exe"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "1.0.0.0"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${NAME} ${VERSION} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© 2026 ${PUBLISHER}"

Section "Install"
    SetOutPath "$INSTDIR"
    File "/oname=lunar_converter.exe" "${EXE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    CreateShortCut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\lunar_converter.exe"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\lunar_converter.exe,0"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
    WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" 400
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$INSTDIR\lunar_converter.exe"
    Delete "$INSTDIR\uninstall.exe"
    RMDir "$INSTDIR"
    DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; A running program holds its file, which then could be neither replaced nor removed: the installer and the
; uninstaller ask to close it first, find its window by the caption, close it and wait for the program to end.
!include "WinMessages.nsh"
!define WINDOW_CAPTION "岚舟阴阳历转换 ${VERSION} "

!macro CLOSE_RUNNING_PROGRAM un
Function ${un}CloseRunningProgram
    StrCpy $3 0
    retry:
        FindWindow $0 "#32770" "${WINDOW_CAPTION}"
        IntCmp $0 0 closed
        IntCmp $3 3 0 0 unclosable
        MessageBox MB_OKCANCEL|MB_ICONEXCLAMATION "岚舟阴阳历转换正在运行。按“确定”将其关闭并继续，按“取消”退出。" \
            /SD IDOK IDOK close
        Abort
    close:
        IntOp $3 $3 + 1
        System::Call "user32::GetWindowThreadProcessId(p r0, *i .r1) i"
        System::Call "kernel32::OpenProcess(i 0x00100000, i 0, i r1) p .r2"
        SendMessage $0 ${WM_CLOSE} 0 0
        System::Call "kernel32::WaitForSingleObject(p r2, i 5000) i"
        System::Call "kernel32::CloseHandle(p r2) i"
        Goto retry
    unclosable:
        MessageBox MB_OK|MB_ICONSTOP "岚舟阴阳历转换没有关闭，请关闭它后再试。" /SD IDOK
        Abort
    closed:
FunctionEnd
!macroend
!insertmacro CLOSE_RUNNING_PROGRAM ""
!insertmacro CLOSE_RUNNING_PROGRAM "un."

Function .onInit
    Call CloseRunningProgram
FunctionEnd

Function un.onInit
    Call un.CloseRunningProgram
FunctionEnd
