// Identifiers of the converter window's resources and controls; the controls keep the design's names. They start
// at 1101: 1001 is the identifier Windows gives the text field inside every editable combo box.
#pragma once

#define IDI_LUNAR_CONVERTER 1
#define IDD_FORM1 100

#define IDC_Frame1 1101
#define IDC_Cbl_Year 1102
#define IDC_Label3 1103
#define IDC_Cbl_Month 1104
#define IDC_Label4 1105
#define IDC_Cbl_day 1106
#define IDC_Label7 1107
#define IDC_Command2 1108
#define IDC_Frame2 1109
#define IDC_Combo1 1110
#define IDC_Label2_0 1111
#define IDC_Combo2 1112
#define IDC_Label2_1 1113
#define IDC_Combo3 1114
#define IDC_Command1 1115
