; The Windows installer: installs 岚舟阴阳历转换 for the current user, without administrator rights, with a Start-menu
; entry and an entry under Apps; its uninstaller removes all of it. makensis gets /DEXE=, /DICON=, /DOUTFILE=,
; /DVERSION= (the project's version, as CMakeLists.txt's project() gives it, and which scripts/package reads from the
; build), /DVERSION_NUMBERS= (the same as the four numbers Windows writes a version in) and /DUNINSTALLER_KIB= (the uninstaller's
; size, which the directory page counts in; scripts/package measures it in a first pass, with /DUNINSTALLER_COPY=
; where the uninstaller is copied to).
; The program is 64-bit, and so is the installer: it runs where the program runs.
Target amd64-unicode
RequestExecutionLevel user
SetCompressor /SOLID lzma
; Drawn at the screen's dpi by Windows itself, not scaled up from 96 dpi and soft.
ManifestDPIAware true

!include "MUI2.nsh"

!define NAME "岚舟阴阳历转换"
!define PUBLISHER "岚舟"
!ifndef VERSION
    !error "makensis needs /DVERSION=, the project's version"
!endif
!ifndef VERSION_NUMBERS
    !error "makensis needs /DVERSION_NUMBERS=, the project's version as four numbers"
!endif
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
; The program's icon beside the texts, drawn from window/lunar-converter.svg by scripts/icons for 96 and for 144 dpi:
; the welcome's 164x314 (246x471) with the icon 112 (168) pixels wide, the header's white 150x57 (225x86) with the
; icon 48 (72) pixels wide. The pages size their pictures by the dialog's face, not by the screen's dpi: each shows
; the picture made for the screen's dpi unscaled and centred, its corner's colour filling the rest (GUIInit,
; WelcomeShow, FinishShow). A picture scaled to fit would be soft.
!define MUI_WELCOMEFINISHPAGE_BITMAP "welcome.bmp"
!define MUI_UNWELCOMEFINISHPAGE_BITMAP "welcome.bmp"
!define MUI_HEADERIMAGE
!define MUI_HEADERIMAGE_RIGHT
!define MUI_HEADERIMAGE_BITMAP "header.bmp"
!define MUI_HEADERIMAGE_UNBITMAP "header.bmp"
!define MUI_CUSTOMFUNCTION_GUIINIT GUIInit
!define MUI_CUSTOMFUNCTION_UNGUIINIT un.GUIInit
; The usual welcome asks to close every other program so that system files can be replaced without a restart: this
; installer replaces none, it installs for the current user only.
; Each line is broken where the sentence pauses, short enough for every Chinese face at any dpi: wrapped by the
; page, a line left "件。" alone at 144 dpi.
!define MUI_WELCOMEPAGE_TEXT "这个向导将把「${NAME}」${VERSION} 安装到你的电脑上。$\r$\n它只为当前用户安装，不需要管理员权限，$\r$\n也不会更改系统文件。$\r$\n$\r$\n${NAME}把阳历日期换成农历日期（含闰月），$\r$\n或把农历日期换回阳历，适用于 1900 至 2100 年。$\r$\n$\r$\n$_CLICK"
; The heading fits one line with the product's name as a word of it. NSIS's own, 欢迎使用 岚舟阴阳历转换 1.0 安装程序,
; spaces the name off and, in the faces Wine put in for 宋体, wrapped to leave 序 alone on a second line.
!define MUI_WELCOMEPAGE_TITLE "欢迎安装${NAME} ${VERSION}"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW WelcomeShow
!insertmacro MUI_PAGE_WELCOME
; NSIS's texts put spaces around the product's name, and one before a full stop after it; these do not.
!define MUI_PAGE_HEADER_SUBTEXT "选择${NAME} ${VERSION} 的安装文件夹。"
; A line for each sentence: wrapped by the page, [浏览(B)...] was split over two lines at 144 dpi.
!define MUI_DIRECTORYPAGE_TEXT_TOP "安装程序将把${NAME} ${VERSION} 安装到以下文件夹。$\r$\n要安装到其他文件夹，请点击 [浏览(B)...] 另选。$\r$\n$_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW DirectoryShow
!insertmacro MUI_PAGE_DIRECTORY
!define MUI_PAGE_HEADER_SUBTEXT "${NAME} ${VERSION} 正在安装，请稍候。"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW PageShow
!insertmacro MUI_PAGE_INSTFILES
!define MUI_FINISHPAGE_TITLE "${NAME} ${VERSION} 已安装"
!define MUI_FINISHPAGE_TEXT "${NAME} ${VERSION} 已经安装到你的电脑上。$\r$\n$\r$\n点击 [完成(F)] 关闭安装程序。"
!define MUI_FINISHPAGE_RUN "$INSTDIR\lunar_converter.exe"
; A space after the label: the focus rectangle, drawn tight around the text, would touch its ")".
!define MUI_FINISHPAGE_RUN_TEXT "运行${NAME}(&R) "
!define MUI_PAGE_CUSTOMFUNCTION_SHOW FinishShow
!insertmacro MUI_PAGE_FINISH
!define MUI_PAGE_HEADER_TEXT "卸载${NAME}"
!define MUI_PAGE_HEADER_SUBTEXT "从你的电脑上卸载${NAME} ${VERSION}。"
!define MUI_UNCONFIRMPAGE_TEXT_TOP "这个向导将从你的电脑上卸载${NAME} ${VERSION}。$_CLICK"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PageShow
!insertmacro MUI_UNPAGE_CONFIRM
!define MUI_PAGE_HEADER_SUBTEXT "${NAME} ${VERSION} 正在卸载，请稍候。"
!define MUI_PAGE_CUSTOMFUNCTION_SHOW un.PageShow
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "SimpChinese"

VIProductVersion "${VERSION_NUMBERS}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "ProductName" "${NAME}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileDescription" "${NAME} ${VERSION} 安装程序"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_SIMPCHINESE} "LegalCopyright" "© 2026 ${PUBLISHER}"

Section "Install" SectionInstall
    ; The directory page counts the files a section holds; the uninstaller is written, not held.
    AddSize ${UNINSTALLER_KIB}
    Call RemoveCopyInstalledElsewhere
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

; An install into another folder than the one the program was installed in moves it: the earlier copy is taken out
; of its folder as the uninstaller takes it (the user's own files there kept, the folder removed once empty), or it
; would be left behind with no entry in Apps.
Function RemoveCopyInstalledElsewhere
    ReadRegStr $0 HKCU "${UNINSTALL_KEY}" "InstallLocation"
    StrCmp $0 "" done
    StrCmp $0 $INSTDIR done  ; compared ignoring case, as Windows names folders
    IfFileExists "$0\lunar_converter.exe" 0 done
    Delete "$0\lunar_converter.exe"
    Delete "$0\uninstall.exe"
    RMDir "$0"
    done:
FunctionEnd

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

; The pages' face. NSIS's Chinese texts ask for 宋体, which a Windows without it and Wine replace with a face that
; has no Chinese or with a thin one, its digits in another face. The pages take the system's dialog face if it
; holds Chinese, else the first Chinese face found, Windows' own before those that Linux distributions ship; NSIS
; still lays the pages out in 宋体's dialog units.
!include "LogicLib.nsh"
Var PageFace
Var BodyFont
Var BoldFont
Var TitleFont

!macro PAGE_FONTS un
; $R0: a face. $R1: 1 if that face itself (not a stand-in) draws Chinese, else 0.
Function ${un}DrawsChinese
    System::Call "user32::GetDC(p 0) p .r8"
    ; GB2312_CHARSET: a face without it is replaced by one that has it.
    System::Call "gdi32::CreateFontW(i -12, i 0, i 0, i 0, i 400, i 0, i 0, i 0, i 134, i 0, i 0, i 0, i 0, w R0) p .r9"
    System::Call "gdi32::SelectObject(p r8, p r9) p .r7"
    System::Call "gdi32::GetTextFaceW(p r8, i ${NSIS_MAX_STRLEN}, w .r6) i"
    System::Call "gdi32::GetTextCharset(p r8) i .r5"
    System::Call "gdi32::SelectObject(p r8, p r7) p"
    System::Call "gdi32::DeleteObject(p r9) i"
    System::Call "user32::ReleaseDC(p 0, p r8) i"
    StrCpy $R1 0
    ${If} $6 == $R0
    ${AndIf} $5 = 134
        StrCpy $R1 1
    ${EndIf}
FunctionEnd

Function ${un}ChoosePageFace
    ; The system's dialog face: NONCLIENTMETRICSW's message font, whose face name starts at byte 436.
    System::Alloc 504
    Pop $0
    System::Call "*$0(i 504)"
    System::Call "user32::SystemParametersInfoW(i 0x29, i 504, p r0, i 0) i"
    IntOp $1 $0 + 436
    System::Call "*$1(&w32 .R0)"
    System::Free $0
    Call ${un}DrawsChinese
    ${If} $R1 = 1
        StrCpy $PageFace $R0
        Return
    ${EndIf}
    ${ForEach} $R2 0 6 + 1
        ${Select} $R2
            ${Case} 0
                StrCpy $R0 "Microsoft YaHei UI"
            ${Case} 1
                StrCpy $R0 "Microsoft YaHei"
            ${Case} 2
                StrCpy $R0 "Noto Sans CJK SC"
            ${Case} 3
                StrCpy $R0 "WenQuanYi Zen Hei"
            ${Case} 4
                StrCpy $R0 "WenQuanYi Micro Hei"
            ${Case} 5
                StrCpy $R0 "SimSun"
            ${Case} 6
                StrCpy $R0 "AR PL UMing CN"
        ${EndSelect}
        Call ${un}DrawsChinese
        ${If} $R1 = 1
            StrCpy $PageFace $R0
            Return
        ${EndIf}
    ${Next}
    StrCpy $PageFace "$(^Font)"
FunctionEnd

; $R0: a window, each of whose child windows gets the pages' face.
Function ${un}SetPageFont
    StrCpy $R1 0
    ${Do}
        FindWindow $R1 "" "" $R0 $R1
        ${If} $R1 = 0
            ${Break}
        ${EndIf}
        SendMessage $R1 ${WM_SETFONT} $BodyFont 1
    ${Loop}
FunctionEnd

; $R0: a picture control, $R1: the picture for 96 dpi, $R2: for 144. The control shows the picture for the screen's
; dpi unscaled and centred; the caller colours the control's background as the picture's corner (SetCtlColors takes
; its colours as written, not from variables).
Function ${un}ShowPicture
    System::Call "user32::GetDC(p 0) p .r8"
    System::Call "gdi32::GetDeviceCaps(p r8, i 90) i .r7"
    System::Call "user32::ReleaseDC(p 0, p r8) i"
    ${If} $7 >= 120
        StrCpy $R1 $R2
    ${EndIf}
    System::Call "user32::LoadImageW(p 0, w R1, i 0, i 0, i 0, i 0x10) p .r9"
    System::Call "user32::GetWindowLongW(p R0, i -16) i .r6"
    IntOp $6 $6 | 0x200
    System::Call "user32::SetWindowLongW(p R0, i -16, i r6) i"
    SendMessage $R0 ${STM_SETIMAGE} 0 $9 $6
    ${If} $6 <> 0
        System::Call "gdi32::DeleteObject(p r6) i"
    ${EndIf}
FunctionEnd

Function ${un}GUIInit
    Call ${un}ChoosePageFace
    System::Call "user32::GetDC(p 0) p .r8"
    System::Call "gdi32::GetDeviceCaps(p r8, i 90) i .r7"
    System::Call "user32::ReleaseDC(p 0, p r8) i"
    IntOp $6 9 * $7
    IntOp $6 $6 / 72
    IntOp $6 0 - $6
    System::Call "gdi32::CreateFontW(i r6, i 0, i 0, i 0, i 400, i 0, i 0, i 0, i 1, i 0, i 0, i 0, i 0, t '$PageFace') p .s"
    Pop $BodyFont
    System::Call "gdi32::CreateFontW(i r6, i 0, i 0, i 0, i 700, i 0, i 0, i 0, i 1, i 0, i 0, i 0, i 0, t '$PageFace') p .s"
    Pop $BoldFont
    IntOp $6 12 * $7
    IntOp $6 $6 / 72
    IntOp $6 0 - $6
    System::Call "gdi32::CreateFontW(i r6, i 0, i 0, i 0, i 700, i 0, i 0, i 0, i 1, i 0, i 0, i 0, i 0, t '$PageFace') p .s"
    Pop $TitleFont
    StrCpy $R0 $HWNDPARENT
    Call ${un}SetPageFont
    GetDlgItem $0 $HWNDPARENT 1037
    SendMessage $0 ${WM_SETFONT} $BoldFont 1
    InitPluginsDir
    File "/oname=$PLUGINSDIR\header-96.bmp" "header.bmp"
    File "/oname=$PLUGINSDIR\header-144.bmp" "header-144.bmp"
    File "/oname=$PLUGINSDIR\welcome-96.bmp" "welcome.bmp"
    File "/oname=$PLUGINSDIR\welcome-144.bmp" "welcome-144.bmp"
    GetDlgItem $R0 $HWNDPARENT 1046
    StrCpy $R1 "$PLUGINSDIR\header-96.bmp"
    StrCpy $R2 "$PLUGINSDIR\header-144.bmp"
    Call ${un}ShowPicture
    SetCtlColors $R0 "" FFFFFF
FunctionEnd

; A page of NSIS's own: its texts in the pages' face.
Function ${un}PageShow
    FindWindow $R0 "#32770" "" $HWNDPARENT
    Call ${un}SetPageFont
FunctionEnd
!macroend
!insertmacro PAGE_FONTS ""
!insertmacro PAGE_FONTS "un."

Function WelcomeShow
    StrCpy $R0 $mui.WelcomePage
    Call SetPageFont
    SendMessage $mui.WelcomePage.Title ${WM_SETFONT} $TitleFont 1
    StrCpy $R0 $mui.WelcomePage.Image
    StrCpy $R1 "$PLUGINSDIR\welcome-96.bmp"
    StrCpy $R2 "$PLUGINSDIR\welcome-144.bmp"
    Call ShowPicture
    SetCtlColors $R0 "" FFF0F0
FunctionEnd

Function FinishShow
    StrCpy $R0 $mui.FinishPage
    Call SetPageFont
    SendMessage $mui.FinishPage.Title ${WM_SETFONT} $TitleFont 1
    StrCpy $R0 $mui.FinishPage.Image
    StrCpy $R1 "$PLUGINSDIR\welcome-96.bmp"
    StrCpy $R2 "$PLUGINSDIR\welcome-144.bmp"
    Call ShowPicture
    SetCtlColors $R0 "" FFF0F0
FunctionEnd

; The field shows its path from the start, the drive's letter first, where the path is wider than the field: the
; whole path is selected with the caret before its first character.
Function DirectoryShow
    Call PageShow
    FindWindow $R0 "#32770" "" $HWNDPARENT
    GetDlgItem $0 $R0 1019
    SendMessage $0 ${WM_GETTEXTLENGTH} 0 0 $1
    SendMessage $0 ${EM_SETSEL} $1 0
    SendMessage $0 ${EM_SCROLLCARET} 0 0
FunctionEnd
