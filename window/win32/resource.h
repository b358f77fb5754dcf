// Identifiers of the converter window's resources and controls; the controls keep the design's names.
#pragma once

#define IDI_LUNAR_CONVERTER 1
#define IDD_FORM1 100

#define IDC_Frame1 1001
#define IDC_Cbl_Year 1002
#define IDC_Label3 1003
#define IDC_Cbl_Month 1004
#define IDC_Label4 1005
#define IDC_Cbl_day 1006
#define IDC_Label7 1007
#define IDC_Command2 1008
#define IDC_Frame2 1009
#define IDC_Combo1 1010
#define IDC_Label2_0 1011
#define IDC_Combo2 1012
#define IDC_Label2_1 1013
#define IDC_Combo3 1014
#define IDC_Command1 1015
