; The Windows installer: installs 岚舟阴阳历转换 for the current user, without administrator rights, with a Start-menu
; entry and an entry under Apps; its uninstaller removes all of it. makensis gets /DEXE=, /DICON=, /DOUTFILE=, and
; /DUNINSTALLER_KIB= (the uninstaller's size, which the directory page counts in; scripts/package measures it in a
; first pass, with /DUNINSTALLER_COPY= where the uninstaller is copied to).
; The program is 64-bit, and so is the installer: it runs where the program runs.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include "MUI2.nsh"

!define NAME "岚舟阴阳历转换"
!define PUBLISHER "岚舟"
!define VERSION "1.0"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\LunarConverter"
; The Start-menu entry's name before the product's name was the whole one: an update takes it away.
!define OLD_SHORTCUT "阴阳历转换"
!ifndef UNINSTALLER_KIB
    !define UNINSTALLER_KIB 0
!endif
!ifdef UNINSTALLER_COPY
    !uninstfinalize 'cp "%1" "${UNINSTALLER_COPY}"'
!endif

Name "${NAME} ${VERSION}"
BrandingText "${NAME} ${VERSION}"
OutFile "${OUTFILE}"
; The folder keeps its name: an update installs over the one there.
InstallDir "$LOCALAPPDATA\Programs\LunarConverter"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"
ShowInstDetails show

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
; The program's icon beside the texts, drawn from window/lunar-converter.svg by scripts/icons: 112 pixels at
; +26+70 on the welcome's 164x314, 48 pixels at +96+4 on the header's white 150x57.
!define MUI_WELCOMEFINISHPAGE_BITMAP "welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "welcome.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "header.bmp"
; The usual welcome asks to close every other program so that system files can be replaced without a restart: this
; installer replaces none, it installs for the current user only.
!define MUI_WELCOMEPAGE_TEXT "这个向导将把「${NAME}」${VERSION} 安装到你的电脑上：它只为当前用户安装，不需要管理员权限，也不会更改系统文件。$\r$\n$\r$\n${NAME}把阳历日期换成农历日期（含闰月），或把农历日期换回阳历，适用于 1900 至 2100 年。$\r$\n$\r$\n$_CLICK"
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

Section "Install" SectionInstall
    ; The directory page counts the files a section holds; the uninstaller is written, not held.
    AddSize ${UNINSTALLER_KIB}
    SetOutPath "$INSTDIR"
    File "/oname=lunar_converter.exe" "${EXE}"
    WriteUninstaller "$INSTDIR\uninstall.exe"
    Delete "$SMPROGRAMS\${OLD_SHORTCUT}.lnk"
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
    ; Apps shows the size the directory page asked for: the files this section holds and the uninstaller.
    SectionGetSize ${SectionInstall} $R0
    WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $R0
SectionEnd

Section "Uninstall"
    Delete "$SMPROGRAMS\${NAME}.lnk"
    Delete "$SMPROGRAMS\${OLD_SHORTCUT}.lnk"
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
